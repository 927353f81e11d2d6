#pragma once

namespace Orvane::Modules::Core {

/// The contract of every shared module reached through `ModuleManager`. Module interfaces derive
/// from it virtually, so one object may implement several of them and still be one module.
class IModule {
public:
    virtual ~IModule() = default;

    /// Called by the registry right after the module has been entered.
    virtual void OnRegister() = 0;
    /// Meant for when the game has finished loading (`ModuleManager::OnFinishLoading`).
    virtual void OnGameInitialized() = 0;
    /// Called by the registry when the module is unregistered.
    virtual void Dispose() = 0;
};

}  // namespace Orvane::Modules::Core
