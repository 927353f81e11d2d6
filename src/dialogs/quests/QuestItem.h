#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "ui/base/UIItem.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Quests {
class QuestData;
class QuestGoalData;
}  // namespace Quests

namespace QueloHospitalMobile::UI {

/// The text colours of a quest goal's display modes, shared by the quest rows and the progress
/// panel.
struct QuestColors {
    enum class Modes { Changed = 0, GoalCompleted = 1, QuestCompleted = 2 };
    static const std::map<Modes, Engine::Color>& Colors();
    [[nodiscard]] static Engine::Color Of(Modes mode) { return Colors().at(mode); }
    /// "txt_Description" below `row`: the translation of `key` in that colour, kept up to date by
    /// the text's refresher (one is added when it has none).
    static void ShowDescription(const Engine::Component& row, std::string_view key,
                                Engine::Color colour);
};

/// A row of the quests dialog ("Prefabs/UI/Dialogs/Quests/panel_QuestPart"): the quest's current
/// goal with its text, reward, icon, step and progress, following the quest's progress while it
/// lives; a tap takes the player to where the goal is done and closes the dialog. The star
/// ("img_Star") pops when a goal is done and eases back every frame.
class QuestItem : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Quests/panel_QuestPart";
    static constexpr const char* statusPattern = "{0} / {1}";

    /// Fills the row for the quest and its goal; the first call follows the quest's `Refresh`.
    void Setup(Quests::QuestData& quest, Quests::QuestGoalData& goal);

    void SetBackground(QuestColors::Modes mode);
    /// The row's object becomes "panel_Quest_" and the name in camel case.
    void SetName(std::string_view name);
    /// "txt_Description": the goal's text ("questGoal_" + condition) in that colour.
    void SetDescription(std::string_view condition, Engine::Color colour);
    /// "txt_Reward" in that colour and the reward's currency in "img_Reward".
    void SetReward(std::string_view rewardType, int amount, Engine::Color colour);
    void SetQuestIcon(std::string_view condition);
    void SetStep(int step);
    /// The bar at current ÷ max, "txt_QuestStatus" as "current / max", the bar's fill blue for
    /// a progress and yellow otherwise.
    void SetProgress(QuestColors::Modes mode, int current, int max);
    /// The look of a quest done: grey, "done" with the time new quests come, no reward or bar.
    void SetQuestCompleted();
    /// Taps reach the row only while enabled.
    void SetButtonEnabled(bool enabled);
    /// Shows the step of the row's quest.
    void SetCurrentStep();
    /// Makes the row's star big; it eases back to its own size.
    void PopStar();
    /// Goes to where the current goal is done and closes the dialog holding the row.
    void OnClick();

    [[nodiscard]] Quests::QuestData* Quest() const { return data.get(); }
    [[nodiscard]] Engine::Button* RowButton() const { return button.Get(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// Rows answer taps on themselves (the power-pin row and the overlays do not).
    [[nodiscard]] virtual bool Clickable() const { return true; }

    std::shared_ptr<Quests::QuestData> data;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Transform> star;
    Engine::Vector3 starScale{1.0f, 1.0f, 1.0f};
};

/// The overlay ("Prefabs/UI/Dialogs/Quests/panel_AnimatedQuestPart") that the quests dialog lays
/// over a quest row for each goal done since the quests were last shown. The overlay made with
/// counter n lives (1 + n) × 60 frames, so the overlays of one row go one after another; each
/// pops the row's star and has the row show its quest's step again as it goes.
class AnimatedQuestItem : public QuestItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Quests/panel_AnimatedQuestPart";
    static constexpr int lifetimeMax = 60;

    void Setup(Quests::QuestData& quest, const Quests::QuestGoalData& goal, int counter);
    [[nodiscard]] int Lifetime() const { return lifetime; }
    [[nodiscard]] int LifetimeMultiplier() const { return lifetimeMultiplier; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    [[nodiscard]] bool Clickable() const override { return false; }

private:
    int lifetimeMultiplier = 1;
    int lifetime = 0;
    bool ending = false;
};

/// The last row of the quests dialog ("Prefabs/UI/Dialogs/Quests/panel_PowerPinQuest"): the power
/// pins collected today in steps of ten.
class PowerPinQuestItem : public QuestItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Quests/panel_PowerPinQuest";

    void Setup();

protected:
    [[nodiscard]] bool Clickable() const override { return false; }
};

}  // namespace QueloHospitalMobile::UI
