// The information dialog and the tooltip in the scene "Game", run headless on the shipped
// resources: notices, prices, the not-enough-currency prompt, taps and sounds; and every
// interface template with the children its code looks for.
#include "core/controller/GameSceneFixture.h"
#include "core/input/PlayerInputEvent.h"
#include "core/price/Price.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/PrefabHolder.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/UiSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::InformationDialog;
using QueloHospitalMobile::UI::Tooltip;
using QueloHospitalMobile::UI::UiSounds;

// Drives the dialog in a loaded scene by simulated taps and by letting frames pass, then reads the
// result back from the object tree by path. SetUp brings the scene to its running state, enables
// player input and fetches the dialog, so each test starts with it closed. Tests fill and open it
// through its own methods, run Frames so that opening or closing can progress, and tap through
// ClickOn or the hand. Sound requests collect in one list in the order they were made. The shop
// handler and the input switch are static state, so TearDown puts them back.
class InformationDialogTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
        // As the start screen's Play does.
        PlayerInputEvent::EnableAll(true);
        dialog = DialogContainer::Instance().Get<InformationDialog>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null dialog.
        ASSERT_NE(dialog, nullptr);
        sounds = UiSounds::Requested.Add([this](UiSounds::Sounds s, UiSounds::Action a) {
            // The HUD's main-button sounds, which every dialog's opening and closing plays, are
            // not the dialog's own.
            if (a == UiSounds::Action::Play && s != UiSounds::Sounds::MenuButtonsIn &&
                s != UiSounds::Sounds::MenuButtonsOut) {
                played.push_back(s);
            }
        });
    }
    void TearDown() override {
        // The shop test's handler holds a reference to a local vector, and an assertion there can
        // return before the test clears the handler itself. Clearing it here keeps it from
        // outliving that vector.
        InformationDialog::OpenShop = nullptr;
        PlayerInputEvent::EnableAll(false);
        GameSceneTest::TearDown();
    }

    // The path is relative to the dialog's own object and must exist, since the result is a
    // reference.
    [[nodiscard]] SceneObject& Child(const char* path) const {
        SceneObject* found = dialog->GetSceneObject().FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    [[nodiscard]] std::string TextOf(const char* path) const {
        return Child(path).GetComponent<Engine::Text>()->GetText();
    }
    /// A click a little inside the lower-left corner of an object, or of the screen.
    void ClickOn(const SceneObject* object) {
        // This point serves the null case, a tap on the backdrop, so it has to lie outside the
        // window.
        Engine::Vector2 at{5, 5};
        if (object != nullptr) {
            const auto c = object->GetComponent<Engine::RectTransform>()->GetWorldCorners();
            at = {c[0].x + 12, c[0].y + 12};
        }
        hand.Click(at);
        // The tap takes effect only as frames run; callers can check its result straight after
        // this.
        Frames(3);
    }

    Engine::InputSimulator hand{Engine::Input::State()};
    InformationDialog* dialog = nullptr;
    Engine::Connection sounds;
    std::vector<UiSounds::Sounds> played;
};

TEST_F(InformationDialogTest, ANoticeOpensAWindowTapKeepsItAndABackdropTapClosesIt) {
    EXPECT_FALSE(dialog->GetSceneObject().ActiveSelf()) << "hidden before the first frame";
    // The first argument is a text key and the list fills its gap: "Coins" ends up inside the
    // sentence checked below.
    dialog->ShowMessage("message_notEnoughCurrency", {"Coins"});
    Frames(10);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf("panel_Window/txt_Message"), "You do not have enough Coins!");
    EXPECT_EQ(TextOf("panel_Window/btn_Action/txt_ButtonCommand"), "OK");
    EXPECT_FALSE(Child("panel_Window/panel_Currency").ActiveSelf());
    // An open dialog turns off the player's clicks, yet the taps below still reach the dialog
    // itself.
    EXPECT_FALSE(PlayerInputEvent::Instance().IsClickEnabled());

    dialog->ShowMessage("btn_Free");
    Frames(2);
    EXPECT_EQ(TextOf("panel_Window/txt_Message"), "You do not have enough Coins!")
        << "a notice while open is dropped";

    ClickOn(&Child("panel_Window"));
    EXPECT_TRUE(dialog->IsOpen()) << "a tap on the window";
    ClickOn(nullptr);
    // IsOpen turns false at the tap, while the object stays active until the closing has run;
    // hence the further frames before the next check.
    EXPECT_FALSE(dialog->IsOpen()) << "a tap on the backdrop";
    Frames(10);
    EXPECT_FALSE(dialog->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(PlayerInputEvent::Instance().IsClickEnabled()) << "input returns";
    // Comparing the whole list also proves that neither the dropped notice nor the tap on the
    // window played a sound.
    EXPECT_EQ(played, (std::vector<UiSounds::Sounds>{UiSounds::Sounds::InformationIn,
                                                     UiSounds::Sounds::InformationOut}));
}

