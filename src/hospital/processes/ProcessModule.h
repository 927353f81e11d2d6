#pragma once

#include "hospital/processes/IProcessModule.h"

namespace Orvane::Modules::Processes {

/// Registered at start-up so the registry holds a process module; its hooks do nothing.
class ProcessModule final : public IProcessModule {
public:
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}
};

}  // namespace Orvane::Modules::Processes
