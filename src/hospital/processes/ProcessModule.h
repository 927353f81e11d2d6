#pragma once

#include "hospital/processes/IProcessModule.h"
#include "hospital/processes/Process.h"

#include <algorithm>
#include <utility>

namespace Orvane::Modules::Processes {

/// The module the game controller registers. It is idle: nothing in the game adds processes to
/// it and its update does nothing with them; the processes run through their own operations.
class ProcessModule final : public IProcessModule {
public:
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}

    [[nodiscard]] ProcessList& Processes() override { return processes; }
    void SetProcesses(ProcessList value) override { processes = std::move(value); }
    void AddProcess(std::shared_ptr<IProcessable> process) override {
        processes.push_back(std::move(process));
    }
    void RemoveProcess(const IProcessable& process) override {
        std::erase_if(processes, [&process](const auto& p) { return p.get() == &process; });
    }
    /// Nothing to advance: a process notices its end when it is ticked, not here.
    void UpdateProcesses() override {}

private:
    ProcessList processes;
};

}  // namespace Orvane::Modules::Processes