TEST_F(InformationDialogTest, NotEnoughCurrencyLeadsToTheShopOfThatCurrency) {
    std::vector<Currencies> shops;
    InformationDialog::OpenShop = [&](Currencies c) { shops.push_back(c); };
    // A second dialog is open beforehand so that the tap on the shop button can be seen to close
    // it too.
    auto& other = *DialogContainer::Instance().Get<Tooltip>();
    other.Open();
    dialog->SetNotEnough(Price(Currencies::SoftCurrency, 1250));
    Frames(10);
    EXPECT_EQ(TextOf("panel_Window/txt_Message"), "You do not have enough Coins!");
    // The amount is grouped by thousands here, 1250 becoming "1 250", unlike on the buy button.
    EXPECT_EQ(TextOf("panel_Window/panel_Currency/txt_Currency"), "1 250");
    EXPECT_TRUE(Child("panel_Window/panel_Currency").ActiveSelf());
    EXPECT_NE(Child("panel_Window/panel_Currency/img_Currency")
                  .GetComponent<Engine::Image>()
                  ->GetSprite(),
              nullptr);
    EXPECT_EQ(TextOf("panel_Window/btn_Action/txt_ButtonCommand"), "To the shop");
    // The command is the text key, not the shown words: "btn_Shop" appears as "To the shop".
    EXPECT_EQ(dialog->CurrentCommand(), "btn_Shop");
    // Calling back() on an empty vector is undefined, so the test has to stop here if no sound was
    // recorded.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), UiSounds::Sounds::NotEnoughPopup);

    ClickOn(&Child("panel_Window/btn_Action"));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(other.IsOpen()) << "every dialog closes";
    EXPECT_EQ(shops, (std::vector<Currencies>{Currencies::SoftCurrency}));

    // Without a shop the button only closes, with one warning however often it is pressed.
    InformationDialog::OpenShop = nullptr;
    Engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        dialog->SetNotEnough(Price(Currencies::HardCurrency, 3));
        Frames(10);
        ClickOn(&Child("panel_Window/btn_Action"));
        EXPECT_FALSE(dialog->IsOpen());
        // Lets the closing finish before the next round fills and opens the dialog again.
        Frames(10);
    }
    std::size_t warnings = 0;
    for (const auto& line : log.Lines()) {
        // Lines are counted because a plain search could not tell one warning from two after two
        // presses.
        warnings += line.text.find("there is no shop to open") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u);
}

TEST_F(InformationDialogTest, ADoubleTapOnBuyBuysOnce) {
    int bought = 0;
    dialog->SetMessage("btn_Free");
    dialog->SetPrice(Price(Currencies::HardCurrency, 1250));
    dialog->SetAction([&] { ++bought; });
    dialog->Open();
    Frames(10);
    EXPECT_EQ(TextOf("panel_Window/btn_Buy/txt_Price"), "1250") << "no grouping on the button";
    EXPECT_FALSE(Child("panel_Window/btn_Action").ActiveSelf());
    SceneObject& buy = Child("panel_Window/btn_Buy");
    const auto c = buy.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    // The point is worked out once, before the first tap, so the second lands on the same spot
    // whatever the dialog does meanwhile. ClickOn would run three frames between the taps.
    const Engine::Vector2 at{c[0].x + 12, c[0].y + 12};
    hand.Click(at);
    hand.Wait(1);
    hand.Click(at);
    Frames(8);
    EXPECT_EQ(bought, 1);
    Frames(10);

    // A price of zero shows a word instead of a number, and the text changes at once, with no
    // frame in between.
    dialog->SetPrice(Price(Currencies::HardCurrency, 0));
    EXPECT_EQ(TextOf("panel_Window/btn_Buy/txt_Price"), "Free");
}

