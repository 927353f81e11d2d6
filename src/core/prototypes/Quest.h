#pragma once

#include "core/prototypes/BasePrototype.h"
#include "core/prototypes/QuestGoal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// A daily quest of one slot, unlocked from a player level, made of goals.
class Quest : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::Quest;
    Quest() : BasePrototype(kKind) {}

    [[nodiscard]] int UnlockLevel() const { return unlockLevel; }
    [[nodiscard]] int Slot() const { return slot; }
    [[nodiscard]] int RewardAmount() const { return completedRewardAmount; }
    [[nodiscard]] const std::string& RewardType() const { return completeRewardType; }
    /// The goal records named by the table, resolved on first use; an unknown id gives an
    /// empty entry.
    [[nodiscard]] const std::vector<std::shared_ptr<QuestGoal>>& Goals() const;
    /// Goals the quest code builds at run time, in place of the table's.
    void SetDynamicGoals(std::vector<std::shared_ptr<QuestGoal>> goals);

    [[nodiscard]] const char* ClassName() const override { return "Quest"; }
    void Read(const RecordReader& reader) override;

private:
    int unlockLevel = 0;
    int slot = 0;
    int completedRewardAmount = 0;
    std::string completeRewardType;
    std::vector<std::string> goalIds;
    mutable std::optional<std::vector<std::shared_ptr<QuestGoal>>> goals;  // resolved once
};

}  // namespace QueloHospitalMobile::Prototype
