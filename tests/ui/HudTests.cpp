// The HUD in the scene "Game" after Play, run headless on the shipped resources: the main
// buttons' rules, the pending purchase, the counters, the main menu, the collectible panel and
// the reward icons' counts and destinations.
#include "characters/NPC.h"
#include "commerce/BoosterController.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/controller/GameSceneFixture.h"
#include "core/input/PlayerInputEvent.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "tutorial/quests/QuestData.h"
#include "ui/CollectibleUpdatePanel.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "ui/MainMenu.h"
#include "ui/PlayerInformationPanel.h"
#include "ui/UiSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using QueloHospitalMobile::Events::PlayerInputEvent;
using Room = QueloHospitalMobile::Hospital::HospitalRoom;
using Sounds = UI::UiSounds::Sounds;

/// A character of the running tower (the starting tower has its doctor, patients come soon).
NonPlayerCharacter::NPC* AnyCharacter() {
    // Searches the scene root by root and returns the first character met. The result is null when
    // the tower has none yet, so callers have to check it.
    std::vector<Engine::SceneObject*> roots;
    Engine::SceneManager::Current().ActiveScene().GetRootObjects(roots);
    for (auto* root : roots) {
        if (auto* npc = root->GetComponentInChildren<NonPlayerCharacter::NPC>(true)) {
            return npc;
        }
    }
    return nullptr;
}

class HudTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        // Fetched after Play has been pressed and checked here, because every test of this fixture
        // uses it without asking again.
        hud = UI::HUD::Instance();
        ASSERT_NE(hud, nullptr);
        // Records one-shot sounds only; looped music and stops are left out, so a test can compare
        // `played` exactly. The connection is made after Play, which keeps the sounds of the start
        // out.
        sounds = UI::UiSounds::Requested.Add([this](Sounds s, UI::UiSounds::Action a) {
            if (a == UI::UiSounds::Action::Play) {
                played.push_back(s);
            }
        });
    }
    void TearDown() override {
        // These switches are static and outlast the scene. A test that stops in the middle of a
        // mode would otherwise leave it on for the next test.
        Room::Assign::expected = false;
        Room::Build::expected = false;
        Room::Swap::enabled = false;
        GameSceneTest::TearDown();
    }
    // Finds a component by the name of its object, starting from the HUD. The result is null if
    // there is no such object.
    template <class T>
    T* Below(std::string_view name) const {
        return ComponentExtensions::GetComponentInAnchestorsByName<T>(hud, name);
    }
    /// The main buttons' sound played last (the dialogs play their own after it).
    [[nodiscard]] Sounds LastMenuSound() const {
        // Goes from the newest sound to the oldest and skips everything but the two menu sounds.
        // PopupIn stands for "neither was played", as it matches neither of the values the tests
        // expect.
        for (auto it = played.rbegin(); it != played.rend(); ++it) {
            if (*it == Sounds::MenuButtonsIn || *it == Sounds::MenuButtonsOut) {
                return *it;
            }
        }
        return Sounds::PopupIn;
    }
    static QueloHospitalMobile::Core::Player& ThePlayer() { return Controller().Player(); }

    UI::HUD* hud = nullptr;
    Engine::Connection sounds;
    // Grows for the whole test. Rows that look at it clear it first, so that a sound from an
    // earlier row cannot satisfy their check.
    std::vector<Sounds> played;
};

