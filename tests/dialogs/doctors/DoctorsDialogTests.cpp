// The doctors dialog in the played game: the order of the waiting doctors for a room, the offer
// tab, the training tab's gate, new offers, hiring from a room's doctor place and from the menu,
// and what it does with missing parts.
#include "DoctorsFixture.h"
#include "support/TowerRooms.h"

#include "characters/doctors/DoctorController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/GameUtility.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Training.h"
#include "tutorial/Controller.h"
#include "ui/HUD.h"
#include "ui/MainMenu.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"
#include "world_view/widgets/RoomDoctor.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::NPCController;
using QueloHospitalMobile::Offers::OfferController;
namespace UI = QueloHospitalMobile::UI;

class DoctorsDialogInTheGame : public QueloTest::DoctorsScene {
protected:
    /// Unregisters and destroys the doctors a case made.
    static void Dismiss(const std::vector<std::shared_ptr<DoctorData>>& records) {
        auto& controller = NPCController::Instance();
        for (const auto& record : records) {
            if (auto* npc = controller.Get<NonPlayerCharacter::Doctor>(record->Identifier())) {
                controller.Remove(*npc);
                Engine::Destroy(&npc->GetSceneObject());
            }
        }
    }
    static int SpecialisationLevel(const DoctorUIItem& row, const std::string& room) {
        const auto* specification = row.Data()->Specifications().Get(room);
        return specification != nullptr ? specification->Level() : 0;
    }
    /// The key a text shows, lower-cased as the refresher keeps it.
    static std::string KeyOf(const Engine::SceneObject& object) {
        const auto* refresher =
            object.GetComponent<QueloHospitalMobile::Language::LanguageRefresher>();
        return refresher != nullptr ? refresher->LanguageId() : std::string();
    }
    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    static Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
        auto* transform =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return transform != nullptr ? &transform->GetSceneObject() : nullptr;
    }
    /// A finished room of that id on a side of a new second floor.
    static HospitalRoom& PlaceOnSecondFloor(bool left, const std::string& id) {
        QueloTest::TowerRooms::Place(Tower(), 1, left, id);
        HospitalRoom* view =
            left ? Tower().Levels().at(1)->Left() : Tower().Levels().at(1)->Right();
        if (view == nullptr) {
            throw std::runtime_error("no room " + id);
        }
        return *view;
    }
    /// Taps the middle of a widget on a room's world canvas.
    void TapInWorld(const Engine::Component& widget) {
        auto* rect = widget.GetSceneObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto c = rect->GetWorldCorners();
        const Engine::Vector3 middle = (c[0] + c[2]) * 0.5f;
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(middle);
        hand->Click({s.x, s.y});
        Frames(12);
    }
};

// Opened for a room, the waiting doctors specialised in it come first, the most specialised
// first and marked, equals in the tab's order; the room's offer leads, the others follow
// unmarked.
TEST_F(DoctorsDialogInTheGame, TheBestChoiceForTheRoomComesFirstAfterItsOffer_Table) {
    const std::string room = Practice().Data()->RoomId();
    struct Case {
        std::vector<int> levels;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {{1, 3}, {3, 1}}, {{2, 1, 3}, {3, 2, 1}}, {{3, 1, 2}, {3, 2, 1}}, {{2, 2, 1}, {2, 2, 1}},
        {{}, {}},  // nobody fits the room: no best choice
    };
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<DoctorData>> made{LobbyDoctor()};  // not specialised
        for (int level : c.levels) {
            made.push_back(LobbyDoctor({{room, level}}));
        }
        Dialog().Open();
        Dialog().SetActiveTab(DoctorTabTypes::Assign, room, 0);
        const auto names = RowNames();
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "panel_DoctorOffer");
        auto* offerRow = dynamic_cast<DoctorUIItem*>(Dialog().Rows().front());
        ASSERT_NE(offerRow, nullptr);
        ASSERT_NE(offerRow->Offer(), nullptr);
        EXPECT_TRUE(offerRow->Offer()->Doctor()->Specifications().Contains(room));

        const auto rows = DoctorRows();
        ASSERT_EQ(rows.size(), c.levels.size() + 1);
        if (c.levels.empty()) {
            EXPECT_FALSE(rows.front()->IsBestChoice());
        }
        std::vector<int> levels;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            levels.push_back(SpecialisationLevel(*rows[i], room));
            EXPECT_EQ(rows[i]->IsBestChoice(), i == 0) << "row " << i;
        }
        EXPECT_EQ(levels, c.expected);
        // Equal doctors keep the order in which the tab lists them.
        if (c.levels == std::vector<int>{2, 2, 1}) {
            EXPECT_EQ(rows[0]->Data(), made[1]);
            EXPECT_EQ(rows[1]->Data(), made[2]);
        }
        EXPECT_EQ(rows.back()->Data(), made.front()) << "the unspecialised doctor comes last";
        EXPECT_FALSE(rows.back()->IsBestChoice());
        Dialog().Close();
        Frames(12);
        Dismiss(made);
    }
}

