/*
 * Declares the operations on a list of timed processes, whose shared pointers keep each entry
 * alive at least as long as it is listed.
 */
#pragma once

#include "foundation/modules/Core/IModule.h"

#include <memory>
#include <vector>

namespace Orvane::Modules::Processes {

class IProcessable;

/// The timed-process module of the module registry.
class IProcessModule : public virtual Core::IModule {
public:
    using ProcessList = std::vector<std::shared_ptr<IProcessable>>;

    // The reference is mutable, so a caller can change the list without AddProcess or
    // RemoveProcess.
    [[nodiscard]] virtual ProcessList& Processes() = 0;
    virtual void SetProcesses(ProcessList processes) = 0;
    virtual void AddProcess(std::shared_ptr<IProcessable> process) = 0;
    virtual void RemoveProcess(const IProcessable& process) = 0;
    virtual void UpdateProcesses() = 0;
};

}  // namespace Orvane::Modules::Processes
