/*
 * Runs a timed activity that starts on construction and whose end moves closer each time it is
 * collected while running. Collecting works out a deduction, shortens the process, counts the
 * collection and restarts the cooldown if the process still runs. The cooldown running out fires
 * the activity-ended notice, and the end of the process stops the cooldown. After loading,
 * `AfterLoad` hooks the process up again and lets an end that has passed take effect.
 */
#include "hospital/processes/ActivityProcess.h"

#include "core/prototypes/Constants.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/SaveTrigger.h"
#include "tutorial/Controller.h"

#include <exception>

namespace QueloHospitalMobile::Processes {

namespace {
// What this file keeps for the whole run goes back to its start when the game is torn down.
const Engine::JoinReset joined([] { ActivityProcess::TimeBoostActive = nullptr; });
}  // namespace

namespace {

const std::string kCollectedTrigger = "ActivityCollected";

float Constant(std::string_view name) {
    return Prototype::Constants::Instance().Get(name);
}

}  // namespace

float ActivityData::ReductionTime() {
    return Constant("ActivityPinDeduction");
}

ActivityProcess::ActivityProcess(int duration, bool autoStart) : Process(duration) {
    (void)autoStart;
    // This first start comes before the cooldown and the own listeners exist: its `Started`
    // reaches only the save trigger and the mediator.
    Start();
    ProcessMediator::Relay(*this);
    // Must exist before `Listen`, which subscribes to its `Over` event without a null test.
    activityCooldown = std::make_unique<ActivityCooldown>();
    Listen();
    ownListeners.push_back(ActivityCollected.Add(
        [](Process&) { Orvane::Modules::Processes::SaveTrigger::Request(kCollectedTrigger); }));
}

// Falls back to 10 when the constant cannot be read, so a cooldown can still be started.
float ActivityProcess::ActivityPinCooldown() {
    if (!Tutorial::Controller::Instance().HasPlayed(Tutorial::Tutorials::Main)) {
        return 10.0f;
    }
    try {
        return Constant("ActivityPinCooldown");
    } catch (const std::exception&) {
        return 10.0f;
    }
}

float ActivityProcess::RemainingActivityCooldown() const {
    return activityCooldown ? activityCooldown->RemainingTime() : 0.0f;
}

// Starts nothing once the process has stopped running, for example when a collection has just used
// up the remaining time.
void ActivityProcess::StartActivityCooldown(Process& process) {
    (void)process;
    if (activityCooldown && IsRunning()) {
        activityCooldown->Start(ActivityPinCooldown());
    }
}

void ActivityProcess::Listen() {
    // Both the constructor and `OnAfterDeserialize` come here; without this guard each handler
    // could be added twice and run twice per event.
    if (isListening) {
        return;
    }
    isListening = true;
    ownListeners.push_back(Started.Add([this](Process& p) { StartActivityCooldown(p); }));
    ownListeners.push_back(activityCooldown->Over.Add([this] { FireActivityEnded(); }));
    ownListeners.push_back(Ended.Add([this](Process&) { activityCooldown->Stop(); }));
}

// Sets the times only on the first start. A later call keeps them but raises `Started` again,
// which restarts the cooldown of a running process.
void ActivityProcess::Start() {
    if (!IsRunning() && !hasStarted) {
        const Engine::UtcTime now = Orvane::Modules::Processes::GameTime::Now();
        SetStartTime(now);
        SetEndTime(Orvane::Modules::Processes::AddSeconds(now, duration));
        hasStarted = true;
        hasEnded = false;
        MarkChanged();
    }
    Started.Raise(*this);
}

void ActivityProcess::ReduceTime(float seconds) {
    const Engine::UtcTime now = Orvane::Modules::Processes::GameTime::Now();
    if (IsRunning(now)) {
        const Engine::UtcTime wanted =
            Orvane::Modules::Processes::AddSeconds(EndTime(), -static_cast<double>(seconds));
        // With 30 seconds left, a reduction of 20 leaves 10 and one of 30 ends exactly now; both
        // raise `TimeReduced`. A reduction of 45 would put the end in the past, so it is set to
        // now, without that event.
        if (now <= wanted) {
            SetEndTime(wanted);
            TimeReduced.Raise(*this, seconds);
        } else {
            SetEndTime(now);
        }
    }
    Refresh(now);
}

void ActivityProcess::CollectActivity(Hospital::UI::PinTypes collectedType) {
    using Hospital::UI::PinTypes;
    // Worked out before anything changes, so an exception from a constant leaves the end time,
    // count and cooldown as they were.
    float deduction = ActivityData::ReductionTime();
    switch (collectedType) {
        case PinTypes::Video:
            deduction = Constant("VideoPinValue");
            break;
        case PinTypes::Bonus:
            deduction = Constant("ChiefDoctorPinImpact");
            break;
        case PinTypes::Power:
            // A share of the full duration, not of the time left: 600 seconds with an impact of
            // 0.25 takes off 150.
            deduction = static_cast<float>(duration) * Constant("PowerPinImpact");
            break;
        default:
            // The boost applies only to the types without a case of their own; an unset
            // `TimeBoostActive` means no boost.
            if (TimeBoostActive && TimeBoostActive()) {
                deduction *= Constant("TimeBoostImpact");
            }
            break;
    }
    ReduceTime(deduction);
    if (auto* store = SaveHandler::Module()) {
        store->Set<int>("CollectActivity", store->Get<int>("CollectActivity", 0) + 1);
    }
    // Comes after `ReduceTime`, so the cooldown follows the new end.
    StartActivityCooldown(*this);
    FireActivityCollected();
}

void ActivityProcess::OnAfterDeserialize() {
    // The process must already be held by a `shared_ptr`; otherwise `lock()` yields null.
    ProcessMediator::Add(weak_from_this().lock());
    if (!activityCooldown) {
        activityCooldown = std::make_unique<ActivityCooldown>();
    }
    Listen();
    // Open, not only running: a process whose end passed while the game was away ends here.
    const bool wasOpen = IsOpenEnd();
    // The cooldown begins again at full length; its earlier remainder is not resumed.
    StartActivityCooldown(*this);
    // `wasOpen` was taken before the tick, so a process that had already ended when it was saved
    // is not marked as ended while away.
    if (wasOpen) {
        Tick();
        endedWhileAway = HasEnded();
    }
}

void ActivityProcess::AfterLoad() {
    Process::AfterLoad();
    OnAfterDeserialize();
}

}  // namespace QueloHospitalMobile::Processes
