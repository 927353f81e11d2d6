// The quests dialog and the HUD's quest panel in the played game: the rows of the day's quests,
// the replay of goals done, taps, the countdown to new quests, and the panel's queue, slide and
// payments.
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "dialogs/quests/QuestItem.h"
#include "dialogs/quests/QuestProgressPanel.h"
#include "dialogs/quests/QuestsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/QuestData.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

namespace UI = QueloHospitalMobile::UI;
using Quests::QuestController;
using Quests::QuestData;

class QuestsDialogTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
        dialog = UI::DialogContainer::Instance().Get<UI::QuestsDialog>();
        ASSERT_NE(dialog, nullptr);
        panel = FindPanel();
        ASSERT_NE(panel, nullptr);
    }
    static UI::QuestProgressPanel* FindPanel() {
        auto* hud = Engine::SceneObject::Find("HUD");
        return hud != nullptr ? hud->GetComponentInChildren<UI::QuestProgressPanel>(true) : nullptr;
    }
    static QuestController& Quests() { return QuestController::Instance(); }
    static int Balance(Currencies currency) {
        return QueloHospitalMobile::Game::Current()->Player().Get(currency);
    }
    /// Opens the dialog as the HUD's quest button does.
    void OpenWithTheButton() {
        UI::HUD::Instance()->OnQuests();
        Frames(20);
        ASSERT_TRUE(dialog->IsOpen());
    }
    /// The rows under "panel_QuestParts" that are alive, in order.
    std::vector<UI::QuestItem*> Rows() const {
        std::vector<UI::QuestItem*> rows;
        auto* parts = dialog->QuestParts();
        for (std::size_t i = 0; i < parts->ChildCount(); ++i) {
            auto& object = parts->GetChild(i).GetSceneObject();
            if (object.IsAlive()) {
                rows.push_back(object.GetComponent<UI::QuestItem>());
            }
        }
        return rows;
    }
    static std::string TextOf(const Engine::Component& root, const char* name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : "<none>";
    }
    static int Overlays(const UI::QuestItem& row) {
        int n = 0;
        for (std::size_t i = 0; i < row.GetSceneObject().ChildCount(); ++i) {
            auto& child = row.GetSceneObject().GetChild(i);
            n +=
                (child.IsAlive() && child.GetComponent<UI::AnimatedQuestItem>() != nullptr) ? 1 : 0;
        }
        return n;
    }
    /// Keeps only the quests of slots 0 and 1, so the book quest's random goals count nothing.
    static void OnlyTheTableQuests() {
        const auto quests = Quests().GetQuests();
        Quests().ReplaceQuestsForTests({quests[0], quests[1]});
    }
    /// Finishes the current goal of the quest in slot `slot`.
    static void FinishGoal(int slot) {
        auto quest = Quests().GetQuests()[static_cast<std::size_t>(slot)];
        Quests().Check(quest->Current().Condition(),
                       quest->Current().RequiredAmount() - quest->Current().Amount());
    }

    UI::QuestsDialog* dialog = nullptr;
    UI::QuestProgressPanel* panel = nullptr;
};

// The quest button opens the dialog on a row for each quest and the power-pin row, with the
// time left until midnight, counted down once a second.
TEST_F(QuestsDialogTest, TheQuestButtonOpensTheDayQuestsAndTheTimeLeft) {
    OpenWithTheButton();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->GetSceneObject().Name(), "panel_Quest_Daily001");
    EXPECT_EQ(rows[1]->GetSceneObject().Name(), "panel_Quest_Daily101");
    EXPECT_EQ(rows[2]->GetSceneObject().Name(), "panel_Quest_DailyquestDynamicquest0Default");
    EXPECT_EQ(rows[3]->GetSceneObject().Name(), "panel_Quest_PowerPin");
    EXPECT_EQ(TextOf(*rows[0], "txt_QuestStatus"), "0 / 3");
    EXPECT_EQ(TextOf(*rows[0], "txt_Step"), "0");
    EXPECT_GT(rows[0]->RectTransform()->AnchoredPosition().y,
              rows[1]->RectTransform()->AnchoredPosition().y)
        << "one below the other";

    auto* time = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        dialog, "txt_RotationTime");
    const std::string shown = time->GetText();
    EXPECT_EQ(shown, NumberExtension::ToGameTime(
                         static_cast<std::int64_t>(UI::QuestsDialog::RemainingSeconds())));
    clock.Advance(std::chrono::seconds{5});
    Frames(31);
    EXPECT_EQ(time->GetText(), NumberExtension::ToGameTime(static_cast<std::int64_t>(
                                   UI::QuestsDialog::RemainingSeconds())));
    EXPECT_NE(time->GetText(), shown);
}

// Goals done while the dialog was closed are replayed on the next opening, one overlay after
// another, the row showing the earlier step until they end; while open a goal done rebuilds the
// rows at once.
TEST_F(QuestsDialogTest, GoalsDoneAreReplayedOnTheirRows) {
    OnlyTheTableQuests();
    FinishGoal(0);
    FinishGoal(0);
    ASSERT_EQ(UI::QuestsDialog::Stacked().size(), 1u);
    OpenWithTheButton();
    EXPECT_TRUE(UI::QuestsDialog::Stacked().empty()) << "shown, so emptied";
    auto rows = Rows();
    ASSERT_EQ(Overlays(*rows[0]), 2);
    // The overlays were made 20 frames ago; the first lives 60, the second 120 frames.
    EXPECT_EQ(TextOf(*rows[0], "txt_Step"), "1") << "one below the quest's step";
    Frames(41);
    EXPECT_EQ(Overlays(*rows[0]), 1);
    Frames(60);
    EXPECT_EQ(Overlays(*rows[0]), 0);
    EXPECT_EQ(TextOf(*rows[0], "txt_Step"), "2");

    FinishGoal(1);
    rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "made again";
    EXPECT_EQ(Overlays(*rows[1]), 1) << "the completion is replayed at once";
}

