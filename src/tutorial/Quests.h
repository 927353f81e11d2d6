#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "engine/events/Event.h"

#include <string>

namespace Engine {
class JoinReset;
}

namespace Quests {

/// The three daily quests, saved under "QuestInformation". For now the saved text is kept as
/// it is, so a save from a later version is not lost.
class QuestController final : public QueloHospitalMobile::Core::ILoadable,
                              public QueloHospitalMobile::Core::ISaveable {
public:
    static QuestController& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    void Load() override;
    [[nodiscard]] bool IsSaved() const override { return isSaved; }
    void Save() override;

private:
    std::string record;
    bool isLoaded = false;
    bool isSaved = true;
};

class QuestGoalData;

/// A daily quest. For now what the quest rows show of it and the class-wide events the interface
/// listens to; nothing raises them until the quests themselves are built.
class QuestData {
public:
    /// The quest's record: its id.
    struct Record {
        std::string Id;
    };
    Record Prototype;
    bool IsCompleted = false;
    /// The goal the quest is at.
    int Step = 0;

    using QuestEvent = Engine::Event<QuestData&, QuestGoalData&>;
    /// A goal that is not the quest's last became ready (the quest moves to its next goal).
    static inline QuestEvent GoalCompleted;
    /// The quest's last goal became ready.
    static inline QuestEvent QuestCompleted;
};

/// A goal of a daily quest: what its record says of its condition and reward.
class QuestGoalData {
public:
    struct Record {
        std::string condition;
        /// The name of a currency.
        std::string rewardType;
        int rewardAmount = 0;
    };
    Record Prototype;
};

/// Relays game events into quest progress.
class QuestMediator {
public:
    QuestMediator() = delete;
    static void Tick(float time) { (void)time; }
    static void InitializeEventListening() { listening = true; }

private:
    static inline bool listening = false;
    /// Puts the class-wide state back when the game is torn down.
    static const Engine::JoinReset joinedResetList;
};

}  // namespace Quests
