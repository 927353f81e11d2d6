/*
 * Follows a daily quest through its ordered goals. A goal bounds its own amount and tells when it
 * is ready; the quest feeds matching conditions to its current goal, steps on when that goal is
 * ready and reports through events. Rewards start from the records and are replaced by the saved
 * ones on restore.
 */
#include "tutorial/quests/QuestData.h"

#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "foundation/EnumExtension.h"

#include <algorithm>
#include <stdexcept>

namespace Quests {

using QueloHospitalMobile::Prototype::Quest;
using QueloHospitalMobile::Prototype::QuestGoal;

Currencies RewardCurrency(std::string_view rewardType) {
    return EnumExtension::FindEnumValue<Currencies>(typeid(Currencies), rewardType, true);
}

// A goal.

QuestGoalData::QuestGoalData(std::shared_ptr<const QuestGoal> record)
    : prototype(std::move(record)) {
    // The parameter has been moved from by now, so the member is tested.
    if (!prototype) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'prototype')");
    }
    prototypeId = prototype->Id();
    // A goal always pays at least 1.
    reward = Price(RewardCurrency(prototype->RewardType()),
                   static_cast<float>(std::max(1, prototype->RewardAmount())), true);
}

const std::string& QuestGoalData::Condition() const {
    return prototype->Condition();
}

int QuestGoalData::RequiredAmount() const {
    return prototype->RequiredAmount();
}

bool QuestGoalData::IsReady() const {
    return currentAmount >= prototype->RequiredAmount();
}

void QuestGoalData::Add(int amount) {
    // The sum is taken in a wider type so that it can't overflow an int before the clamp. With 2
    // of 3 done, adding 5 gives 7 and is stored as 3. The inner max keeps the clamp's upper bound
    // from falling below 0 for a negative requirement.
    const long long sum = static_cast<long long>(currentAmount) + amount;
    currentAmount =
        static_cast<int>(std::clamp<long long>(sum, 0, std::max(0, prototype->RequiredAmount())));
}

void QuestGoalData::Restore(int amount, Price savedReward) {
    currentAmount = std::clamp(amount, 0, std::max(0, prototype->RequiredAmount()));
    reward = savedReward;
}

// A quest.

QuestData::QuestData(std::shared_ptr<const Quest> record, std::vector<QuestGoalData> goalList)
    : prototype(std::move(record)), goals(std::move(goalList)) {
    if (!prototype) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'prototype')");
    }
    if (goals.empty()) {
        throw std::invalid_argument("A quest needs at least one goal: " + prototype->Id());
    }
    prototypeId = prototype->Id();
    reward = Price(RewardCurrency(prototype->RewardType()),
                   static_cast<float>(prototype->RewardAmount()), true);
}

void QuestData::Check(std::string_view condition, int amount) {
    // Only this goal counts the amount: what exceeds its requirement is dropped, not carried to
    // the next goal.
    QuestGoalData& goal = Current();
    if (condition.empty() || condition != goal.Condition()) {
        return;
    }
    goal.Add(amount);
    if (!goal.IsReady()) {
        Changed.Raise(*this, goal);
    } else if (static_cast<std::size_t>(currentIndex) + 1 < goals.size()) {
        // Raised before the index moves, so handlers still find the finished goal through
        // Current() and Step().
        GoalCompleted.Raise(*this, goal);
        ++currentIndex;
    } else if (!completed) {
        // Set before the event, so a handler that checks the quest again can't raise the
        // completion twice.
        completed = true;
        QuestCompleted.Raise(*this, goal);
    }
    // Current() is asked again because the index may have moved; goal would still be the finished
    // one.
    Refresh.Raise(*this, Current());
}

void QuestData::Restore(bool isCompleted, int index, Price savedReward) {
    // Tested before any assignment, so a bad index leaves the quest as it was. The negative test
    // comes first because the cast would turn -1 into a huge value.
    if (index < 0 || static_cast<std::size_t>(index) >= goals.size()) {
        throw std::out_of_range("currentIndex " + std::to_string(index) + " names no goal of " +
                                prototypeId);
    }
    completed = isCompleted;
    currentIndex = index;
    reward = savedReward;
}

void QuestData::ResetClassState() {
    // These three are static and outlive every quest; Refresh belongs to each quest and goes with
    // it.
    Changed.Clear();
    GoalCompleted.Clear();
    QuestCompleted.Clear();
}

// The container.

void QuestContainer::Add(std::shared_ptr<QuestData> quest) {
    if (!quest || std::find(quests.begin(), quests.end(), quest) != quests.end()) {
        return;
    }
    quests.push_back(std::move(quest));
}

void QuestContainer::Remove(const QuestData& quest) {
    // Matches by address, so another quest with the same id stays.
    std::erase_if(quests, [&](const auto& held) { return held.get() == &quest; });
}

}  // namespace Quests