// A long list makes the rows in view and a view's height more, and the others as they scroll
// in; made then or all at once it is the same list: as long, the room's offer and its best
// choice first, then the tab's order, every row right below the one before, and a doctor asked
// for far down the list is made and focused when the dialog opens on him.
TEST_F(DoctorsDialogInTheGame, ALongListMakesItsRowsAsTheyScrollIntoView) {
    const std::string room = Practice().Data()->RoomId();
    std::vector<std::shared_ptr<DoctorData>> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(i == 30 ? LobbyDoctor({{room, 2}}) : LobbyDoctor());
    }
    Dialog().Open();
    Frames(12);
    Dialog().SetActiveTab(DoctorTabTypes::Assign, room, 0);
    Frames(2);
    auto* list = Dialog().GetSceneObject().GetComponentInChildren<UI::VerticalList>(true);
    ASSERT_NE(list, nullptr);
    const std::size_t first = Dialog().Rows().size();
    EXPECT_GE(first, 3u);
    EXPECT_LT(first, 30u) << "only what can be seen soon";
    EXPECT_GT(list->WaitingCount(), 0u);
    const float height = list->Height();

    list->MakeAllRows();
    EXPECT_EQ(list->WaitingCount(), 0u);
    EXPECT_FLOAT_EQ(list->Height(), height) << "the scroll extent stays";
    const auto names = RowNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "panel_DoctorOffer");
    const auto rows = DoctorRows();
    ASSERT_GE(rows.size(), made.size());
    EXPECT_EQ(rows.front()->Data(), made[30]);
    EXPECT_TRUE(rows.front()->IsBestChoice());
    std::vector<std::shared_ptr<DoctorData>> listed;
    for (auto* row : rows) {
        if (std::find(made.begin(), made.end(), row->Data()) != made.end()) {
            listed.push_back(row->Data());
        }
    }
    std::vector<std::shared_ptr<DoctorData>> expected{made[30]};
    for (int i = 0; i < 40; ++i) {
        if (i != 30) {
            expected.push_back(made[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(listed, expected);
    // Each row's top edge is the bottom edge of the row above (a doctor row takes 25 more
    // than it reports).
    const auto halfHeight = [](const UI::UIItem& row) {
        const auto* real = dynamic_cast<const UI::IRealHeightRow*>(&row);
        return (real != nullptr ? real->GetRealHeight() + 25.0f : row.Height()) / 2.0f;
    };
    const auto all = Dialog().Rows();
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_NEAR(all[i]->Position().y + halfHeight(*all[i]),
                    all[i - 1]->Position().y - halfHeight(*all[i - 1]), 1e-3f)
            << "row " << i;
    }

    Dialog().SetActiveTab(DoctorTabTypes::Assign, "", made[35]->Identifier());
    ASSERT_NE(Dialog().FocusedItem(), nullptr);
    EXPECT_EQ(Dialog().FocusedItem()->Data(), made[35]);
    EXPECT_TRUE(Dialog().FocusedItem()->MiddleVisible()) << "unfolded";
    Dialog().Close();
    Frames(12);
    Dismiss(made);
}

// A row out of the list's view follows only its training's state (the skip price); scrolled
// into view, it shows bar, time and price as the last refresh left them before the frame is
// drawn, and the rows scrolled out stop following.
TEST_F(DoctorsDialogInTheGame, ARowScrolledIntoViewShowsItsTrainingAsLastRefreshed) {
    using QueloHospitalMobile::Processes::Training;
    std::vector<std::shared_ptr<DoctorData>> made;
    std::vector<std::shared_ptr<Training>> trainings;
    for (int i = 0; i < 16; ++i) {
        made.push_back(LobbyDoctor());
        trainings.push_back(std::make_shared<Training>(36000, Engine::Clock::UtcNow()));
        made.back()->Processor().AddProcess(trainings.back());
        trainings.back()->Start();
    }
    ThePlayer().SetLevel(8);
    Engine::Prefs::SetInt("TutorialsEnabled", 0);
    Dialog().Open();
    Frames(12);
    Dialog().SetActiveTab(DoctorTabTypes::Training, "", 0);
    auto* list = Dialog().GetSceneObject().GetComponentInChildren<UI::VerticalList>(true);
    ASSERT_NE(list, nullptr);
    list->MakeAllRows();
    auto* scroll = list->GetSceneObject().GetComponentInParent<Engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    Frames(1);
    std::vector<DoctorUIItem*> rows;
    for (auto* row : DoctorRows()) {
        if (std::find(made.begin(), made.end(), row->Data()) != made.end()) {
            rows.push_back(row);
        }
    }
    ASSERT_EQ(rows.size(), made.size());
    DoctorUIItem& top = *rows.front();
    DoctorUIItem& bottom = *rows.back();
    ASSERT_TRUE(top.InView());
    ASSERT_FALSE(bottom.InView()) << "sixteen unfolded rows are more than a view";

    const auto shows = [](const DoctorUIItem& row) {
        const auto* training = row.Data()->Processor().FirstOrDefault<Training>().get();
        ASSERT_NE(training, nullptr);
        const float remaining = training->Remaining();
        const ::Price price = GameUtility::GetPriceForRemainingTime(
            remaining, GameUtility::SkipTimeModifier::SkipTimeDocTrain);
        EXPECT_EQ(row.CurrentPrice().Value(), price.Value());
        const auto text = [&row](std::string_view name) {
            auto* found =
                ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&row, name);
            return found != nullptr ? found->GetText() : std::string("<none>");
        };
        auto* bar = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(
            &row, "slider_Statusbar");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->Value(), 1.0f - remaining / 36000.0f);
        EXPECT_EQ(text("txt_DoctorTimer"),
                  NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(remaining)));
        EXPECT_EQ(text("txt_Price"), NumberExtension::ToCurrency(
                                         static_cast<std::int64_t>(std::lround(price.Value()))));
    };
    // Twenty minutes on: the skip price and the time have changed.
    clock.Advance(std::chrono::minutes{20});
    for (auto& training : trainings) {
        training->Refresh();
    }
    {
        SCOPED_TRACE("the top row, in view");
        shows(top);
    }
    EXPECT_EQ(bottom.CurrentPrice().Value(),
              GameUtility::GetPriceForRemainingTime(trainings.back()->Remaining(),
                                                    GameUtility::SkipTimeModifier::SkipTimeDocTrain)
                  .Value())
        << "out of view the price is still worked out";

    scroll->SetNormalizedPosition({0.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(bottom.InView());
    EXPECT_FALSE(top.InView());
    {
        SCOPED_TRACE("the bottom row, scrolled into view");
        shows(bottom);
    }
    Dialog().Close();
    Frames(12);
    Dismiss(made);
}

// The portraits of the saved doctors and of the doctors on offer are read while the game loads:
// in the next run, before anything is opened, none of them is read again, while the portrait of
// a doctor who came after the load still is.
TEST_F(DoctorsDialogInTheGame, TheSavedDoctorsAndOffersPortraitsAreReadWhileTheGameLoads) {
    for (const char* skin : {"FemaleDoc_3", "FemaleDoc_14", "MaleDoc_5", "MaleDoc_6"}) {
        LobbyDoctor()->SetSkin(skin);
    }
    Dialog().Open();
    Frames(12);
    Dialog().SetActiveTab(DoctorTabTypes::Buy, "", 0);
    Frames(2);
    Dialog().Close();
    Frames(12);
    ASSERT_FALSE(OfferController::Instance().Container().All().empty());
    NonPlayerCharacter::DoctorController::Instance().Save();
    Frames(1);
    SaveHandler::Module()->WaitForWrites();
    EndHarness();

    StartHarness();
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    std::vector<std::shared_ptr<DoctorData>> shown(
        NonPlayerCharacter::DoctorController::Instance().Data());
    for (const auto& offer : OfferController::Instance().Container().All()) {
        shown.push_back(offer->Doctor());
    }
    const auto hasSkin = [&shown](std::string_view skin) {
        return std::any_of(shown.begin(), shown.end(),
                           [skin](const auto& doctor) { return doctor->Skin() == skin; });
    };
    ASSERT_TRUE(hasSkin("FemaleDoc_14") && hasSkin("MaleDoc_6")) << "the saved doctors came back";
    ASSERT_GT(OfferController::Instance().Container().All().size(), 0u);
    auto& sprites = SpriteResources::Instance();
    const std::size_t reads = sprites.Reads();
    for (const auto& doctor : shown) {
        EXPECT_NE(sprites.GetAvatar(*doctor), nullptr) << doctor->Skin();
    }
    EXPECT_EQ(sprites.Reads(), reads) << "every portrait was read while the game loaded";

    auto later = LobbyDoctor();
    later->SetSkin(hasSkin("FemaleDoc_27") ? "FemaleDoc_26" : "FemaleDoc_27");
    ASSERT_FALSE(hasSkin(later->Skin()));
    (void)sprites.GetAvatar(*later);
    EXPECT_EQ(sprites.Reads(), reads + 1) << "a portrait no doctor of the load shows";
}

// Without a room the tab lists its doctors in order, nothing marked, and no offer; closing
// any other dialog forgets the room the dialog was opened for.
TEST_F(DoctorsDialogInTheGame, WithoutARoomNoOfferAndNoBestChoiceAndAnotherDialogForgetsTheRoom) {
    const std::string room = Practice().Data()->RoomId();
    auto first = LobbyDoctor({{room, 1}});
    auto second = LobbyDoctor({{room, 3}});
    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Assign, room, 0);
    EXPECT_TRUE(Dialog().DirectAssignAvailable());
    Information()->ShowMessage("btn_Free");
    Frames(2);
    Information()->Close();
    Frames(12);
    EXPECT_EQ(Dialog().OpenedByRoom(), "") << "another dialog's closing forgets the room";
    Dialog().SetItems(DoctorTabTypes::Assign);
    const auto names = RowNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "panel_DoctorOffer"), 0);
    const auto rows = DoctorRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Data(), first);
    EXPECT_EQ(rows[1]->Data(), second);
    EXPECT_FALSE(rows[0]->IsBestChoice());
    EXPECT_FALSE(rows[1]->IsBestChoice());

    // A doctor to focus: its row is named so, folded out, and stays focused across refills.
    Dialog().SetActiveTab(DoctorTabTypes::Assign, "", second->Identifier());
    ASSERT_NE(Dialog().FocusedItem(), nullptr);
    EXPECT_EQ(Dialog().FocusedItem()->Data(), second);
    EXPECT_EQ(Dialog().FocusedItem()->GetSceneObject().Name(), "panel_DoctorItem(Focused)");
    EXPECT_TRUE(Dialog().FocusedItem()->MiddleVisible());
    EXPECT_TRUE(Dialog().FocusedItem()->IsFocused()) << "the list snapped to it";
    EXPECT_FALSE(DoctorRows().front()->MiddleVisible());
    Dialog().SetItems(DoctorTabTypes::Assign);
    ASSERT_NE(Dialog().FocusedItem(), nullptr);
    EXPECT_EQ(Dialog().FocusedItem()->Data(), second);
}

