/*
 * Holds the data of one quest goal. Read fills the private fields and the accessors only hand them
 * out, so nothing else here changes a goal; Quest::Goals shares these records by pointer.
 */
#pragma once

#include "core/prototypes/BasePrototype.h"

#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// One goal of a daily quest: what it counts, how much, and what it pays.
class QuestGoal : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::QuestGoal;
    QuestGoal() : BasePrototype(kKind) {}

    // The accessors that return references point into the goal and are valid only while it lives.
    [[nodiscard]] const std::string& Condition() const { return condition; }
    [[nodiscard]] int RequiredAmount() const { return conditionAmount; }
    [[nodiscard]] const std::vector<std::string>& Parameters() const { return conditionParameters; }
    [[nodiscard]] int RewardAmount() const { return rewardAmount; }
    [[nodiscard]] const std::string& RewardType() const { return rewardType; }

    [[nodiscard]] const char* ClassName() const override { return "QuestGoal"; }
    void Read(const RecordReader& reader) override;

private:
    std::string condition;
    int conditionAmount = 0;
    std::vector<std::string> conditionParameters;
    int rewardAmount = 0;
    std::string rewardType;
};

}  // namespace QueloHospitalMobile::Prototype