// A completed quest's row is grey, says so and takes no taps; another row's tap goes to where
// its goal is done and closes the dialog.
TEST_F(QuestsDialogTest, TapsOnRows) {
    OnlyTheTableQuests();
    auto quest = Quests().GetQuests()[1];
    while (!quest->IsCompleted()) {
        FinishGoal(1);
    }
    OpenWithTheButton();
    Frames(200);  // the overlays end
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_NE(rows[1]->RowButton(), nullptr);
    EXPECT_FALSE(rows[1]->RowButton()->Interactable()) << "a completed quest";
    EXPECT_FALSE(rows[1]
                     ->GetSceneObject()
                     .GetComponentInChildren<Engine::Slider>(true)
                     ->GetSceneObject()
                     .ActiveSelf());
    EXPECT_TRUE(rows[0]->RowButton()->Interactable());

    QueloHospitalMobile::Hospital::HospitalRoom* treatment = nullptr;
    for (auto* room :
         QueloHospitalMobile::Hospital::HospitalController::Instance()->Active()->Rooms()) {
        if (room->Data() && room->Data()->IsTreatment()) {
            treatment = room;
            break;
        }
    }
    ASSERT_NE(treatment, nullptr);
    rows[0]->RowButton()->onClick.Invoke();
    EXPECT_FALSE(dialog->IsOpen()) << "closed";
    EXPECT_TRUE(treatment->HasFocus()) << "the first quest treats patients";
}

// The panel: ten reports on one goal while another entry shows leave one waiting entry; a
// goal done shows, pays its reward once slid in, and is followed by the next goal's progress.
TEST_F(QuestsDialogTest, ThePanelQueuesShowsAndPaysGoalsInOrder) {
    OnlyTheTableQuests();
    using Modes = UI::QuestColors::Modes;
    auto quests = Quests().GetQuests();
    auto& first = *quests[0];  // treat 3 (50 coins), activity pins 3 (50 coins), treat 5
    Quests().Check("diseaseTreated", 1);
    Frames(1);
    ASSERT_EQ(panel->Shown().Mode, Modes::Changed);
    EXPECT_FLOAT_EQ(panel->DesiredSliderValue(), 1.0f / 3.0f);
    for (int i = 0; i < 10; ++i) {
        Quests().Check("medicineUsed", 0);
    }
    EXPECT_EQ(panel->Queue().size(), 1u) << "the newer report replaced the older ones";

    const int coins = Balance(Currencies::SoftCurrency);
    Quests().Check("diseaseTreated", 2);  // goal done
    Quests().Check("ActivityPins", 1);    // the next goal's progress
    ASSERT_EQ(panel->Queue().size(), 3u);
    EXPECT_EQ(panel->Queue()[1].Mode, Modes::GoalCompleted);
    EXPECT_EQ(panel->Queue()[2].Mode, Modes::Changed);

    // Each entry shows 0.5 s in, 3 s, then the next one comes.
    auto until = [&](Modes mode, const Quests::QuestGoalData* goal) {
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            if (panel->Shown().Mode == mode && panel->Shown().Goal == goal) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(until(Modes::GoalCompleted, &first.GetGoal(0)));
    EXPECT_EQ(Balance(Currencies::SoftCurrency), coins) << "not while sliding in";
    Frames(20);
    EXPECT_EQ(Balance(Currencies::SoftCurrency), coins + 50);
    EXPECT_TRUE(first.GetGoal(0).Reward().Collected());
    ASSERT_TRUE(until(Modes::Changed, &first.GetGoal(1)));
    EXPECT_EQ(Balance(Currencies::SoftCurrency), coins + 50) << "a progress pays nothing";
}

// A quest done pays the quest's own reward (not its last goal's) and shows its reward icon;
// the bar grows from one below the amount to the amount.
TEST_F(QuestsDialogTest, AQuestDonePaysTheQuestsRewardAndTheBarGrows) {
    OnlyTheTableQuests();
    using Modes = UI::QuestColors::Modes;
    auto quest = Quests().GetQuests()[0];
    FinishGoal(0);
    FinishGoal(0);
    Frames(400);  // the two goals shown and paid
    const int premium = Balance(Currencies::HardCurrency);
    const int coins = Balance(Currencies::SoftCurrency);
    Quests().Check("diseaseTreated", 2);  // 2 of 5
    Frames(1);
    ASSERT_EQ(panel->Shown().Mode, Modes::Changed);
    auto* bar = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(
        panel, "slider_Statusbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->Value(), 0.2f, 0.06f) << "from one below";
    Frames(120);
    EXPECT_FLOAT_EQ(bar->Value(), 0.4f);

    Quests().Check("diseaseTreated", 3);
    ASSERT_TRUE(quest->IsCompleted());
    for (int i = 0; i < 600 && panel->Shown().Mode != Modes::QuestCompleted; ++i) {
        Frames(1);
    }
    ASSERT_EQ(panel->Shown().Mode, Modes::QuestCompleted);
    Frames(20);
    EXPECT_EQ(Balance(Currencies::HardCurrency), premium + quest->Prototype().RewardAmount());
    EXPECT_EQ(Balance(Currencies::SoftCurrency), coins) << "the last goal pays nothing";
    EXPECT_FALSE(quest->Goals().back().Reward().Collected());
    auto* reward = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        panel, "panel_Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Quests().IsSaved()) << "the paid mark is written at the next save";
}

}  // namespace
}  // namespace QueloTest