// The offer tab lists the three general offers, the hard-currency one first; buying new ones
// costs 10 premium currency and happens only when it can be paid.
TEST_F(DoctorsDialogInTheGame, TheBuyTabAndNewOffersFor9And10HardCurrency) {
    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Buy, "", 0);
    auto identifiers = [] {
        std::vector<std::string> out;
        for (auto* row : Dialog().Rows()) {
            auto* item = dynamic_cast<DoctorUIItem*>(row);
            out.push_back(item != nullptr && item->Offer() != nullptr ? item->Offer()->Identifier()
                                                                      : "?");
        }
        return out;
    };
    const std::vector<std::string> order{"doctor_2", "doctor_1", "doctor_0"};
    EXPECT_EQ(identifiers(), order);
    const auto before = OfferController::Instance().GetCurrentDoctorOffers(1);
    EXPECT_TRUE(Named(Dialog(), "panel_Offer")->ActiveSelf());
    EXPECT_FALSE(Named(Dialog(), "panel_Books")->ActiveSelf());

    SetBalance(Currencies::HardCurrency, 9);
    TapNamed(Dialog(), "btn_ChangeOffer", 12);
    EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 9) << "nothing charged";
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(Information()->IsOpen()) << "the not-enough prompt";
    EXPECT_EQ(OfferController::Instance().GetCurrentDoctorOffers(1), before);
    Information()->Close();
    Frames(12);

    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Buy, "", 0);
    Frames(12);
    SetBalance(Currencies::HardCurrency, 10);
    TapNamed(Dialog(), "btn_ChangeOffer", 3);
    EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 0);
    EXPECT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(identifiers(), order);
    for (auto* row : Dialog().Rows()) {
        auto* item = dynamic_cast<DoctorUIItem*>(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::find(before.begin(), before.end(), item->Offer()), before.end())
            << item->Offer()->Identifier() << " is a new offer";
    }
}