TEST_F(InformationDialogTest, ANoticesButtonClosesWarnsAndTheIconIsOffAfterTheClose) {
    Engine::LogCapture log;
    // The price is set first so that the buy button's icon is on, although the notice itself is
    // answered with the other button.
    dialog->SetPrice(Price(Currencies::SoftCurrency, 5));
    dialog->ShowMessage("btn_Free");
    Frames(10);
    auto* icon = Child("panel_Window/btn_Buy/img_Currency").GetComponent<Engine::Image>();
    EXPECT_TRUE(icon->Enabled());
    ClickOn(&Child("panel_Window/btn_Action"));
    EXPECT_FALSE(dialog->IsOpen());
    // No action was set, so pressing the button closes the dialog and logs this line.
    EXPECT_TRUE(log.Contains("No action performed!"));
    EXPECT_TRUE(icon->Enabled()) << "still closing";
    Frames(10);
    EXPECT_FALSE(icon->Enabled());
    // The command is cleared by the close as well, not just the icon.
    EXPECT_TRUE(dialog->CurrentCommand().empty());
}

TEST_F(InformationDialogTest, TheTooltipShowsOneMoodAndClosesOnOk) {
    auto* tooltip = DialogContainer::Instance().Get<Tooltip>();
    ASSERT_NE(tooltip, nullptr);
    tooltip->Open();
    tooltip->SetTitle("Ward");
    tooltip->SetText("Quiet night");
    tooltip->SetMood(Tooltip::Moods::Bad);
    const SceneObject& root = tooltip->GetSceneObject();
    EXPECT_EQ(root.FindChild("panel_Window/txt_Title")->GetComponent<Engine::Text>()->GetText(),
              "Ward");
    // With the mood Bad, "img_MoodBad" must be active and the other two inactive, so a leftover
    // mood would fail.
    for (const char* mood : {"Good", "Normal", "Bad"}) {
        EXPECT_EQ(
            root.FindChild(std::string("panel_Window/panel_Moods/img_Mood") + mood)->ActiveSelf(),
            std::string(mood) == "Bad")
            << mood;
    }
    Frames(10);
    const auto c = root.FindChild("panel_Window/btn_OK")
                       ->GetComponent<Engine::RectTransform>()
                       ->GetWorldCorners();
    hand.Click({c[0].x + 12, c[0].y + 12});
    Frames(3);
    EXPECT_FALSE(tooltip->IsOpen());
}

// Every interface template builds in the game's scene and carries the children its code finds by
// name.
TEST_F(InformationDialogTest, EveryTemplateHoldsTheChildrenItsCodeLooksFor_Table) {
    struct Case {
        const char* path;
        std::vector<const char*> children;
    };
    // An empty list still has its template loaded and built, so errors logged on the way are
    // caught by the count at the end.
    const std::vector<Case> cases = {
        {"Prefabs/UI/Dialogs/dialog_Information",
         {"panel_Window/txt_Message", "panel_Window/panel_Currency/img_Currency",
          "panel_Window/panel_Currency/txt_Currency", "panel_Window/btn_Action/txt_ButtonCommand",
          "panel_Window/btn_Buy/txt_Price", "panel_Window/btn_Buy/img_Currency",
          "panel_Window/btn_Close"}},
        {"Prefabs/UI/Dialogs/dialog_Tooltip",
         {"panel_Window/btn_OK", "panel_Window/txt_Title", "panel_Window/txt_Message",
          "panel_Window/panel_Moods/img_MoodGood", "panel_Window/panel_Moods/img_MoodNormal",
          "panel_Window/panel_Moods/img_MoodBad"}},
        {"Prefabs/UI/Effects/effect_Star", {"img_Star"}},
        {"Prefabs/UI/Effects/effect_Sparkle", {}},
        {"Prefabs/UI/Effects/effect_StarSimple", {}},
        {"Prefabs/UI/Effects/effect_Progressbar", {"panel_Effect"}},
    };
    // Capturing starts before the first template is loaded, so errors from loading, building and
    // destroying all count.
    Engine::LogCapture log;
    SceneObject* ui = SceneObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    // The interface root builds what waits for the tower through its holder, which the scene's
    // initialisation has initialised by now.
    const auto* holder = ui->GetComponent<PrefabHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->IsInitialized());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Engine::Template source = scenes->LoadTemplate(c.path);
        SceneObject& made = Engine::Instantiate(source, ui);
        // A missing child does not stop the loop, so one run reports each of them, with the
        // template's path from the trace.
        for (const char* child : c.children) {
            EXPECT_NE(made.FindChild(child), nullptr) << child;
        }
        Engine::Destroy(&made);
    }
    // One more frame after the last Destroy brings errors logged during that frame into the count.
    Frames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

}  // namespace
