/*
 * Fills a quest from its table record and turns its goal ids into records. Read stores only the
 * ids; Goals looks them up through Prototypes::Instance() when first asked.
 */
#include "core/prototypes/Quest.h"

#include "core/prototypes/Prototypes.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"

namespace QueloHospitalMobile::Prototype {

const std::vector<std::shared_ptr<QuestGoal>>& Quest::Goals() const {
    // Tests for a missing list, not an empty one, so a quest without goals is also resolved only
    // once.
    if (!goals) {
        std::vector<std::shared_ptr<QuestGoal>> resolved;
        resolved.reserve(goalIds.size());
        for (const auto& id : goalIds) {
            // Lower-casing makes "Goal_A" and "goal_a" ask for the same record.
            resolved.push_back(Prototypes::Instance().Get<QuestGoal>(ToLowerAscii(id)));
        }
        goals = std::move(resolved);
    }
    return *goals;
}

void Quest::SetDynamicGoals(std::vector<std::shared_ptr<QuestGoal>> dynamicGoals) {
    goals = std::move(dynamicGoals);
}

void Quest::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("unlockLevel", unlockLevel);
    reader.Field("slot", slot);
    reader.Field("completedRewardAmount", completedRewardAmount);
    reader.Field("completeRewardType", completeRewardType);
    reader.Field("goals", goalIds);
}

}  // namespace QueloHospitalMobile::Prototype