// Training is open from level 7, unless tutorials are on, the training tutorial has not been
// played and none runs; the training tutorial shows the doctors anyway, unfolded.
TEST_F(DoctorsDialogInTheGame, TheTrainingTabsGateByLevelAndTutorials_Table) {
    using Tutorial::Tutorials;
    auto lobbyDoctor = LobbyDoctor();
    struct Case {
        int level;
        int tutorialsEnabled;
        bool running;
        Tutorials tutorial;
        const char* caption;  // none: the caption is hidden
        bool rows;
        bool unfolded;
    };
    const std::vector<Case> cases{
        {6, 0, false, Tutorials::Main, "txt_TrainingLocked", false, false},
        {7, 0, false, Tutorials::Main, nullptr, true, false},
        {7, 1, false, Tutorials::Main, "txt_UnlockedByTutorial", false, false},
        {7, 1, true, Tutorials::Training, nullptr, true, true},
        {7, 1, true, Tutorials::BuildRooms, nullptr, true, false},
        {6, 0, true, Tutorials::Training, "txt_TrainingLocked", true, true},
    };
    auto& tutorial = Tutorial::Controller::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", tutorials "
                                        << c.tutorialsEnabled << ", running " << c.running);
        ThePlayer().SetLevel(c.level);
        Engine::Prefs::SetInt("TutorialsEnabled", c.tutorialsEnabled);
        tutorial.SetActiveForTests(c.running, c.tutorial);
        Dialog().Open();
        Dialog().SetActiveTab(DoctorTabTypes::Training, "", 0);
        auto* caption = Named(Dialog(), "txt_TrainingLocked");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->ActiveSelf(), c.caption != nullptr);
        if (c.caption != nullptr) {
            EXPECT_EQ(KeyOf(*caption), Lower(c.caption));
        }
        EXPECT_TRUE(Named(Dialog(), "panel_Books")->ActiveSelf());
        const auto rows = DoctorRows();
        EXPECT_EQ(!rows.empty(), c.rows);
        if (c.rows) {
            // The new lobby doctor trains nothing: it stands under "available" only.
            const auto names = RowNames();
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), "panel_CategorySeperator");
            std::vector<std::string> keys;
            for (auto* row : Dialog().Rows()) {
                if (row->GetSceneObject().Name() == "panel_CategorySeperator") {
                    keys.push_back(KeyOf(*Named(*row, "txt_DoctorCategory")));
                }
            }
            EXPECT_EQ(std::count(keys.begin(), keys.end(), "txt_available"), 1);
            EXPECT_EQ(std::count(keys.begin(), keys.end(), "txt_duringtraining"), 0);
            for (auto* row : rows) {
                EXPECT_FALSE(row->IsBestChoice());
                // The training tab shows every row's attributes and specialisations.
                EXPECT_TRUE(row->MiddleVisible());
                EXPECT_FALSE(row->BottomVisible());
            }
            EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                                   [&](auto* row) { return row->Data() == lobbyDoctor; }),
                      rows.end());
        }
        Dialog().Close();
        Frames(12);
        tutorial.SetActiveForTests(false);
    }
}

