#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Connection.h"
#include "engine/ui/Text.h"
#include "ui/Dialog.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quests {
class QuestData;
class QuestGoalData;
}  // namespace Quests

namespace QueloHospitalMobile::UI {

class QuestItem;

/// The daily quests ("dialog_Quests"): a row for each quest's current goal, then the power-pin
/// row, and the time left until new quests come, counted down once a second. Goals done since
/// the rows were last made are replayed as overlays on their quest's row, one after another.
class QuestsDialog final : public Dialog {
public:
    /// A quest and the goals it completed that no open dialog has shown yet, in completion order.
    using StackedGoals = std::vector<
        std::pair<std::shared_ptr<Quests::QuestData>, std::vector<const Quests::QuestGoalData*>>>;

    /// Makes the rows of the quests (and the overlays of the stacked goals), then the power-pin
    /// row; an empty list is logged and gets only the power-pin row.
    void SetItems(const std::vector<std::shared_ptr<Quests::QuestData>>& quests);
    /// "txt_RotationTime": the time left, in whole seconds.
    void SetRemainingTime(long long seconds);
    /// Remembers a goal done; while open, the rows are made again at once.
    void StackQuest(Quests::QuestData& quest, const Quests::QuestGoalData& goal);
    /// Counts the remaining time down once a second while open.
    void OnTick(float time);

    /// The seconds from now (local) to the quests' next reset, rounded half to even.
    [[nodiscard]] static long long RemainingSeconds();
    [[nodiscard]] static const StackedGoals& Stacked();
    [[nodiscard]] Engine::Transform* QuestParts() const { return questParts.Get(); }

protected:
    /// Throws UIException without "panel_QuestParts" or "txt_RotationTime".
    void InitializeCustom() override;
    void OnDisable() override;

private:
    void OnOpen(Dialog& dialog);
    void ClearItems();
    template <class Row>
    Row* MakeRow(const char* path, Engine::Transform& parent);

    Engine::Ref<Engine::Transform> questParts;
    Engine::Ref<Engine::Text> rotationTime;
    float refreshTimer = 0.0f;
    Engine::Connection afterTick;
    Engine::Connection tutorialAfterTick;
};

}  // namespace QueloHospitalMobile::UI
