#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "hospital/processes/Process.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Processes {

class ActivityProcess;
class ICollectable;
class Treatment;

/// Knows every live process and turns what happens to it into named commands on one event, so
/// the tutorial can follow starts, ends, pins and collections without knowing any process.
///
/// The live list shares ownership of its processes: a process whose owner is gone stays valid
/// until it ends. The relays belong to the processes, so an ended process collected later
/// still reports it.
class ProcessMediator {
public:
    using Process = Orvane::Modules::Processes::Process;
    /// Who a command is about: a process, or a room whose build finished.
    using Sender = std::variant<Process*, Hospital::HospitalRoom*>;
    using ProcessMediatorEvent = Engine::Event<const Sender&, const std::string&>;
    using Handler = std::function<void(const Sender&, const std::string&)>;

    /// The command texts, the names of the tutorial's interactions of the same name.
    static const std::string StartProcess;
    static const std::string EndProcess;
    static const std::string CollectActivity;
    static const std::string CollectProcess;
    static const std::string CanCollectActivity;
    static const std::string CanUseMedicine;

    /// A command and its process, for those who pass both on together.
    struct ProcessEventArgs {
        ProcessEventArgs(std::string event, Process* process)
            : Event(std::move(event)), process(process) {}
        std::string Event;
        Process* process;
    };

    ProcessMediator() = delete;

    /// Subscribes `handler` for `subscriber`; a subscriber that adds again replaces its first
    /// handler, so it is called once per command.
    static void AddRegisterdEvent(const void* subscriber, Handler handler);
    static void RemoveRegisterdEvent(const void* subscriber);
    /// Raises the command when anybody listens.
    static void Invoke(const Sender& sender, const std::string& command);

    /// Registers a process: relays its events as commands (once) and lists it as live. Nothing
    /// for id 0 or a process already listed; an ended one is relayed but not listed.
    static void Add(const std::shared_ptr<Process>& process);
    /// Takes a process off the live list; its relays stay.
    static void Remove(Process& process);
    /// The live processes, in the order they were registered.
    [[nodiscard]] static const std::vector<std::shared_ptr<Process>>& All();
    /// Refreshes every live process (tick, then `Refreshed`), the clock read once.
    static void RefreshAll();

    // The relays of each kind, attached by the kinds' constructors as their events come to
    // exist, and all at once by `Add` after loading.
    static void Relay(Process& process);
    static void Relay(ActivityProcess& process);
    static void Relay(Treatment& treatment);
    static void Relay(ICollectable& collectable, Process& process);

    /// Forgets the live list and the handlers (a new game, or a test).
    static void Reset();

private:
    struct State;
    static State& Data();
    static void Compact();
    static void RelayAll(Process& process);
};

}  // namespace QueloHospitalMobile::Processes