// A tap on a doctorless practice's add-doctor face opens the dialog for it with the room's
// offer first; its buy button charges the offer once, and the doctor joins the room and walks
// there; the dialog closes and the offer is gone.
TEST_F(DoctorsDialogInTheGame, HiringFromARoomsDoctorPlaceChargesOnceAndTheDoctorGoesThere) {
    HospitalRoom& room = Practice();
    const auto starting = room.Holder()->AllNPCs().at(0);
    room.Holder()->Remove(*starting);
    Frames(2);
    auto* widget =
        ComponentExtensions::GetComponentInAnchestor<QueloHospitalMobile::Hospital::UI::RoomDoctor>(
            &room);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->GetSceneObject().ActiveInHierarchy());
    TapInWorld(*widget);
    ASSERT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Dialog().CurrentTab(), DoctorTabTypes::Assign);
    ASSERT_FALSE(Dialog().Rows().empty());
    auto* offerRow = dynamic_cast<DoctorUIItem*>(Dialog().Rows().front());
    ASSERT_NE(offerRow, nullptr);
    ASSERT_NE(offerRow->Offer(), nullptr);
    const auto offer = offerRow->Offer();
    const auto record = offer->Doctor();
    const int price = static_cast<int>(offer->Price().Value());
    ASSERT_EQ(offer->Currency(), Currencies::SoftCurrency);
    SetBalance(Currencies::SoftCurrency, price + 500);
    const int hires = static_cast<int>(NPCController::Instance().All().size());

    TapNamed(*offerRow, "btn_DoctorAction", 12);
    EXPECT_EQ(ThePlayer().Get(Currencies::SoftCurrency), 500) << "charged once";
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(OfferController::Instance().GetOfferForReward(*record).empty()) << "offer gone";
    EXPECT_EQ(static_cast<int>(NPCController::Instance().All().size()), hires + 1);
    auto* doctor = NPCController::Instance().Get<NonPlayerCharacter::Doctor>(record->Identifier());
    ASSERT_NE(doctor, nullptr);
    const auto& occupants = room.Holder()->AllNPCs();
    EXPECT_NE(std::find(occupants.begin(), occupants.end(), record), occupants.end())
        << "the doctor belongs to the room";
    EXPECT_FALSE(Assign::Expected());
    EXPECT_EQ(NPCController::Instance().Buffer(), nullptr);
}

