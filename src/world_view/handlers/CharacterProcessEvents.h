#pragma once

#include "engine/events/Connection.h"

#include <functional>
#include <vector>

namespace Orvane::Modules::Processes {
class Process;
}
namespace QueloHospitalMobile::Processes {
class ICollectable;
}

namespace QueloHospitalMobile::Hospital::UI {

/// What a character's pin handler hears from each process attached to it: an activity's
/// cooldown end and its collection, a collectable process's collection, and every process's
/// start and end. A process's subscriptions last until it is left or all are dropped.
class CharacterProcessEvents {
public:
    using Process = Orvane::Modules::Processes::Process;

    struct Reactions {
        std::function<void(Process&)> activityEnded;
        std::function<void(Process&)> activityCollected;
        std::function<void(QueloHospitalMobile::Processes::ICollectable&)> collected;
        std::function<void(Process&)> started;
        std::function<void(Process&)> ended;
    };

    /// Subscribes the reactions to the events the process has (`listen`), or drops the
    /// process's subscriptions.
    void Listen(Process& process, bool listen, const Reactions& on);
    void Clear() { listening.clear(); }

private:
    struct Listening {
        Process* process;
        std::vector<Engine::Connection> connections;
    };

    std::vector<Listening> listening;
};

}  // namespace QueloHospitalMobile::Hospital::UI
