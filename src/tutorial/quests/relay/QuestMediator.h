#pragma once

#include <string_view>

namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace Quests {

/// Turns the game's events into quest progress (treatments, observations, rests and trainings
/// collected, doctors hired, medicines produced and used, rooms paid for, activity pins
/// collected) and checks once a second whether the local day has changed, replacing the quests
/// when it has. It holds no quest state: everything goes through `QuestController::Check`.
class QuestMediator {
public:
    QuestMediator() = delete;

    /// Subscribes once to the game's events; a second call does nothing.
    static void InitializeEventListening();
    [[nodiscard]] static bool IsListening();
    /// Counts one of `condition`.
    static void FireEvent(std::string_view condition);
    /// Counts the stack's amount of `condition`.
    static void FireEvent(std::string_view condition,
                          const QueloHospitalMobile::Medicine::MedicineData& medicine);
    /// The day check: gathers `time`; at each whole second gathered (and at once for a negative
    /// time) replaces the quests when their day has come.
    static void Tick(float time);
};

}  // namespace Quests
