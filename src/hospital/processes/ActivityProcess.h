#pragma once

#include "hospital/processes/FrameCountdown.h"
#include "hospital/processes/Process.h"
#include "world_view/types/PinTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace QueloHospitalMobile::Processes {

/// The standard time an activity pin takes off a process: the constant "ActivityPinDeduction".
class ActivityData {
public:
    ActivityData() = delete;
    [[nodiscard]] static float ReductionTime();
};

/// A timed process that activity pins shorten: between two pins runs the activity cooldown,
/// and each collected pin takes time off by its kind. Observations, treatments and recoveries
/// are activity processes.
class ActivityProcess : public Orvane::Modules::Processes::Process {
public:
    using Process = Orvane::Modules::Processes::Process;
    using ProcessEvent = Orvane::Modules::Processes::ProcessEvent;

    /// The countdown to the next pin, in game-frame time.
    class ActivityCooldown final : public FrameCountdown {};

    ProcessEvent ActivityStarted;  // declared; nothing raises it
    /// The cooldown is over: a pin may be shown.
    ProcessEvent ActivityEnded;
    /// A pin was collected and the process shortened.
    ProcessEvent ActivityCollected;

    /// Whether the time booster is in force; commerce answers it (none: no booster).
    static inline std::function<bool()> TimeBoostActive;

    /// One cooldown in seconds: the constant "ActivityPinCooldown" once the main tutorial has
    /// been played, 10 before (and when the constant cannot be read).
    [[nodiscard]] static float ActivityPinCooldown();
    [[nodiscard]] float RemainingActivityCooldown() const;
    /// Starts a full cooldown when this process is running; the argument is not used.
    void StartActivityCooldown(Process& process);
    /// Collects one pin of that kind: video, bonus and power pins take their own time off,
    /// any other kind the standard time (raised by an active time booster).
    void CollectActivity(Hospital::UI::PinTypes collectedType);

    void Start() override;
    void ReduceTime(float seconds) override;

    virtual void OnBeforeSerialize() {}
    /// Registers with the mediator, installs the listeners, starts a full cooldown when running
    /// and ticks an open process, so one whose end passed while the game was away ends now.
    virtual void OnAfterDeserialize();
    void AfterLoad() override;

    void FireActivityStarted() { ActivityStarted.Raise(*this); }
    void FireActivityEnded() { ActivityEnded.Raise(*this); }
    void FireActivityCollected() { ActivityCollected.Raise(*this); }

    [[nodiscard]] const ActivityCooldown* Cooldown() const { return activityCooldown.get(); }

    /// It was read open with its end passed (the game was closed then) and ended as it was read,
    /// before anyone could hear that end. Not saved: read again, it is an ended process.
    [[nodiscard]] bool EndedWhileAway() const { return endedWhileAway; }

protected:
    ActivityProcess() = default;
    /// Starts the process at once; `autoStart` is not consulted.
    ActivityProcess(int duration, bool autoStart);

private:
    void Listen();

    std::unique_ptr<ActivityCooldown> activityCooldown;
    bool isListening = false;
    bool endedWhileAway = false;
    std::vector<Engine::Connection> ownListeners;
};

}  // namespace QueloHospitalMobile::Processes
