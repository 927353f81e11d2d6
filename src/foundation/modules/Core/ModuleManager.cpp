/*
 * Keeps the registered modules in one list keyed by type and drives their life cycle. Enter adds
 * an entry and then calls OnRegister, Find looks entries up, and the unregister calls take an
 * entry out before disposing its module. Entries with an alive callback are weak: it is asked
 * before the module is used, and a dead module is skipped. The list keeps registration order,
 * which OnFinishLoading follows and UnregisterAllModules reverses.
 */
#include "foundation/modules/Core/ModuleManager.h"

#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <algorithm>

namespace Orvane::Modules::Core {

namespace {
const Engine::JoinReset joined(&ModuleManager::UnregisterAllModules);
}

std::vector<std::pair<std::type_index, ModuleManager::Entry>>& ModuleManager::Modules() {
    // A function-local static exists from the first call on, so a registration made during static
    // initialization finds a constructed list.
    static std::vector<std::pair<std::type_index, Entry>> modules;
    return modules;
}

// The returned pointer points into the vector, so adding or erasing an entry can invalidate it;
// use it at once.
ModuleManager::Entry* ModuleManager::Find(const std::type_info& key) {
    auto& modules = Modules();
    const std::type_index index(key);
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->first != index) {
            continue;
        }
        // An empty alive callback marks an owned module, which counts as alive for as long as it
        // is listed.
        if (it->second.alive && !it->second.alive()) {
            modules.erase(it);
            return nullptr;
        }
        return &it->second;
    }
    return nullptr;
}

Engine::SceneObject& ModuleManager::ModulesObject() {
    Engine::Scene& scene = Engine::SceneManager::Current().ActiveScene();
    if (scene.IsLoaded()) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            Engine::SceneObject& root = scene.GetRoot(i);
            if (root.IsAlive() && root.Name() == "MODULES") {
                return root;
            }
        }
    } else {
        std::vector<Engine::SceneObject*> roots;
        scene.GetRootObjects(roots);
        for (Engine::SceneObject* root : roots) {
            if (root->IsAlive() && root->Name() == "MODULES") {
                return *root;
            }
        }
        // Reached only when no live root of the scene has the name, so an object among the scene's
        // own roots wins over one found elsewhere.
        if (Engine::SceneObject* anywhere = Engine::SceneObject::Find("MODULES")) {
            return *anywhere;
        }
    }
    return Engine::SceneObject::Create("MODULES");
}

void ModuleManager::Enter(const std::type_info& key, Entry entry) {
    try {
        if (entry.module == nullptr) {
            throw std::invalid_argument("Value cannot be null. (Parameter 'module')");
        }
        // Find drops a dead weak entry, so a key whose component was destroyed can be registered
        // again.
        if (Find(key) != nullptr) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        SimpleTypeName(key));
        }
        // The pointer is copied first because the next line moves the entry away. The entry is
        // listed before OnRegister runs, so the module can already look itself up there.
        IModule* module = entry.module;
        Modules().emplace_back(std::type_index(key), std::move(entry));
        module->OnRegister();
    } catch (const std::exception& failure) {
        Engine::Log::Warning(std::string("Module cannot be registered! ") + failure.what());
    }
}

void ModuleManager::WarnAlreadyRegistered(const std::string& name) {
    Engine::Log::Warning("[Modules] - Module " + name + " already registered!");
}

void ModuleManager::Unregister(const std::type_info& key) {
    auto& modules = Modules();
    const std::type_index index(key);
    const auto found = std::find_if(modules.begin(), modules.end(),
                                    [&](const auto& entry) { return entry.first == index; });
    if (found == modules.end()) {
        return;
    }
    // Take the entry out first so a Dispose that looks itself up finds nothing.
    Entry entry = std::move(found->second);
    modules.erase(found);
    if (!entry.alive || entry.alive()) {
        entry.module->Dispose();
    }
}

void ModuleManager::UnregisterAllModules() {
    // Dispose may unregister other modules, so the walk goes over copied keys and searches afresh
    // for each one. With A, B and C registered, C goes first; if its Dispose unregisters B, B is
    // no longer found and A follows.
    std::vector<std::type_index> keys;
    for (const auto& entry : Modules()) {
        keys.push_back(entry.first);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        auto& modules = Modules();
        const auto found = std::find_if(modules.begin(), modules.end(),
                                        [&](const auto& entry) { return entry.first == *it; });
        if (found == modules.end()) {
            continue;
        }
        Entry entry = std::move(found->second);
        modules.erase(found);
        if (!entry.alive || entry.alive()) {
            entry.module->Dispose();
        }
    }
    Modules().clear();
}

void ModuleManager::OnFinishLoading() {
    // A snapshot, so a module that registers another while being told does not upset the walk.
    std::vector<IModule*> live;
    for (const auto& [key, entry] : Modules()) {
        if (!entry.alive || entry.alive()) {
            live.push_back(entry.module);
        }
    }
    for (IModule* module : live) {
        module->OnGameInitialized();
    }
}

}  // namespace Orvane::Modules::Core
