#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/base/UIItem.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class Transform;
}
namespace Quests {
class QuestData;
class QuestGoalData;
}  // namespace Quests

namespace QueloHospitalMobile::UI {

/// The text colours of a quest row's states.
struct QuestColors {
    enum class Modes { Changed = 0, GoalCompleted = 1, QuestCompleted = 2 };
    static const std::map<Modes, Engine::Color>& Colors();
};

/// A row of the quests dialog: its background, name, goal, reward, icon, step and progress, and
/// the star ("img_Star") that pops when a goal is done and eases back every frame.
class QuestItem : public UIItem {
public:
    void SetBackground(QuestColors::Modes mode);
    /// The row's object becomes "panel_Quest_" and the name in camel case.
    void SetName(std::string_view name);
    /// "txt_Description": the goal's text ("questGoal_" + key) in that colour.
    void SetDescription(std::string_view key, Engine::Color colour);
    /// "txt_Reward" and the currency's picture in "img_Reward".
    void SetReward(std::string_view icon, int amount, Engine::Color colour);
    void SetQuestIcon(std::string_view icon);
    void SetStep(int step);
    /// The bar at current ÷ max, "txt_QuestStatus" as "current / max".
    void SetProgress(QuestColors::Modes mode, int current, int max);
    /// Shows the step of the row's quest.
    void SetCurrentStep();
    void SetData(const Quests::QuestData* quest) { data = quest; }
    /// Makes the row's star big; it eases back to its own size.
    void PopStar();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// Rows answer taps on themselves (the power-pin row does not).
    [[nodiscard]] virtual bool Clickable() const { return true; }

    const Quests::QuestData* data = nullptr;
    Engine::Ref<Engine::Transform> star;
    Engine::Vector3 starScale{1.0f, 1.0f, 1.0f};
};

/// The overlay ("Prefabs/UI/Dialogs/Quests/panel_AnimatedQuestPart") that the quests dialog lays
/// over a quest row for each goal done since the quests were last shown. The overlay made with
/// multiplier n lives (1 + n) × 60 frames, so the overlays of one row go one after another; each
/// pops the row's star and moves the row's step on as it goes.
class AnimatedQuestItem : public QuestItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Quests/panel_AnimatedQuestPart";
    static constexpr int lifetimeMax = 60;

    void Setup(const Quests::QuestData& quest, const Quests::QuestGoalData& goal, int multiplier);
    [[nodiscard]] int Lifetime() const { return lifetime; }
    [[nodiscard]] int LifetimeMultiplier() const { return lifetimeMultiplier; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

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
