/*
 * Keeps a widget's list of attached processes, each entry holding an address for comparison, a
 * weak pointer for liveness and the connections made for it. AttachTo adds the entry and then
 * calls ListenTo, during which the widget may pass connections to Keep; DetachFrom calls ListenTo
 * again and then drops the entry with its connections. OnDestroy detaches from whatever is still
 * alive.
 */
#include "ui/base/ProcessListenerUserInterface.h"

#include "hospital/processes/Process.h"

#include <algorithm>
#include <stdexcept>

namespace QueloHospitalMobile::UI {

ProcessListenerUserInterface::~ProcessListenerUserInterface() = default;

bool ProcessListenerUserInterface::IsAttachedTo(const Process& process) const {
    return std::any_of(processes.begin(), processes.end(),
                       [&](const Attached& a) { return a.identity == &process; });
}

void ProcessListenerUserInterface::AttachTo(Process& process) {
    if (IsAttachedTo(process)) {
        return;
    }
    // Added before ListenTo runs, because Keep looks the entry up and throws when it finds none.
    processes.push_back(Attached{&process, process.weak_from_this(), {}});
    try {
        ListenTo(process, true);
    } catch (...) {
        std::erase_if(processes, [&](const Attached& a) { return a.identity == &process; });
        throw;
    }
}

void ProcessListenerUserInterface::DetachFrom(Process& process) {
    if (!IsAttachedTo(process)) {
        return;
    }
    // Removed from the list after the call, even when it throws, so the widget never stays
    // attached to a process it tried to leave.
    struct Drop {
        std::vector<Attached>& list;
        const Process* target;
        ~Drop() {
            std::erase_if(list, [&](const Attached& a) { return a.identity == target; });
        }
    } drop{processes, &process};
    // The entry and its connections still exist during this call; `drop` erases them on leaving
    // the scope.
    ListenTo(process, false);
}

std::vector<ProcessListenerUserInterface::Process*> ProcessListenerUserInterface::GetProcesses()
    const {
    std::vector<Process*> out;
    out.reserve(processes.size());
    for (const Attached& a : processes) {
        // The lock lasts for one step only, so the returned pointers do not keep their processes
        // alive.
        if (auto locked = a.alive.lock()) {
            out.push_back(locked.get());
        }
    }
    return out;
}

void ProcessListenerUserInterface::Keep(const Process& process, Engine::Connection connection) {
    for (Attached& a : processes) {
        if (a.identity == &process) {
            a.connections.push_back(std::move(connection));
            return;
        }
    }
    throw std::logic_error(Name() + ": a connection kept for a process it is not attached to");
}

void ProcessListenerUserInterface::OnDestroy() {
    StopAllRoutines();
    // A copy: detaching changes the list. A process already gone is skipped.
    std::vector<std::shared_ptr<Process>> alive;
    alive.reserve(processes.size());
    for (const Attached& a : processes) {
        if (auto locked = a.alive.lock()) {
            // Holding shared pointers keeps each process alive until its ListenTo call has
            // finished.
            alive.push_back(std::move(locked));
        }
    }
    for (const auto& process : alive) {
        DetachFrom(*process);
    }
    // Drops the entries of processes that had already gone, which the loop above skipped.
    processes.clear();
}

}  // namespace QueloHospitalMobile::UI
