#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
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

    /// Enters a scene component under `T`, weakly: destroying it removes it from the registry.
    template <class T, class C>
    requires std::is_base_of_v<Engine::Component, C> && std::is_convertible_v<C*, T*>
    static T* RegisterComponentModule(C& component) {
        const Engine::Ref<C> ref(&component);
        return RegisterModule<T>(static_cast<T*>(&component), [ref] { return bool(ref); });
    }

    /// The module under `T`, or a new `T` entered and told `OnRegister`. A scene-component `T`
    /// is any existing component of that type, else one added to the root object "MODULES"
    /// (made when missing); any other `T` is made with its parameterless constructor. A failing
    /// `OnRegister` reaches the caller with the entry in place.
    template <class T>
    requires std::is_default_constructible_v<T>
    static T* RegisterModule() {
        static_assert(std::is_base_of_v<IModule, T>, "modules implement IModule");
        if (Entry* existing = Find(typeid(T))) {
            WarnAlreadyRegistered(SimpleTypeName(typeid(T)));
            return Cast<T>(*existing);
        }
        Entry entry;
        T* module = nullptr;
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            module = FindComponent<T>();
            if (module == nullptr) {
                module = &ModulesObject().template AddComponent<T>();
            }
            const Engine::Ref<T> ref(module);
            entry.alive = [ref] { return bool(ref); };
        } else {
            auto made = std::make_shared<T>();
            module = made.get();
            entry.owned = std::move(made);
        }
        entry.module = module;
        Modules().emplace_back(std::type_index(typeid(T)), std::move(entry));
        module->OnRegister();
        return module;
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
    template <class T>
    static T* FindComponent() {
        Engine::Scene& scene = Engine::SceneManager::Current().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            Engine::SceneObject& root = scene.GetRoot(i);
            if (!root.IsAlive()) {
                continue;
            }
            if (T* found = root.GetComponentInChildren<T>(true)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The root object that hosts the modules the registry makes itself.
    static Engine::SceneObject& ModulesObject();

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
