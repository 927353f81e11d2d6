#pragma once

namespace Orvane::Modules::Processes {
class Process;
}

namespace QueloHospitalMobile::Processes {

/// What follows processes: characters, pin handlers, timer panels, the medicine stock.
class IProcessListener {
public:
    virtual ~IProcessListener() = default;

    [[nodiscard]] virtual bool IsAttachedTo(
        const Orvane::Modules::Processes::Process& process) const = 0;
    virtual void AttachTo(Orvane::Modules::Processes::Process& process) = 0;
    virtual void DetachFrom(Orvane::Modules::Processes::Process& process) = 0;
};

}  // namespace QueloHospitalMobile::Processes
