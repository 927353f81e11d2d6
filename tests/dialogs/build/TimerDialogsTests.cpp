// The time-skip, video-pin and break-skip dialogs, the building templates and the catalogue's
// failures in the scene "Game".
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "core/exceptions/GameExceptions.h"
#include "core/language/LanguageLoader.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/SkipBreakDialog.h"
#include "dialogs/TimeSkipDialog.h"
#include "dialogs/VideoPinDialog.h"
#include "dialogs/build/BuildFixture.h"
#include "dialogs/build/SwapModePanel.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hospital/processes/Observation.h"
#include "world_view/overlays/RoomBuildOverview.h"

#include <optional>

namespace QueloTest {
namespace {

using QueloHospitalMobile::UI::TimeSkipDialog;
using QueloHospitalMobile::UI::VideoPinDialog;
using Modifier = GameUtility::SkipTimeModifier;

// Runs the dialogs inside a started game, so the buttons, balances and saved values that the cases
// check are the game's own. The helpers here only find dialogs and read texts; taps, steps and
// balances come from BuildScene. Cases mix real taps, which show that a button reaches its
// handler, with direct handler calls, which produce moments such as a second press during closing.
// Dialogs from the container are shared by the passes of a case loop, so each pass closes what it
// opened and runs some steps before the next.
class TimerDialogsInTheGame : public BuildScene {
protected:
    // Finds the dialog by its object name and then checks its type. A missing dialog and one of
    // another type both end as null after the cast, so both throw here and callers get a usable
    // reference.
    static TimeSkipDialog& Skip() {
        auto* dialog = dynamic_cast<TimeSkipDialog*>(
            QueloHospitalMobile::UI::DialogContainer::Instance().Get("dialog_TimeSkip"));
        if (dialog == nullptr) {
            throw std::runtime_error("no time-skip dialog");
        }
        return *dialog;
    }
    static QueloHospitalMobile::UI::InformationDialog& Notice() {
        return *QueloHospitalMobile::UI::DialogContainer::Instance()
                    .Get<QueloHospitalMobile::UI::InformationDialog>();
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : "<none>";
    }
};

// A room's build timer: too dear a skip is offered through the dialog, paid once at the press
// and the room is ready at once; its next tap collects it. A timer that runs out while the
// dialog is open is charged nothing.
TEST_F(TimerDialogsInTheGame, ABuildTimerIsSkippedThroughTheDialogChargedOnceThenCollected) {
    HospitalRoom& place = EmptyPlace();
    TapRoom(place);
    UntilFilled();
    TapWidget(*Row("orthopedics"), 15);
    HospitalRoom* built = nullptr;
    // The building place may be another object than the tapped one, so the room is searched by its
    // id. Empty slots and rooms without data are skipped, and the last match would win.
    for (HospitalRoom* room : Tower().Rooms()) {
        if (room != nullptr && room->Data() && room->Data()->RoomId() == "orthopedics") {
            built = room;
        }
    }
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(built->Data()->IsBuilding());
    std::vector<QueloHospitalMobile::Hospital::UI::RoomBuildOverview*> timers;
    built->GetSceneObject().GetComponentsInChildren(timers, true);
    // The same widget is tapped twice below, first to open the dialog and later to collect, so
    // there must be exactly one for front() to mean this room's timer.
    ASSERT_EQ(timers.size(), 1u);
    TapInTheWorld(*timers.front());
    ASSERT_TRUE(Skip().IsOpen());
    EXPECT_EQ(TextOf(Skip(), "txt_Price"), "1");
    TapNamed(Skip(), "btn_Skip");
    Skip().OnBoughtTimeSkip();  // a second press while it closes
    // The price shown was 1, so 9 left means a start from 10; a second charge would leave 8.
    EXPECT_EQ(Balance(Currencies::HardCurrency), 9) << "charged once";
    EXPECT_TRUE(built->Data()->Builded());
    // Lets the dialog finish closing before the next tap goes to the room behind it.
    Steps(15);
    TapInTheWorld(*timers.front());
    EXPECT_TRUE(built->Data()->Unlocked()) << "collected";
    EXPECT_EQ(Balance(Currencies::HardCurrency), 9);
}

// The press prices what is left then, never more than shown; a price of 0 is free; an ended
// timer, a second press and too little money charge nothing.
TEST_F(TimerDialogsInTheGame, TheSkipIsPricedAtThePressAndPaidOnceOrNotAtAll) {
    // Uses the same price function and modifier that the dialog is set up with, so the expected
    // charges follow the game's own prices and not numbers copied into the test.
    const auto priceOf = [](float seconds) {
        return GameUtility::GetPriceForRemainingTime(seconds, Modifier::SkipTimeBuild);
    };
    // One press scenario. The charge expected is the lower of the shown price and the price of the
    // time left at the press, provided the timer still runs and the balance covers it; bought
    // counts how often the dialog announced a purchase.
    struct Case {
        const char* name;
        Price shown;
        std::optional<float> leftAtPress;  // none: set up without the timer
        int hard;
        int presses;
        int charged;
        int bought;
        bool notice;
    };
    const int hour = static_cast<int>(priceOf(3600).Value());
    const int minute = static_cast<int>(priceOf(60).Value());
    // With equal prices, the rows "cheaper at the press" and "never dearer than shown" would
    // expect the same charge whichever price the dialog took, and would prove nothing.
    ASSERT_GT(hour, minute) << "a longer skip costs more";
    // Shown for an hour with 60 seconds left, the skip costs the minute price; shown for a minute
    // with 3600 seconds left, it costs the minute price too. "free" and "ended while open" both
    // charge 0 and differ only in bought: a free skip still counts as a purchase, while an ended
    // timer has nothing left to buy.
    const Case cases[] = {
        {"as shown", priceOf(3600), 3600.0f, 100, 1, hour, 1, false},
        {"cheaper at the press", priceOf(3600), 60.0f, 100, 1, minute, 1, false},
        {"never dearer than shown", priceOf(60), 3600.0f, 100, 1, minute, 1, false},
        {"free", Price(Currencies::HardCurrency, 0.0f), std::nullopt, 100, 1, 0, 1, false},
        {"ended while open", priceOf(3600), 0.0f, 100, 1, 0, 0, false},
        {"pressed twice", priceOf(3600), 3600.0f, 100, 2, hour, 1, false},
        {"too little", priceOf(3600), 3600.0f, 0, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SetBalance(Currencies::HardCurrency, c.hard);
        int bought = 0;
        // The handler writes to a counter that lives for this pass only, while the dialog lives
        // on, so it is disconnected at the end of the pass.
        auto connection = Skip().BoughtTimeSkip.Add([&bought] { ++bought; });
        if (c.leftAtPress) {
            const float left = *c.leftAtPress;
            // The callback gives the time left when the dialog asks for it. Returning a fixed
            // value keeps the price at the press independent of the steps run, and lets it differ
            // from the price shown. Setup also opens the dialog; there is no separate Open call.
            Skip().Setup(
                TimeSkipDialog::Types::Room, c.shown, [left] { return left; },
                Modifier::SkipTimeBuild);
        } else {
            Skip().Setup(TimeSkipDialog::Types::Room, c.shown);
        }
        ASSERT_TRUE(Skip().IsOpen()) << c.name;
        // A price of 0 is shown as the translated word for free and not as a number.
        if (c.shown.Value() == 0.0f) {
            EXPECT_EQ(TextOf(Skip(), "txt_Price"),
                      QueloHospitalMobile::Language::LanguageLoader::Instance().GetTranslation(
                          "btn_Free"))
                << c.name;
        }
        // No steps run between the presses, so the second one arrives before the dialog has had a
        // frame to finish closing.
        for (int i = 0; i < c.presses; ++i) {
            Skip().OnBoughtTimeSkip();
        }
        // Holds for the "too little" row as well: the dialog closes there too, and the notice is
        // what remains open.
        EXPECT_FALSE(Skip().IsOpen()) << c.name;
        EXPECT_EQ(c.hard - Balance(Currencies::HardCurrency), c.charged) << c.name;
        EXPECT_EQ(bought, c.bought) << c.name;
        EXPECT_EQ(Notice().IsOpen(), c.notice) << c.name;
        // Closed in every pass, so a notice left by one row cannot be taken for the answer to the
        // next.
        Notice().Close();
        connection.Disconnect();
        Steps(15);
    }
}

// Every way of closing the video-pin dialog answers once and stores the switch.
TEST_F(TimerDialogsInTheGame, TheVideoPinDialogAnswersOnceHoweverItCloses) {
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<VideoPinDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* toggle = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Toggle>(
        dialog, "panel_DontShowAgain");
    ASSERT_NE(toggle, nullptr);
    // Show and CloseButton are taps on the dialog's own buttons; Backdrop calls Close() directly
    // and stands for a closing that goes through neither button.
    enum class Way { Show, CloseButton, Backdrop };
    struct Case {
        const char* name;
        Way way;
        bool toggleOn;
        int accepted, denied;
        const char* stored;
    };
    // In each row accepted and denied add up to one answer. The switch is stored whatever the
    // answer is. The last row expects "false" after a row that stored "true", so a closing from
    // outside that stored nothing would show the old value and fail.
    const Case cases[] = {
        {"watch", Way::Show, false, 1, 0, "false"},
        {"close button", Way::CloseButton, true, 0, 1, "true"},
        {"closed from outside", Way::Backdrop, true, 0, 1, "true"},
        {"closed from outside, switch off", Way::Backdrop, false, 0, 1, "false"},
    };
    for (const Case& c : cases) {
        int accepted = 0;
        int denied = 0;
        auto a = dialog->Accepted.Add([&accepted] { ++accepted; });
        auto d = dialog->Denied.Add([&denied] { ++denied; });
        dialog->Open();
        Steps(15);
        ASSERT_TRUE(dialog->IsOpen()) << c.name;
        const std::string description = TextOf(*dialog, "txt_Description");
        EXPECT_EQ(description.find("{0}"), std::string::npos) << description;
        EXPECT_NE(description.find(" h "), std::string::npos)
            << c.name << ": the 900 seconds a video saves, in hours: " << description;
        // Set after opening, so the value that must be stored is the switch's state at the moment
        // of closing.
        toggle->SetIsOn(c.toggleOn);
        switch (c.way) {
            case Way::Show:
                TapNamed(*dialog, "btn_Show");
                break;
            case Way::CloseButton:
                TapNamed(*dialog, "btn_Close");
                break;
            case Way::Backdrop:
                dialog->Close();
                break;
        }
        // Comes before the counters are read, so an extra answer would show: denied would be 1 in
        // the "watch" row, or 2 in the others.
        dialog->OnClickedClose();  // a late tap on a closed dialog says nothing
        EXPECT_FALSE(dialog->IsOpen()) << c.name;
        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(denied, c.denied) << c.name;
        // Read back through the save module as text, not from the toggle, since the toggle would
        // show the right state even if nothing had been stored.
        EXPECT_EQ(SaveHandler::Module()->Get<std::string>(VideoPinDialog::kDontShowAgainKey, ""),
                  c.stored)
            << c.name;
        Steps(15);
    }
}

// Every building template carries the parts its code looks up.
TEST_F(TimerDialogsInTheGame, EveryBuildingTemplateHasItsParts) {
    // A template's path and the object names expected inside it. The game finds these parts by
    // name, so renaming one in a prefab calls for a change in the code that looks it up and in
    // this table.
    struct Template {
        const char* path;
        std::vector<const char*> parts;
    };
    const Template templates[] = {
        {"Prefabs/UI/Dialogs/BuildRooms/dialog_BuildRooms",
         {"panel_TabBar", "btn_Tab1", "btn_Tab2", "btn_Tab3", "panel_NewContent",
          "panel_ListContainer", "btn_Close"}},
        {"Prefabs/UI/Dialogs/BuildRooms/panel_BuildRoomItem",
         {"txt_ItemTitle", "txt_ItemDesc", "txt_ReleaseLevel", "txt_Price", "txt_Duration",
          "img_Background", "img_RoomIcon", "img_Currency", "img_SicknessBackground",
          "panel_Sicknesses", "panel_Price", "panel_Duration", "panel_Release", "panel_Maximum",
          "panel_NewContent"}},
        {"Prefabs/UI/HUD/BuildMode/panel_BuildMode",
         {"btn_AssignEnd", "txt_ModePrice", "img_RoomIcon"}},
        {"Prefabs/UI/HUD/BuildMode/panel_SwapMode",
         {"btn_SwapModeEnd", "btn_SC", "txt_CostsSC", "btn_HC", "txt_CostsHC"}},
        {"Prefabs/UI/Dialogs/BuildRooms/dialog_SwapRoomPayback",
         {"btn_Collect", "txt_Decription", "txt_Price", "btn_Close"}},
        {"Prefabs/UI/Dialogs/dialog_TimeSkip",
         {"txt_Info", "txt_Price", "img_CurrencyIcon", "btn_Skip"}},
        {"Prefabs/UI/Dialogs/dialog_VideoPin",
         {"btn_Show", "btn_Close", "txt_Description", "panel_DontShowAgain"}},
        {"Prefabs/UI/Dialogs/dialog_SkipBreak",
         {"slider_Statusbar", "txt_DoctorTimer", "btn_Skip"}},
    };
    auto* canvas = Engine::SceneObject::Find("UI");
    ASSERT_NE(canvas, nullptr);
    for (const Template& t : templates) {
        const auto prefab = PrefabResources::Instance().Get(t.path);
        ASSERT_TRUE(prefab.Valid()) << t.path;
        // Opened before the copy is made, so errors logged while its components are set up count
        // against this template.
        Engine::LogCapture log;
        auto& made = Engine::Instantiate(prefab, canvas);
        for (const char* part : t.parts) {
            // Asks for the Transform so that a part is found by name alone, whether it is a text,
            // an image, a button or a plain panel.
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          &made.GetTransform(), part),
                      nullptr)
                << t.path << " has no " << part;
        }
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << t.path;
        Engine::Destroy(&made);
        Steps(1);
    }
    // The catalogue's row has four disease icons under its disease panel.
    const auto row = PrefabResources::Instance().Get(BuildRoomsDialog::kItemTemplate);
    auto& made = Engine::Instantiate(row, canvas);
    auto* sicknesses = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        &made.GetTransform(), "panel_Sicknesses");
    ASSERT_NE(sicknesses, nullptr);
    // The name lookup returns a single match and cannot tell one icon from four, so the images are
    // counted; the name filter leaves out other images in the panel.
    int icons = 0;
    for (auto* image : ComponentExtensions::GetComponentsInAnchestors<Engine::Image>(sicknesses)) {
        icons += image->GetSceneObject().Name() == "img_SicknessIcon" ? 1 : 0;
    }
    EXPECT_EQ(icons, 4);
    Engine::Destroy(&made);
}