TEST_F(HudTest, MainButtonsShowOnlyWhileThePlayerIsFree_Table) {
    // Two seconds at 30 frames a second, which gives the tower time to have a character for the
    // assignment row.
    Frames(60);
    auto* found = AnyCharacter();
    ASSERT_NE(found, nullptr) << "no character in the tower to assign";
    auto& character = *found;
    auto* dialog = UI::DialogContainer::Instance().Get<UI::InformationDialog>();
    // `enter` starts something that keeps the player busy and `leave` ends it. The buttons have to
    // be hidden from the one to the other, whatever dialogs do in between.
    struct Case {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
        /// Opening a dialog ends an assignment; nothing else.
        bool endsWithADialog = false;
    };
    const std::vector<Case> cases{
        {"a dialog", [&] { dialog->ShowMessage("btn_Free"); }, [&] { dialog->Close(); }},
        {"an assignment",
         [&] {
             Room::Assign::Enable(character.Data());
             NonPlayerCharacter::NPC::AssignStart.Raise(character);
         },
         [] { Room::Assign::Disable(false); }, true},
        {"build mode",
         [] {
             // The flag is set before the event is raised, so a subscriber that asks for the mode
             // already sees it on. Leaving follows the same order.
             Room::Build::expected = true;
             Room::Build::Enabled.Raise();
         },
         [] {
             Room::Build::expected = false;
             Room::Build::Disabled.Raise();
         }},
        {"swap mode", [] { Room::Swap::Enable(); }, [] { Room::Swap::Disable(); }},
        {"a tutorial", [] { Tutorial::Controller::Instance().Started.Raise(); },
         [] { Tutorial::Controller::Instance().Ended.Raise(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row relies on the one before having brought the buttons back. If it did not, the
        // rows after it would prove nothing, so the test stops.
        ASSERT_TRUE(hud->ButtonsVisible());
        played.clear();
        c.enter();
        Frames(2);
        EXPECT_FALSE(hud->ButtonsVisible());
        EXPECT_EQ(LastMenuSound(), Sounds::MenuButtonsOut);
        // A dialog opened and closed meanwhile does not bring them back, unless it ended what
        // kept them hidden.
        if (std::string(c.name) != "a dialog") {
            // Left out for the row that is itself a dialog, since closing this one would end the
            // very state under test.
            dialog->ShowMessage("btn_Free");
            Frames(2);
            dialog->Close();
            // 12 frames are 0.4 s, enough for the dialog to close and the buttons to react.
            Frames(12);
            // Opening the dialog ends an assignment, so closing it brings the buttons back with
            // the "in" sound. In the other modes they stay hidden and the latest menu sound is
            // still the "out" one.
            EXPECT_EQ(hud->ButtonsVisible(), c.endsWithADialog) << "still busy";
            EXPECT_EQ(LastMenuSound(),
                      c.endsWithADialog ? Sounds::MenuButtonsIn : Sounds::MenuButtonsOut)
                << "the sound plays on every call";
        }
        // For the assignment this repeats an end that has already happened, and the buttons must
        // simply stay visible.
        c.leave();
        Frames(12);
        EXPECT_TRUE(hud->ButtonsVisible());
        EXPECT_EQ(LastMenuSound(), Sounds::MenuButtonsIn);
    }
}

// A purchase shows its waiting panel and holds the world input. Each row ends it in another way,
// and all of them must hide the panel and free the input.
TEST_F(HudTest, APendingPurchaseHoldsTheWorldInputUntilItEnds_Table) {
    using QueloHospitalMobile::Payment::PaymentManager;
    auto& payments = PaymentManager::Instance();
    auto* panel = Below<Engine::RectTransform>("panel_PendingRequest");
    ASSERT_NE(panel, nullptr);
    auto* dialog = UI::DialogContainer::Instance().Get<UI::InformationDialog>();
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Case> cases{
        {"success", [&] { payments.EndPurchase(true); }},
        {"cancel", [&] { payments.EndPurchase(false); }},
        {"refused without an end event", [&] { payments.SetIsPurchasing(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks that the previous row really ended its purchase before the next one begins.
        EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
        payments.RequestPurchase();
        Frames(3);
        EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(PlayerInputEvent::Instance().IsClickEnabled());
        // A dialog opened and closed meanwhile does not free the input.
        dialog->ShowMessage("btn_Free");
        Frames(2);
        dialog->Close();
        Frames(12);
        EXPECT_FALSE(PlayerInputEvent::Instance().IsClickEnabled());
        c.end();
        Frames(2);
        EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(PlayerInputEvent::Instance().IsClickEnabled());
        EXPECT_FALSE(payments.IsPurchasing());
    }
}

TEST_F(HudTest, CountersRunTowardsTheirGoalAndLandOnIt) {
    auto& player = ThePlayer();
    // Adds the difference to 5000, so the test does not depend on the amount the player starts
    // with.
    player.Add(Currencies::SoftCurrency, 5000 - player.Get(Currencies::SoftCurrency));
    // Ten seconds for the counter to settle; the steps checked below are exact only from a counter
    // at rest on 5000.
    Frames(300);
    auto* coins = Below<UI::PlayerInformationFillBar>("bar_Coins");
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->CurrentAmount(), 5000);
    player.Add(Currencies::SoftCurrency, -1000);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        shown.push_back(coins->CurrentAmount());
    }
    // Each step is a twentieth of the distance left, with the fraction cut off. From 5000 towards
    // 4000 the distances 1000, 950, 903 and 858 give steps of 50, 47, 45 and 42.
    EXPECT_EQ(shown, (std::vector<int>{4950, 4903, 4858, 4816}));
    // Near the goal a twentieth is less than one coin, so this wait also shows that the counter
    // does not stop short of 4000.
    Frames(200);
    EXPECT_EQ(coins->CurrentAmount(), 4000);
    auto* text = ComponentExtensions::GetComponentInAnchestor<Engine::Text>(coins);
    EXPECT_EQ(text->GetText(), "4000");
    // A gain of a few lands at once.
    player.Add(Currencies::SoftCurrency, 2);
    Frames(1);
    EXPECT_EQ(coins->CurrentAmount(), 4002);
}

TEST_F(HudTest, TheMenuFliesOutOverAThirdOfASecondWithTheButtonsTheTowerSupports) {
    auto* menu = Below<UI::MainMenuPanel>("panel_MainMenu");
    ASSERT_NE(menu, nullptr);
    // Gathers the visible buttons in the order of the menu's list. An entry without a button is
    // skipped, as its pointer is null.
    std::vector<std::string> shown;
    for (const auto& info : menu->ButtonList()) {
        if (auto* rect = info.Button.Get();
            rect != nullptr && rect->GetSceneObject().ActiveSelf()) {
            shown.push_back(rect->GetSceneObject().Name());
        }
    }
    // The starting tower has one treatment room and no pharmacy.
    EXPECT_EQ(shown, (std::vector<std::string>{"btn_Settings", "btn_Career"}));
    EXPECT_FALSE(UI::MainMenuPanel::IsAvailable(UI::MainMenuPanel::Buttons::Build));
    auto* button = Below<UI::MainMenuButton>("btn_MainMenu");
    button->OpenOrClose();
    EXPECT_TRUE(menu->IsOpen());
    // The first entry serves as the sample for the whole flight: its height goes from 0 when
    // folded to its Open.y when unfolded.
    const auto* settings = menu->ButtonList().front().Button.Get();
    const float open = menu->ButtonList().front().Open.y;
    EXPECT_GT(open, 0.0f);
    Frames(5);  // 0.167 s: the Back ease-out overshoots
    // After half the time the button is already beyond its place, and it comes back to exactly
    // that height by the end.
    EXPECT_GT(settings->AnchoredPosition().y, open);
    Frames(5);  // 0.333 s
    EXPECT_FLOAT_EQ(settings->AnchoredPosition().y, open);
    EXPECT_FALSE(menu->Animating());
    // A dialog folds it; the menu button does nothing while one is open.
    auto* dialog = UI::DialogContainer::Instance().Get<UI::InformationDialog>();
    dialog->ShowMessage("btn_Free");
    // 11 frames are a little more than a third of a second, so the menu has finished folding and
    // the button is back at 0.
    Frames(11);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FLOAT_EQ(settings->AnchoredPosition().y, 0.0f);
    button->OpenOrClose();
    EXPECT_FALSE(menu->IsOpen());
    dialog->Close();
    Frames(12);
    // Hints: a button's hint lights the menu button's too; clearing one clears both.
    menu->ShowHint("btn_Career", true);
    // Tells whether a button's hint is lit. A button whose hint object is missing counts as unlit.
    auto hint = [&](const char* parent) {
        auto* p =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(hud, parent);
        auto* h = p->GetSceneObject().FindChild("img_Hint");
        return h != nullptr && h->ActiveSelf();
    };
    EXPECT_TRUE(hint("btn_Career"));
    EXPECT_TRUE(hint("btn_MainMenu"));
    EXPECT_FALSE(hint("btn_Settings"));
    // The settings button had no hint, yet clearing it puts out the one on the menu button too.
    // The hint on "btn_Career" is not touched.
    menu->ShowHint("btn_Settings", false);
    EXPECT_TRUE(hint("btn_Career"));
    EXPECT_FALSE(hint("btn_MainMenu"));
}

// Time is counted in frames, 30 to the second: half a second to slide in, three seconds on show
// since the last refresh, then the way out before the next entry may begin.
TEST_F(HudTest, CollectiblesSlideInOneAtATimeEachForItsFullTime) {
    auto* panel = ComponentExtensions::GetComponentInAnchestor<UI::CollectibleUpdatePanel>(hud);
    ASSERT_NE(panel, nullptr);
    using Move = UI::CollectibleUpdatePanel::MoveInAndOut;
    auto* text =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(panel, "txt_Progress");
    auto* bar = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(
        panel, "slider_Statusbar");
    panel->OnCollectMedicine(10, 40);
    Frames(1);
    EXPECT_EQ(text->GetText(), "10/40");
    // 10 of 40 is a quarter of the bar; the refresh to 11 below makes it 0.275.
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    Frames(15);  // half a second in
    EXPECT_TRUE(panel->Move().IsIn());
    panel->OnCollectMedicine(11, 40);  // the kind on show: in place, bar included
    panel->OnCollectedBooks(7);        // another kind: queued
    panel->OnCollectedBooks(9);        // the queued kind: that entry
    Frames(1);
    EXPECT_EQ(text->GetText(), "11/40");
    EXPECT_FLOAT_EQ(bar->Value(), 0.275f);
    // Two calls for books left one entry, because the second updated the first. The medicine on
    // show is not part of the queue.
    EXPECT_EQ(panel->QueueSize(), 1u);
    Frames(89);  // 3 s after the refresh, less a frame
    EXPECT_TRUE(panel->Move().IsIn());
    // The frame before the 89 counts too, which makes 90, or three seconds, since the refresh. Two
    // more frames carry the panel past its time.
    Frames(2);
    EXPECT_TRUE(panel->Move().MovingOut());
    EXPECT_EQ(text->GetText(), "11/40") << "the next waits until the panel is out";
    // Slightly more than the half second the way out takes. The queued books have then been taken
    // up with their latest count, and the panel is already on its way in again.
    Frames(16);
    EXPECT_EQ(text->GetText(), "9") << "books show their count alone";
    EXPECT_EQ(panel->QueueSize(), 0u);
    EXPECT_FALSE(panel->Move().IsOut());
    EXPECT_EQ(Move::movedInPosition.x, -165.0f);
}

// Needs no scene, since the count is a static function of the amount. Zero and negative amounts
// give the same 5 icons as an amount of 1, and the largest int gives 37 without overflowing on the
// way.
TEST(EffectLayerCounts, IconCountsOfClampedItems_Table) {
    const std::vector<std::pair<int, int>> cases{
        {1, 5},   {2, 6},    {3, 7},     {5, 7},        {7, 8}, {10, 8}, {20, 9},
        {50, 11}, {100, 12}, {1000, 15}, {1000000, 26}, {0, 5}, {-3, 5}, {2147483647, 37}};
    for (const auto& [amount, icons] : cases) {
        EXPECT_EQ(UI::EffectLayer::ClampAmount(amount), icons) << amount;
    }
}

TEST_F(HudTest, RewardIconsFlyToTheirCountersAndVanish) {
    auto* layer = UI::EffectLayer::Instance();
    ASSERT_NE(layer, nullptr);
    auto* info = hud->Information();
    ASSERT_NE(info, nullptr);
    auto* source = Below<Engine::RectTransform>("btn_Quests");
    struct Case {
        std::string name;
        int amount;
        Engine::RectTransform* destination;
        std::size_t icons;
        Sounds sound;
    };
    // The icon counts agree with the table above: 1000 gives 15, 3 gives 7 and 2 gives 6.
    // Experience with an amount of 0 still sends the smallest number, 5.
    const std::vector<Case> cases{
        {"SoftCurrency", 1000, info->SoftCurrency(), 15, Sounds::Coins},
        {"Experience", 0, info->Expirience(), 5, Sounds::XP},
        {"HardCurrency", 3, info->HardCurrency(), 7, Sounds::Elixir},
        {"Books", 2, info->Books(), 6, Sounds::Collectibles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        layer->Generate(c.amount, c.name, source);
        EXPECT_EQ(layer->Queued(), c.icons);
        EXPECT_EQ(played, (std::vector<Sounds>{c.sound})) << "once a call";
        // One icon leaves the queue per frame, so 15 icons need 15 frames; three more are added as
        // a margin.
        Frames(static_cast<int>(c.icons) + 3);
        EXPECT_EQ(layer->Queued(), 0u) << "one a frame";
        // Mid-flight an icon is between the source and its counter; at the end it is gone.
        Frames(45);
        EXPECT_EQ(layer->GetSceneObject().ChildCount(), 0u) << "each lives about a second";
    }
    // A time item is one icon to the panel given.
    layer->Generate(5, UI::EffectLayer::EffectTypes::TreatmentTime, source, info->SoftCurrency());
    EXPECT_EQ(layer->Queued(), 1u);
}

// The quest hint lights when a goal is done that is not its quest's last, not when a whole quest
// is, and "btn_Quests" puts it out before it asks for the quests dialog.
TEST_F(HudTest, TheQuestHintLightsForAGoalDoneAndGoesOutWithTheQuestButton) {
    auto* hint = Below<Engine::RectTransform>("img_QuestHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->GetSceneObject().ActiveSelf());
    const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
    const auto record = prototypes.Get<QueloHospitalMobile::Prototype::Quest>("daily_0_01");
    ASSERT_NE(record, nullptr);
    // The quest is built with just the first goal of its record. The events are raised by hand, so
    // what the test shows is how the HUD reacts to each of them.
    auto quest = std::make_shared<Quests::QuestData>(
        record, std::vector<Quests::QuestGoalData>{Quests::QuestGoalData(record->Goals().at(0))});
    // A reference into the quest, so the quest has to stay alive while the events are raised with
    // it.
    Quests::QuestGoalData& goal = quest->Current();
    // Raised first, while the hint is still dark; after GoalCompleted the check could not tell
    // whether this event had lit it.
    Quests::QuestData::QuestCompleted.Raise(*quest, goal);
    EXPECT_FALSE(hint->GetSceneObject().ActiveSelf()) << "a whole quest done";
    Quests::QuestData::GoalCompleted.Raise(*quest, goal);
    EXPECT_TRUE(hint->GetSceneObject().ActiveSelf());
    Engine::LogCapture log;
    hud->OnQuests();
    EXPECT_FALSE(hint->GetSceneObject().ActiveSelf());
}

// The booster panel shows one icon for each booster in force, added as boosters come, and drops
// an icon whose booster is no longer in force at the next refresh.
TEST_F(HudTest, TheBoosterPanelShowsTheBoostersInForce) {
    using namespace QueloHospitalMobile::Boosters;
    auto* panel = hud->BoosterPanel();
    ASSERT_NE(panel, nullptr);
    // Reads the names of the panel's children and sorts them, so the comparison does not depend on
    // the order in which the icons were added.
    const auto icons = [panel] {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < panel->GetSceneObject().ChildCount(); ++i) {
            names.push_back(panel->GetSceneObject().GetChild(i).Name());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_TRUE(icons().empty());
    auto& boosters = BoosterController::Instance();
    boosters.Add(BoosterData(Boosts::Time));
    boosters.Add(BoosterData(Boosts::Money));
    Frames(1);
    const std::vector<std::string> inForce{"item_Money", "item_Time"};
    EXPECT_EQ(icons(), inForce);
    // Puts an icon into the panel for which no booster was added, as if its booster had run out.
    auto prefab = PrefabResources::Instance().Get("Prefabs/UI/HUD/Boosters/item_AutoPin");
    ASSERT_TRUE(prefab.Valid());
    // Named by hand because an instantiated copy may carry a suffix, and the icons are told apart
    // by their names.
    Engine::Instantiate(prefab, &panel->GetSceneObject()).SetName("item_AutoPin");
    boosters.RefreshUI();
    Frames(1);
    // The leftover icon is gone, and the refresh has neither dropped nor doubled the two whose
    // boosters are still in force.
    EXPECT_EQ(icons(), inForce);
}

}  // namespace
