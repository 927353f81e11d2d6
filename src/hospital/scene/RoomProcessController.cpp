/*
 * Keeps a room's processes moving by refreshing them and then sleeping until the next moment worth
 * a look. A refresh picks its work by the kind of room and leaves two results: the delay it
 * foresaw and whether another wait should follow. The wait turns that delay into seconds, sleeps,
 * and calls the refresh again, which closes the loop. Events cut the sleep short by replacing it
 * with a wait of one frame. Setup must come first, since a refresh without a room returns at once.
 */
#include "hospital/scene/RoomProcessController.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/player/GameUtility.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/ProcessTime.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/HospitalRoom.h"

#include <cmath>
#include <memory>

namespace QueloHospitalMobile::Hospital {

namespace {

using Orvane::Modules::Processes::Process;

/// The record's current process, or else its first process of kind T with an id.
template <class T>
Process* CurrentOr(const NonPlayerCharacter::NPCData& record) {
    // A current process is returned whatever its type; T filters only the fallback search. Callers
    // therefore still have to cast the result.
    if (Process* current = record.Processor().Current()) {
        return current;
    }
    for (const auto& process : record.Processor()) {
        if (process != nullptr && process->Id() != 0 &&
            dynamic_cast<T*>(process.get()) != nullptr) {
            return process.get();
        }
    }
    return nullptr;
}

}  // namespace

float RoomProcessController::GetRefreshDelay(float remainingSeconds) {
    // With 800 seconds left the result is 800 mod 360 = 80, so the long waits that follow end in
    // step with the process. Exactly 360 stays 360, while 720 gives 0.
    const float rounded = static_cast<float>(GameUtility::RoundHalfToEven(remainingSeconds));
    if (rounded == -1.0f) {
        return 0.0f;
    }
    return rounded > ProcessRefreshCooldown ? std::fmod(rounded, ProcessRefreshCooldown) : rounded;
}

// A delay of 80 waits 81 seconds, the extra second letting the end pass before the refresh looks.
// Both 360 and -1 give the full 360, and 0 stays 0, which means the next frame.
float RoomProcessController::WaitFor(float delay) {
    if (delay == 0.0f) {
        return 0.0f;
    }
    if (delay != -1.0f && delay < ProcessRefreshCooldown) {
        return delay + 1.0f;
    }
    return ProcessRefreshCooldown;
}

void RoomProcessController::Setup(HospitalRoom& value) {
    room = &value;
    // These events are raised for characters of the whole hospital, so the handler first checks
    // that the character belongs to this room's holder.
    const auto restartFor = [this](NonPlayerCharacter::NPC& character) {
        const auto* holder = room != nullptr ? room->Holder() : nullptr;
        if (holder != nullptr && character.Data() && holder->Contains(*character.Data())) {
            Restart();
        }
    };
    Listen(NonPlayerCharacter::NPC::ArrivedRoom, restartFor);
    Listen(NonPlayerCharacter::NPC::ActivityCollected, restartFor);
    Listen(Engine::Application::FocusChanged(), [this](bool focused) {
        if (focused) {
            Restart();
        }
    });
    if (room->Data() && room->Data()->IsPharmacy()) {
        // A production queued or started outside the refresh (the pharmacy's dialog, a skip)
        // is foreseen at once, not at the next longest wait.
        Listen(Medicine::Medicines::Instance().HasChanged, [this] {
            // Ticking productions can itself report a change. The flag keeps the room's own
            // refresh from restarting itself halfway through.
            if (!refreshing) {
                Restart();
            }
        });
    }
    // Set before the first refresh, so that a wait follows even when no process is found to set
    // it.
    restart = true;
    StartRefreshRoutine();
}

// Cancels the wait only; the foreseen delay and the restart flag keep their values.
void RoomProcessController::StopRefreshRoutine() {
    if (waiting) {
        StopRoutine(waiting);
        waiting = {};
    }
    currentWait = -1.0f;
}

// The refresh happens on the next frame, not inside the caller. Several calls in one frame leave a
// single wait, because each one stops the wait before it.
void RoomProcessController::Restart() {
    StopRefreshRoutine();
    restart = true;
    remainingDelayUntilRefresh = 0.0f;
    BeginWait();
}

// Unlike Restart, this refreshes before returning, and a wait follows only if the restart flag is
// set afterwards.
void RoomProcessController::RestartRefreshRoutine() {
    StopRefreshRoutine();
    StartRefreshRoutine();
}

void RoomProcessController::BeginWait() {
    // On an inactive object no wait begins, so the loop rests until something calls in again.
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    currentWait = WaitFor(remainingDelayUntilRefresh);
    waiting = StartRoutine(Wait(currentWait));
}

Engine::Routine RoomProcessController::Wait(float seconds) {
    if (seconds <= 0.0f) {
        co_await Engine::WaitForNextFrame{};
    } else {
        co_await Engine::WaitForSecondsRealtime{seconds};
    }
    // The handle is cleared before the refresh for two reasons: the refresh may store the handle
    // of a new wait, which a later clearing would lose, and a restart during it must not stop the
    // routine that is running.
    waiting = {};
    currentWait = -1.0f;
    StartRefreshRoutine();
}

void RoomProcessController::StartRefreshRoutine() {
    if (room == nullptr || !room->Data()) {
        return;
    }
    // Starting from "nothing foreseen" means a branch that finds no process falls back to the
    // longest wait.
    remainingDelayUntilRefresh = -1.0f;
    const auto& record = *room->Data();
    // Returning here also skips the next wait: a lobby or an empty room sleeps until an event
    // restarts it.
    if (record.IsLobby() || record.IsEmpty()) {
        return;
    }
    ListenToPatients();
    if (record.IsPharmacy()) {
        refreshing = true;
        RefreshProductions(record.Identifier());
        refreshing = false;
    } else if (record.IsObservation()) {
        RefreshOccupants(true);
    } else if (record.IsBreak()) {
        RefreshOccupants(false);
    } else if (record.IsSpecialTreatment()) {
        if (record.IsResting()) {
            // A resting room is timed by its rest end instead of a process: 100 seconds left lead
            // to a wait of 101, and 900 are capped to 360.
            const float left = Orvane::Modules::Processes::SecondsBetween(
                Orvane::Modules::Processes::GameTime::Now(), record.RestEndTime());
            remainingDelayUntilRefresh = std::min(left, ProcessRefreshCooldown);
        } else {
            RefreshTreatment();
        }
    } else if (record.IsTreatment() || record.IsIntensiveCareUnit()) {
        RefreshTreatment();
    }
    // The flag may still hold the value of an earlier refresh. Once a refreshed process was not
    // running it is false, and the loop stops until Restart sets it again.
    if (restart) {
        BeginWait();
    }
}

void RoomProcessController::RefreshProcess(Process* process) {
    if (process == nullptr) {
        return;
    }
    try {
        // State and remaining time are read before Refresh, which may end the process. A process
        // that ends right here thus still gets one more wait, and the refresh after it sees the
        // new state.
        const bool running = process->IsRunning();
        if (running) {
            remainingDelayUntilRefresh = GetRefreshDelay(process->Remaining());
        }
        restart = running;
        process->Refresh();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("RoomProcessController cought exception(") + e.what() +
                             ").");
    }
}