// A catalogue without its tab bar or its list reports which and stays unusable.
TEST_F(TimerDialogsInTheGame, ACatalogueWithoutTabBarOrListSaysWhich) {
    auto* canvas = Engine::SceneObject::Find("UI");
    ASSERT_NE(canvas, nullptr);
    {
        // The catalogue looks for its parts while it is being added: the message is expected right
        // after AddComponent, with no step in between. The capture must therefore be open before
        // that.
        Engine::LogCapture log;
        auto& broken = Engine::SceneObject::Create("dialog_NoTabs", canvas);
        broken.AddComponent<Engine::RectTransform>();
        auto& dialog = broken.AddComponent<BuildRoomsDialog>();
        EXPECT_TRUE(log.Contains("Unable to find TabBar! dialog_NoTabs (BuildRoomsDialog)"));
        EXPECT_FALSE(dialog.IsInitialized());
        Engine::Destroy(&broken);
    }
    {
        Engine::LogCapture log;
        auto& broken = Engine::SceneObject::Create("dialog_NoList", canvas);
        broken.AddComponent<Engine::RectTransform>();
        // The tab bar has to exist before the catalogue is added, or the search would stop at the
        // missing tab bar, as in the block above, and never report the list.
        auto& tabs = Engine::SceneObject::Create("panel_TabBar", &broken);
        tabs.AddComponent<Engine::RectTransform>();
        tabs.AddComponent<QueloHospitalMobile::UI::TabBar>();
        auto& dialog = broken.AddComponent<BuildRoomsDialog>();
        EXPECT_TRUE(log.Contains("Unable to find VerticalList! dialog_NoList (BuildRoomsDialog)"));
        EXPECT_FALSE(dialog.IsInitialized());
        Engine::Destroy(&broken);
    }
    Steps(1);
    // Two broken catalogues have come and gone under the same canvas; the one the game uses must
    // not have been disturbed by them.
    EXPECT_TRUE(Catalogue().IsInitialized()) << "the game's own catalogue";
}

}  // namespace
}  // namespace QueloTest

