#pragma once

#include "foundation/modules/Core/IModule.h"
#include "foundation/modules/Core/TypeNames.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Orvane::Modules::Core {

/// The process-wide registry of shared modules. A module is entered under a key type (normally
/// one of its interfaces) and fetched by that same type; registering under an interface does not
/// register it under its class or its other interfaces. Main thread only.
class ModuleManager {
public:
    ModuleManager() = delete;

    /// Enters `module` under `T` and calls its `OnRegister`. A key already present, a missing
    /// module or a failing `OnRegister` is logged as a warning; `module` is returned either way
    /// (after a failing `OnRegister` its entry stays).
    template <class T>
    static std::shared_ptr<T> RegisterModule(std::shared_ptr<T> module) {
        static_assert(std::is_base_of_v<IModule, T>, "modules implement IModule");
        Entry entry;
        entry.module = module.get();
        entry.owned = module;
        Enter(typeid(T), std::move(entry));
        return module;
    }

    /// Enters a module that lives elsewhere (a scene component) under `T`. The entry is weak:
    /// once `alive` answers false the module reads as none and is not disposed.
    template <class T>
    static T* RegisterModule(T* module, std::function<bool()> alive) {
        static_assert(std::is_base_of_v<IModule, T>, "modules implement IModule");
        Entry entry;
        entry.module = module;
        entry.alive = std::move(alive);
        Enter(typeid(T), std::move(entry));
        return module;
    }

    /// The module under `T`, or a new `T` (made with its parameterless constructor), entered and
    /// told `OnRegister`. A failing `OnRegister` reaches the caller with the entry in place.
    template <class T>
    requires std::is_default_constructible_v<T>
    static T* RegisterModule() {
        static_assert(std::is_base_of_v<IModule, T>, "modules implement IModule");
        if (Entry* existing = Find(typeid(T))) {
            WarnAlreadyRegistered(SimpleTypeName(typeid(T)));
            return Cast<T>(*existing);
        }
        auto module = std::make_shared<T>();
        Entry entry;
        entry.module = module.get();
        entry.owned = module;
        Modules().emplace_back(std::type_index(typeid(T)), std::move(entry));
        module->OnRegister();
        return module.get();
    }

    /// The module registered under `T`, or none. Valid until the module is unregistered (or its
    /// scene object destroyed): fetch it again instead of keeping it.
    template <class T>
    [[nodiscard]] static T* GetModule() {
        Entry* entry = Find(typeid(T));
        if (entry == nullptr) {
            return nullptr;
        }
        return Cast<T>(*entry);
    }

    /// Disposes and removes the module under `T`; nothing for a key that is not registered.
    template <class T>
    static void UnregisterModule() {
        Unregister(typeid(T));
    }

    /// Disposes and removes every module, the last registered first.
    static void UnregisterAllModules();

    /// Tells every registered module that the game has loaded, in registration order.
    static void OnFinishLoading();

private:
    struct Entry {
        IModule* module = nullptr;
        std::shared_ptr<IModule> owned;  // null for scene components, which their object owns
        std::function<bool()> alive;     // set for scene components only
    };

    template <class T>
    static T* Cast(const Entry& entry) {
        if (entry.module == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(entry.module);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return typed;
    }

    static void Enter(const std::type_info& key, Entry entry);
    static void Unregister(const std::type_info& key);
    static void WarnAlreadyRegistered(const std::string& name);
    /// The live entry under `key`; a weak entry whose module is gone is dropped and reads as none.
    static Entry* Find(const std::type_info& key);
    static std::vector<std::pair<std::type_index, Entry>>& Modules();
};

}  // namespace Orvane::Modules::Core