void RoomProcessController::RefreshOccupants(bool patients) {
    for (const auto& occupant : room->Data()->Holder().AllNPCs()) {
        if (!occupant) {
            continue;
        }
        const bool isPatient =
            std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(occupant) != nullptr;
        const bool isDoctor =
            std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(occupant) != nullptr;
        if ((patients && !isPatient) || (!patients && !isDoctor)) {
            continue;
        }
        Process* process = patients ? CurrentOr<Processes::Observation>(*occupant)
                                    : CurrentOr<Processes::Recovery>(*occupant);
        // The current process can be of another kind, so its type is checked before it is
        // refreshed.
        const bool wanted = process != nullptr &&
                            (patients ? dynamic_cast<Processes::Observation*>(process) != nullptr
                                      : dynamic_cast<Processes::Recovery*>(process) != nullptr);
        if (!wanted) {
            return;  // the delay and the restart stay as the occupants before set them
        }
        RefreshProcess(process);
    }
    remainingDelayUntilRefresh = -1.0f;
}

// Only the first patient counts. If the process found is no treatment, nothing is refreshed and
// the delay stays at -1.
void RoomProcessController::RefreshTreatment() {
    for (const auto& occupant : room->Data()->Holder().AllNPCs()) {
        if (std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(occupant) == nullptr) {
            continue;
        }
        Process* process = CurrentOr<Processes::Treatment>(*occupant);
        if (dynamic_cast<Processes::Treatment*>(process) != nullptr) {
            RefreshProcess(process);
        }
        return;
    }
}

void RoomProcessController::RefreshProductions(int roomIdentifier) {
    // The open productions are ticked first, and the next end is foreseen among those open
    // afterwards: one that a tick just started (the next of a back-to-back queue) counts.
    auto& medicines = Medicine::Medicines::Instance();
    // One moment serves every tick and every remaining time, so the productions are compared on
    // the same clock.
    const auto now = Orvane::Modules::Processes::GameTime::Now();
    medicines.GetInProductionByRoom(roomIdentifier, productions);
    for (const auto& stack : productions) {
        const auto& production = stack->Current();
        if (production && production->IsOpenEnd()) {
            // Caught per production, so one that throws does not keep the others from being
            // ticked.
            try {
                production->Tick(now);
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("RoomProcessController cought exception(") +
                                     e.what() + ").");
            }
        }
    }
    medicines.GetInProductionByRoom(roomIdentifier, productions);
    float chosen = -1.0f;
    for (const auto& stack : productions) {
        const auto& production = stack->Current();
        if (production && production->IsOpenEnd()) {
            const float delay = GetRefreshDelay(production->Remaining(now));
            // The smallest delay wins. Productions with 500 and 200 seconds left give 140 and 200,
            // so 140 is chosen and the room waits 141 seconds.
            if (chosen < 0.0f || delay < chosen) {
                chosen = delay;
            }
        }
    }
    // Emptying the list releases the shared stacks between refreshes, while the vector keeps its
    // capacity.
    productions.clear();
    remainingDelayUntilRefresh = chosen;
}

void RoomProcessController::ListenToPatients() {
    // A medicine shortens a running treatment: its end moves, so the wake-up follows it.
    patientConnections.clear();
    for (const auto& occupant : room->Data()->Holder().AllNPCs()) {
        if (auto patient = std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(occupant)) {
            patientConnections.push_back(
                patient->ConsumedMedicine.Add([this](NonPlayerCharacter::NPCData&) { Restart(); }));
        }
    }
}

}  // namespace QueloHospitalMobile::Hospital