namespace QueloTest {
namespace {

// The break-skip dialog follows only the doctor set up last, skips that doctor's process free,
// and does nothing without a doctor.
TEST_F(TimerDialogsInTheGame, TheBreakSkipFollowsTheLastDoctorAndSkipsForFree) {
    auto* canvas = Engine::SceneObject::Find("UI");
    ASSERT_NE(canvas, nullptr);
    const auto prefab = PrefabResources::Instance().Get("Prefabs/UI/Dialogs/dialog_SkipBreak");
    // Works on a copy of its own, made from the prefab and destroyed at the end, so no doctor has
    // been set up on it before the first skip.
    auto& made = Engine::Instantiate(prefab, canvas);
    auto* dialog = made.GetComponent<QueloHospitalMobile::UI::SkipBreakDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->Open();
    Steps(15);
    dialog->SkipBreakProcess();
    EXPECT_TRUE(dialog->IsOpen()) << "no doctor: the skip does nothing";

    using Observation = QueloHospitalMobile::Processes::Observation;
    // Makes a doctor with one running process. The process goes out through the reference and the
    // doctor through the return value, because the case needs both: the doctor for Setup, the
    // process to refresh it and see whether it still runs.
    const auto doctorWith = [](std::shared_ptr<Observation>& process) {
        auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male,
                                                                       std::string(), false);
        process = Orvane::Modules::Processes::Process::Make<Observation>(3600, 1, false);
        doctor->Processor().AddProcess(process);
        process->Start();
        return doctor;
    };
    std::shared_ptr<Observation> first;
    std::shared_ptr<Observation> second;
    const auto a = doctorWith(first);
    const auto b = doctorWith(second);
    dialog->Setup(a);
    // Set up again without closing in between, so the dialog itself has to let go of the first
    // doctor.
    dialog->Setup(b);
    auto* timer = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        dialog, "txt_DoctorTimer");
    ASSERT_NE(timer, nullptr);
    // A marker that any timer update would overwrite. The first process is refreshed while the
    // marker is still in place, which shows that its updates no longer arrive; only then does the
    // second one replace it.
    timer->SetText("unchanged");
    first->Refresh();
    EXPECT_EQ(timer->GetText(), "unchanged") << "the first doctor is no longer followed";
    second->Refresh();
    EXPECT_NE(timer->GetText(), "unchanged");
    const int hard = Balance(Currencies::HardCurrency);
    TapNamed(*dialog, "btn_Skip");
    // Only the process of the doctor set up last ends; the first doctor's goes on. This time the
    // dialog closes, unlike after the skip without a doctor.
    EXPECT_FALSE(second->IsRunning()) << "skipped";
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(Balance(Currencies::HardCurrency), hard) << "free";
    Engine::Destroy(&made);
}

}  // namespace
}  // namespace QueloTest