// A second tap on a bought offer, before its row goes, hires nobody more: the offer is gone, so
// the doctor would come for nothing.
TEST_F(DoctorsDialogInTheGame, ASecondTapOnABoughtOfferHiresNobodyMore) {
    HospitalRoom& room = Practice();
    room.Holder()->Remove(*room.Holder()->AllNPCs().at(0));
    Assign::SelectRoom(&room);
    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Assign, room.Data()->RoomId(), 0);
    auto* offerRow = dynamic_cast<DoctorUIItem*>(Dialog().Rows().front());
    ASSERT_NE(offerRow, nullptr);
    ASSERT_NE(offerRow->Offer(), nullptr);
    const int price = static_cast<int>(offerRow->Offer()->Price().Value());
    SetBalance(Currencies::SoftCurrency, 3 * price);
    const auto count = NPCController::Instance().All().size();
    offerRow->Buy();
    offerRow->Buy();
    EXPECT_EQ(NPCController::Instance().All().size(), count + 1);
    EXPECT_EQ(ThePlayer().Get(Currencies::SoftCurrency), 2 * price);
    EXPECT_EQ(NPCController::Instance().Buffer(), nullptr);
    EXPECT_FALSE(Assign::Expected());
    Frames(12);
}

// A direct hire that cannot be paid opens the not-enough prompt and makes no doctor.
TEST_F(DoctorsDialogInTheGame, AHireThatCannotBePaidMakesNoDoctor) {
    HospitalRoom& room = Practice();
    room.Holder()->Remove(*room.Holder()->AllNPCs().at(0));
    Assign::SelectRoom(&room);
    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Assign, room.Data()->RoomId(), 0);
    auto* offerRow = dynamic_cast<DoctorUIItem*>(Dialog().Rows().front());
    ASSERT_NE(offerRow, nullptr);
    ASSERT_NE(offerRow->Offer(), nullptr);
    SetBalance(Currencies::SoftCurrency, static_cast<int>(offerRow->Offer()->Price().Value()) - 1);
    const auto count = NPCController::Instance().All().size();
    const auto record = offerRow->Offer()->Doctor();
    offerRow->Buy();
    Frames(12);
    EXPECT_EQ(NPCController::Instance().All().size(), count);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(Information()->IsOpen());
    EXPECT_FALSE(OfferController::Instance().GetOfferForReward(*record).empty());
}

