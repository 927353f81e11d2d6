#pragma once

#include "core/price/Price.h"
#include "engine/events/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Quest;
class QuestGoal;
}  // namespace QueloHospitalMobile::Prototype

namespace Quests {

/// One goal of a daily quest: what it counts, how far it got and what it pays (a credit of at
/// least 1 in the currency its record names).
class QuestGoalData {
public:
    /// Throws std::invalid_argument naming "prototype" without a record; a reward type that
    /// names no currency throws the currency lookup's failure.
    explicit QuestGoalData(std::shared_ptr<const QueloHospitalMobile::Prototype::QuestGoal> record);

    [[nodiscard]] const std::string& PrototypeId() const { return prototypeId; }
    [[nodiscard]] const QueloHospitalMobile::Prototype::QuestGoal& Prototype() const {
        return *prototype;
    }
    [[nodiscard]] const std::string& Condition() const;
    [[nodiscard]] int RequiredAmount() const;
    [[nodiscard]] int Amount() const { return currentAmount; }
    /// The amount has reached the requirement (a goal that requires 0 is ready at once).
    [[nodiscard]] bool IsReady() const;
    [[nodiscard]] Price& Reward() { return reward; }
    [[nodiscard]] const Price& Reward() const { return reward; }

    /// Adds to the progress, kept between 0 and the requirement.
    void Add(int amount);
    /// A goal as saved: the amount (kept between 0 and the requirement) and its reward.
    void Restore(int amount, Price savedReward);

private:
    std::string prototypeId;
    std::shared_ptr<const QueloHospitalMobile::Prototype::QuestGoal> prototype;
    int currentAmount = 0;
    Price reward;
};

/// A daily quest: its goals in order, the one it is at, and the reward its completion pays.
/// Quests are shared: the dialog's rows and the progress panel keep the quests they show alive
/// after a daily reset has replaced them.
class QuestData : public std::enable_shared_from_this<QuestData> {
public:
    using QuestDataCallback = Engine::Event<QuestData&, QuestGoalData&>;

    /// The current goal progressed without becoming ready.
    static inline QuestDataCallback Changed;
    /// A goal that is not the quest's last became ready (the quest moves to its next goal).
    static inline QuestDataCallback GoalCompleted;
    /// The quest's last goal became ready.
    static inline QuestDataCallback QuestCompleted;
    /// Raised after every progress of this quest, with the goal it is now at.
    QuestDataCallback Refresh;

    /// Throws std::invalid_argument without a record or without goals; the reward type that
    /// names no currency throws the currency lookup's failure.
    QuestData(std::shared_ptr<const QueloHospitalMobile::Prototype::Quest> record,
              std::vector<QuestGoalData> goals);

    [[nodiscard]] const std::string& PrototypeId() const { return prototypeId; }
    [[nodiscard]] const QueloHospitalMobile::Prototype::Quest& Prototype() const {
        return *prototype;
    }
    [[nodiscard]] bool IsCompleted() const { return completed; }
    /// The index of the current goal.
    [[nodiscard]] int Step() const { return currentIndex; }
    [[nodiscard]] QuestGoalData& Current() { return goals[static_cast<std::size_t>(currentIndex)]; }
    [[nodiscard]] const QuestGoalData& Current() const {
        return goals[static_cast<std::size_t>(currentIndex)];
    }
    [[nodiscard]] QuestGoalData& GetGoal(int index) {
        return goals.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] const std::vector<QuestGoalData>& Goals() const { return goals; }
    [[nodiscard]] Price& Reward() { return reward; }
    [[nodiscard]] const Price& Reward() const { return reward; }

    /// Counts `amount` towards the current goal when its condition is exactly `condition`
    /// (anything else changes nothing and raises nothing): raises `Changed`, or `GoalCompleted`
    /// and moves to the next goal, or `QuestCompleted` once at the last goal; then `Refresh`.
    void Check(std::string_view condition, int amount);

    /// A quest as saved; `index` must name one of its goals.
    void Restore(bool isCompleted, int index, Price savedReward);

    /// Forgets the class-wide events' handlers (teardown).
    static void ResetClassState();

private:
    std::string prototypeId;
    std::shared_ptr<const QueloHospitalMobile::Prototype::Quest> prototype;
    bool completed = false;
    int currentIndex = 0;
    Price reward;
    std::vector<QuestGoalData> goals;
};

/// The quests in slot order, each at most once.
class QuestContainer {
public:
    void Add(std::shared_ptr<QuestData> quest);
    void Remove(const QuestData& quest);
    void Clear() { quests.clear(); }
    [[nodiscard]] std::size_t Count() const { return quests.size(); }
    [[nodiscard]] const std::vector<std::shared_ptr<QuestData>>& All() const { return quests; }

private:
    std::vector<std::shared_ptr<QuestData>> quests;
};

/// A reward type of the quest tables: the name of a currency, matched exactly. Throws the
/// currency lookup's failure for anything else.
[[nodiscard]] Currencies RewardCurrency(std::string_view rewardType);

}  // namespace Quests
