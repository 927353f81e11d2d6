/*
 * Relays the events of single processes to one shared event and keeps the list of live processes.
 * Add attaches the relays and lists the process; from then on its events reach the subscribers
 * through Invoke. Remove only empties the process's slot, and Compact closes such gaps later. All
 * of it works on one static State, in which each listed process's liveSlot must match its index.
 */
#include "hospital/processes/ProcessMediator.h"

#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Treatment.h"

#include <algorithm>

namespace QueloHospitalMobile::Processes {

const std::string ProcessMediator::StartProcess = "StartProcess";
const std::string ProcessMediator::EndProcess = "EndProcess";
const std::string ProcessMediator::CollectActivity = "CollectActivity";
const std::string ProcessMediator::CollectProcess = "CollectProcess";
const std::string ProcessMediator::CanCollectActivity = "CanCollectActivity";
const std::string ProcessMediator::CanUseMedicine = "CanUseMedicine";

struct ProcessMediator::State {
    ProcessMediatorEvent registerdEvent;
    std::vector<std::pair<const void*, Engine::Connection>> subscribers;
    // Ended processes leave holes that are closed later, so an ending costs no erase and the
    // order of registration stays.
    std::vector<std::shared_ptr<Process>> processes;
    // The number of null slots in processes; Remove raises it, and Compact and Reset set it back
    // to zero.
    std::size_t holes = 0;
};

ProcessMediator::State& ProcessMediator::Data() {
    static State state;
    return state;
}

namespace {
// A game torn down leaves no live process and no listener behind.
const Engine::JoinReset joined([] { ProcessMediator::Reset(); });
}  // namespace

void ProcessMediator::AddRegisterdEvent(const void* subscriber, Handler handler) {
    // Removing first keeps one entry per subscriber pointer, so a second handler replaces the
    // first.
    RemoveRegisterdEvent(subscriber);
    State& s = Data();
    s.subscribers.emplace_back(subscriber, s.registerdEvent.Add(std::move(handler)));
}

void ProcessMediator::RemoveRegisterdEvent(const void* subscriber) {
    auto& subscribers = Data().subscribers;
    std::erase_if(subscribers,
                  [subscriber](const auto& entry) { return entry.first == subscriber; });
}

// The relays pass a temporary Sender, so a handler that needs it after the call must copy it.
void ProcessMediator::Invoke(const Sender& sender, const std::string& command) {
    State& s = Data();
    if (!s.registerdEvent.Empty()) {
        s.registerdEvent.Raise(sender, command);
    }
}

// The lambdas capture a bare pointer because the process holds these events itself; a shared_ptr
// captured there would keep the process alive for good.
void ProcessMediator::Relay(Process& process) {
    if (process.relayed) {
        return;
    }
    process.relayed = true;
    Process* p = &process;
    process.relays.push_back(
        process.Started.Add([p](Process&) { Invoke(Sender{p}, StartProcess); }));
    process.relays.push_back(process.Ended.Add([p](Process&) { Invoke(Sender{p}, EndProcess); }));
}

// Unlike the Process overload, this one and the two below check no flag: a second call would raise
// each command twice.
void ProcessMediator::Relay(ActivityProcess& process) {
    Process* p = &process;
    process.relays.push_back(
        process.ActivityEnded.Add([p](Process&) { Invoke(Sender{p}, CanCollectActivity); }));
    process.relays.push_back(
        process.ActivityCollected.Add([p](Process&) { Invoke(Sender{p}, CollectActivity); }));
}

void ProcessMediator::Relay(Treatment& treatment) {
    Process* p = &treatment;
    treatment.relays.push_back(
        treatment.MedicineCooldownOver.Add([p](Process&) { Invoke(Sender{p}, CanUseMedicine); }));
}

void ProcessMediator::Relay(ICollectable& collectable, Process& process) {
    Process* p = &process;
    process.relays.push_back(
        collectable.Collected.Add([p](ICollectable&) { Invoke(Sender{p}, CollectProcess); }));
}

// The flag covers the whole set: once Relay(Process&) has run, for instance from a constructor,
// nothing is added here, so the other kinds must have attached their own relays by then.
void ProcessMediator::RelayAll(Process& process) {
    if (process.relayed) {
        return;
    }
    Relay(process);
    if (auto* treatment = dynamic_cast<Treatment*>(&process)) {
        Relay(*treatment);
    }
    if (auto* activity = dynamic_cast<ActivityProcess*>(&process)) {
        Relay(*activity);
    }
    if (auto* collectable = dynamic_cast<ICollectable*>(&process)) {
        Relay(*collectable, process);
    }
}

void ProcessMediator::Add(const std::shared_ptr<Process>& process) {
    if (!process || process->Id() == 0 || process->IsLive()) {
        return;
    }
    RelayAll(*process);
    // One read back already ended keeps its relays (its collection is still reported) but is
    // not live: nothing would ever take it off the list again.
    if (process->HasEnded()) {
        return;
    }
    State& s = Data();
    // Compacts only when more than half the slots are empty: 3 holes in 5 slots (6 > 5) do it and
    // the new process gets slot 2, while 2 in 4 (4 > 4 is false) do not and it gets slot 4.
    if (s.holes * 2 > s.processes.size()) {
        Compact();
    }
    process->liveSlot = s.processes.size();
    s.processes.push_back(process);
}

void ProcessMediator::Remove(Process& process) {
    if (!process.IsLive()) {
        return;
    }
    State& s = Data();
    const std::size_t slot = process.liveSlot;
    process.liveSlot = Process::kNotLive;
    if (slot < s.processes.size() && s.processes[slot].get() == &process) {
        ++s.holes;
        // The caller keeps the process alive while it finishes what it is doing.
        s.processes[slot].reset();
    }
}

void ProcessMediator::Compact() {
    State& s = Data();
    if (s.holes == 0) {
        return;
    }
    std::erase_if(s.processes, [](const std::shared_ptr<Process>& p) { return !p; });
    for (std::size_t i = 0; i < s.processes.size(); ++i) {
        // Closing gaps shifts the later processes: with slot 1 of three empty, the last moves from
        // 2 to 1. With its old number, Remove would miss it and leave it listed.
        s.processes[i]->liveSlot = i;
    }
    s.holes = 0;
}

// Compacting first means the list holds no nulls when returned. It is the live vector itself, so a
// caller that may add or end processes while walking it should copy it, as RefreshAll does.
const std::vector<std::shared_ptr<ProcessMediator::Process>>& ProcessMediator::All() {
    Compact();
    return Data().processes;
}

void ProcessMediator::RefreshAll() {
    // A refresh that ends a process takes it off the list during the walk; the copy goes on.
    const std::vector<std::shared_ptr<Process>> copy = All();
    const Engine::UtcTime now = Orvane::Modules::Processes::GameTime::Now();
    for (const auto& process : copy) {
        // An earlier refresh in this walk may have ended this process; the copy still owns it, so
        // the check is valid. Processes added meanwhile wait for the next call.
        if (process->IsLive()) {
            process->Refresh(now);
        } else {
            Engine::Log::Warning("[ProcessMediator.RefreshAll caught non active member.]");
        }
    }
}

// Processes owned elsewhere outlive this, so their slots are marked not live and Add can list them
// again. Their relays and relayed flag stay, which keeps a second Add from doubling the commands.
void ProcessMediator::Reset() {
    State& s = Data();
    for (const auto& process : s.processes) {
        if (process) {
            process->liveSlot = Process::kNotLive;
        }
    }
    s.processes.clear();
    s.holes = 0;
    s.subscribers.clear();
}

}  // namespace QueloHospitalMobile::Processes