// From the menu the dialog opens on its waiting doctors; the offer tab lists the three offers
// and buying "doctor_0" hands the doctor to assign mode without charging it yet.
TEST_F(DoctorsDialogInTheGame, FromTheMenuTheBoughtDoctorWaitsForAssignModeUncharged) {
    PlaceOnSecondFloor(true, "general_medical_practice");
    Frames(3);
    auto* hud = QueloHospitalMobile::UI::HUD::Instance();
    ASSERT_NE(hud, nullptr);
    auto* menuButton = ComponentExtensions::GetComponentInAnchestorsByName<UI::MainMenuButton>(
        hud, "btn_MainMenu");
    ASSERT_NE(menuButton, nullptr);
    TapWidget(*menuButton, 12);
    auto* doctorsButton =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(hud,
                                                                                   "btn_Doctors");
    ASSERT_NE(doctorsButton, nullptr);
    ASSERT_TRUE(doctorsButton->GetSceneObject().ActiveInHierarchy()) << "two practices";
    TapWidget(*doctorsButton, 12);
    ASSERT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Dialog().CurrentTab(), DoctorTabTypes::Assign);
    EXPECT_FALSE(Dialog().DirectAssignAvailable());

    TapNamed(Dialog(), "btn_Tab5", 12);
    std::vector<std::string> identifiers;
    DoctorUIItem* cheapest = nullptr;
    for (auto* row : Dialog().Rows()) {
        auto* item = dynamic_cast<DoctorUIItem*>(row);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->Offer(), nullptr);
        identifiers.push_back(item->Offer()->Identifier());
        if (item->Offer()->Identifier() == "doctor_0") {
            cheapest = item;
        }
    }
    EXPECT_EQ(identifiers, (std::vector<std::string>{"doctor_2", "doctor_1", "doctor_0"}));
    ASSERT_NE(cheapest, nullptr);
    const auto record = cheapest->Offer()->Doctor();
    SetBalance(Currencies::SoftCurrency, static_cast<int>(cheapest->Offer()->Price().Value()) + 7);
    const int soft = ThePlayer().Get(Currencies::SoftCurrency);
    TapNamed(*cheapest, "btn_DoctorAction", 12);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(Assign::Expected());
    EXPECT_EQ(Assign::Selected(), record);
    ASSERT_NE(NPCController::Instance().Buffer(), nullptr);
    EXPECT_EQ(NPCController::Instance().Buffer()->Data(), record);
    EXPECT_EQ(ThePlayer().Get(Currencies::SoftCurrency), soft) << "paid only once placed";
    EXPECT_FALSE(OfferController::Instance().GetOfferForReward(*record).empty());
}

// Every template the dialog makes carries its component and the children its code looks for.
TEST_F(DoctorsDialogInTheGame, EveryTemplateCarriesItsComponentAndChildren_Table) {
    struct Case {
        const char* path;
        std::function<bool(const Engine::SceneObject&)> hasComponent;
        std::vector<const char*> children;
    };
    const std::vector<Case> cases{
        {"Prefabs/UI/Dialogs/dialog_Doctors",
         [](const auto& o) {
             return o.template GetComponent<DoctorsDialog>() != nullptr &&
                    o.template GetComponentInChildren<UI::TabBar>(true) != nullptr &&
                    o.template GetComponentInChildren<UI::VerticalList>(true) != nullptr;
         },
         {"panel_TabBar", "btn_Tab1", "btn_Tab2", "btn_Tab3", "btn_Tab4", "btn_Tab5",
          "panel_NewContent", "panel_ListContainer", "txt_Header", "txt_TrainingLocked",
          "panel_Books", "txt_BooksAmount", "btn_BookShop", "panel_Offer", "btn_ChangeOffer",
          "btn_ReloadBreak", "btn_Close"}},
        {"Prefabs/UI/Dialogs/Doctor/panel_DoctorItem",
         [](const auto& o) { return o.template GetComponent<DoctorUIItem>() != nullptr; },
         {"panel_TopContent", "panel_MidContent", "panel_BotContent", "txt_DoctorName",
          "txt_DoctorLevel", "panel_BestChoice", "btn_DoctorAction", "panel_Specifications"}},
        {"Prefabs/UI/Dialogs/Doctor/panel_DoctorOffer",
         [](const auto& o) { return o.template GetComponent<DoctorUIItem>() != nullptr; },
         {"panel_TopContent", "txt_DoctorName", "txt_DoctorLevel", "btn_DoctorAction"}},
        {"Prefabs/UI/Dialogs/Doctor/panel_CategorySeperator",
         [](const auto& o) {
             return o.template GetComponent<UI::CategorySeperatorPanel>() != nullptr;
         },
         {"txt_DoctorCategory"}},
    };
    auto& parent = Engine::SceneObject::Create("templates");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto prefab = PrefabResources::Instance().Get(c.path);
        ASSERT_TRUE(prefab.Valid());
        auto& made = Engine::Instantiate(prefab, &parent);
        EXPECT_TRUE(c.hasComponent(made));
        for (const char* child : c.children) {
            auto* found = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                &made.GetTransform(), child);
            EXPECT_NE(found, nullptr) << child;
        }
    }
    // Each of the five tabs carries its own new-content mark, which the dialog shows and hides.
    Dialog().SetNewContentTab(DoctorTabTypes::Break, true);
    EXPECT_TRUE(Dialog().NewContentShown(DoctorTabTypes::Break));
    EXPECT_FALSE(Dialog().NewContentShown(DoctorTabTypes::Training));
    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Break, "", 0);
    EXPECT_FALSE(Dialog().NewContentShown(DoctorTabTypes::Break)) << "choosing the tab clears it";
}

