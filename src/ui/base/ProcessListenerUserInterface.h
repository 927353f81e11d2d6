#pragma once

#include "engine/events/Connection.h"
#include "hospital/processes/IProcessListener.h"
#include "ui/base/UIItem.h"

#include <memory>
#include <vector>

namespace Orvane::Modules::Processes {
class Process;
}

namespace QueloHospitalMobile::UI {

/// The base of the widgets that show running processes (pins, timer panels, doctor rows,
/// production slots). Attaching and detaching become calls of `ListenTo`, in which the widget
/// subscribes to or leaves the process's events; connections it hands to `Keep` while listening
/// belong to that process and end when it is detached. A widget destroyed detaches from every
/// process still there, in attaching order.
class ProcessListenerUserInterface : public UIItem, public Processes::IProcessListener {
public:
    using Process = Orvane::Modules::Processes::Process;

    ~ProcessListenerUserInterface() override = 0;

    [[nodiscard]] bool IsAttachedTo(const Process& process) const override;
    /// Nothing when already attached. A `ListenTo(…, true)` that throws leaves the process
    /// unattached and none of its connections kept; the failure goes on to the caller.
    void AttachTo(Process& process) override;
    /// Nothing when not attached.
    void DetachFrom(Process& process) override;
    /// The attached processes still alive, in attaching order.
    [[nodiscard]] std::vector<Process*> GetProcesses() const;

protected:
    /// Subscribe to (`listen`) or leave the events of `process`.
    virtual void ListenTo(Process& process, bool listen) = 0;
    /// Keeps a connection for as long as `process` stays attached; only while `ListenTo(process,
    /// true)` runs or later.
    void Keep(const Process& process, Engine::Connection connection);

    void OnDestroy() override;

private:
    struct Attached {
        const Process* identity = nullptr;
        std::weak_ptr<Process> alive;
        std::vector<Engine::Connection> connections;
    };
    std::vector<Attached> processes;
};

}  // namespace QueloHospitalMobile::UI
