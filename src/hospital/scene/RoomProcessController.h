#pragma once

#include "engine/core/Component.h"
#include "engine/events/Connection.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <vector>

namespace Orvane::Modules::Processes {
class Process;
}

namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::Hospital {

class HospitalRoom;

/// A room's process refresher. Outside the tutorial nothing ticks the processes every frame, so
/// each room wakes up now and then, ticks its room's processes and chooses its next wake-up:
/// about a second after the next end it can foresee, at the latest after 360 seconds. A
/// character of the room arriving, collecting an activity pin or taking a medicine, and the
/// application regaining focus, wake it at once. The waits run in real time.
class RoomProcessController final : public Engine::Component {
public:
    /// The longest wait, in seconds.
    static constexpr float ProcessRefreshCooldown = 360.0f;

    /// Remembers the room, listens to its characters and refreshes now.
    void Setup(HospitalRoom& value);
    [[nodiscard]] HospitalRoom* Room() const { return room; }

    /// Refreshes the room now and, when another wait is to follow, begins it.
    void StartRefreshRoutine();
    /// Stops the waits and begins one that ends on the next frame.
    void Restart();
    void RestartRefreshRoutine();
    void StopRefreshRoutine();

    /// The wake-up delay for a process with that many seconds left: whole seconds (halves to
    /// even), beyond 360 taken modulo 360, and -1 giving 0.
    [[nodiscard]] static float GetRefreshDelay(float remainingSeconds);
    /// The wait that follows a refresh that foresaw `delay` (-1: nothing foreseen).
    [[nodiscard]] static float WaitFor(float delay);

    [[nodiscard]] float RemainingDelay() const { return remainingDelayUntilRefresh; }
    [[nodiscard]] bool Restarts() const { return restart; }
    /// The wait begun last, in seconds; negative while none runs.
    [[nodiscard]] float CurrentWait() const { return currentWait; }

private:
    Engine::Routine Wait(float seconds);
    void BeginWait();
    void RefreshProcess(Orvane::Modules::Processes::Process* process);
    void RefreshOccupants(bool patients);
    void RefreshTreatment();
    void RefreshProductions(int roomIdentifier);
    void ListenToPatients();

    HospitalRoom* room = nullptr;
    Engine::RoutineHandle waiting;
    std::vector<Engine::Connection> patientConnections;
    // The pharmacy's stacks in production, asked again at every refresh without allocating.
    std::vector<std::shared_ptr<Medicine::MedicineData>> productions;
    float remainingDelayUntilRefresh = -1.0f;
    float currentWait = -1.0f;
    bool restart = false;
    bool refreshing = false;
};

}  // namespace QueloHospitalMobile::Hospital