// A dialog without its tab bar, list or list container logs the part it misses, in that order,
// and stays out of the game; nothing crashes.
TEST_F(DoctorsDialogInTheGame, AMissingTabBarListOrListContainerIsLoggedAndTheDialogStaysUnusable) {
    struct Case {
        bool tabBar, list, container;
        const char* message;
    };
    const std::vector<Case> cases{
        {false, true, true, "Unable to find TabBar! dialog_Broken"},
        {true, false, true, "Unable to find VerticalList! dialog_Broken"},
        {true, true, false, "Unable to find ListObject! dialog_Broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Engine::LogCapture log;
        auto& root = Engine::SceneObject::Create("dialog_Broken");
        root.SetActive(false);
        if (c.tabBar) {
            Engine::SceneObject::Create("panel_TabBar", &root).AddComponent<UI::TabBar>();
        }
        auto& list =
            Engine::SceneObject::Create(c.container ? "panel_ListContainer" : "panel_List", &root);
        if (c.list) {
            list.AddComponent<UI::VerticalList>();
        }
        auto& dialog = root.AddComponent<DoctorsDialog>();
        root.SetActive(true);
        Frames(1);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_FALSE(dialog.IsInitialized());
        dialog.Open();
        EXPECT_FALSE(dialog.IsOpen());
        Engine::Destroy(&root);
        Frames(1);
    }
}

// The break tab's repair puts right every doctor standing in a break room, and no other: the
// resting doctor's processes are ticked, the exhausted doctor in the lobby is left alone; then
// the dialog closes.
TEST_F(DoctorsDialogInTheGame, TheBreakRepairPutsRightOnlyTheDoctorsInBreakRooms) {
    HospitalRoom& rest = PlaceOnSecondFloor(true, "break");
    Frames(3);
    auto resting = LobbyDoctor();
    auto tired = LobbyDoctor();
    auto* restingDoctor =
        NPCController::Instance().Get<NonPlayerCharacter::Doctor>(resting->Identifier());
    ASSERT_NE(restingDoctor, nullptr);
    resting->SetCurrentStamina(0);
    restingDoctor->AttachToRoom(&rest);
    resting->Recover();
    for (int i = 0; i < 60 * 30 && !resting->IsInRecovery(); ++i) {
        clock.Advance(std::chrono::milliseconds{33});
        Frames(1);
    }
    ASSERT_TRUE(resting->IsInRecovery()) << "the rest never began";
    tired->SetToRest();
    ASSERT_TRUE(tired->NeedsRecovery()) << "exhausted outside a break room";

    Dialog().Open();
    Dialog().SetActiveTab(DoctorTabTypes::Break, "", 0);
    Frames(2);
    auto* reload = Named(Dialog(), "btn_ReloadBreak");
    ASSERT_NE(reload, nullptr);
    ASSERT_TRUE(reload->ActiveSelf());
    Engine::LogCapture log;
    TapNamed(Dialog(), "btn_ReloadBreak", 12);
    EXPECT_FALSE(Dialog().IsOpen());
    int ticks = 0;
    int exhausted = 0;
    for (const auto& line : log.Lines()) {
        ticks += line.text.find("[NPCController: Doctor.Tick(") != std::string::npos;
        exhausted += line.text.find("Found exhausted doctor") != std::string::npos;
    }
    EXPECT_GE(ticks, 1) << "the resting doctor's rest is ticked";
    EXPECT_EQ(exhausted, 0) << "the exhausted doctor in the lobby is not repaired";
    Dismiss({resting, tired});
}

}  // namespace
