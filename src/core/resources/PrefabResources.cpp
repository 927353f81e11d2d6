/*
 * Hands out object templates by path and keeps every answer, failures included. Get asks the
 * loader only for a path it has not seen, and GetRoom merely builds a path for Get.
 */
#include "core/resources/PrefabResources.h"

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <exception>
#include <stdexcept>
#include <utility>

PrefabResources::PrefabResources(Loader l) : loader(std::move(l)) {
    if (!loader) {
        loader = [](std::string_view path) {
            // Looked up at each read and not at construction, so the catalogue can be created
            // before any scene is loaded.
            Engine::SceneManager* scenes = Engine::SceneManager::TryCurrent();
            if (scenes == nullptr) {
                throw std::runtime_error("No scene is loaded to read templates with");
            }
            return scenes->LoadTemplate(path);
        };
    }
}

PrefabResources& PrefabResources::Instance() {
    static Engine::Single<PrefabResources> unique;
    return unique.Get();
}

Engine::Template PrefabResources::Get(std::string_view path) {
    auto it = Prefabs.find(path);
    if (it == Prefabs.end()) {
        Engine::Template loaded;
        try {
            loaded = loader(path);
        } catch (const std::exception& e) {
            // Missing (or refused) templates are answered as none from now on; why is told once.
            Engine::Log::Warning("Template " + std::string(path) + " cannot be read: " + e.what());
        }
        // Reached after a failed read as well, with the empty template. That includes a read
        // without a scene, so a path should first be asked for once a scene is loaded.
        it = Prefabs.emplace(std::string(path), std::move(loaded)).first;
    }
    // Runs for kept answers too: a missing path gives one warning with the cause, then this error
    // on every request.
    if (!it->second.Valid()) {
        Engine::Log::Error("Unable to find Prefab at path: " + std::string(path));
    }
    return it->second;
}

Engine::Template PrefabResources::GetRoom(std::string_view roomId) {
    return Get("Prefabs/Rooms/Combined/room_" + std::string(roomId));
}
