/*
 * Holds the shared controller and its start-up check, which throws when one of the scene objects
 * or character templates it needs is absent. The scene objects are looked up before the templates
 * load, and the first failure ends the check, so its message names a single item.
 */
#include "characters/NPCController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <stdexcept>

namespace NonPlayerCharacter {

NPCController& NPCController::Instance() {
    static Engine::Single<NPCController> instance;
    return instance.Get();
}

void NPCController::TryToInitialize() {
    for (const char* name : {"PatientController", "StaffController"}) {
        if (Engine::SceneObject::Find(name) == nullptr) {
            throw std::runtime_error(std::string("[NPCController: Unable to find the object ") +
                                     name + "]");
        }
    }
    auto& scenes = Engine::SceneManager::Current();
    for (const char* path : {"Patients/Patient", "Staff/Doctor", "Staff/Nurse"}) {
        // Whatever standard exception the load raises is replaced by one that names the path.
        try {
            (void)scenes.LoadTemplate(path);
        } catch (const std::exception&) {
            throw std::runtime_error(std::string("[NPCController: Unable to load the prefab ") +
                                     path + "]");
        }
    }
}

void NPCController::ReloadDoctors() {
    Engine::Log::Info("[NPCController: Found 0 Doctors]");
}

}  // namespace NonPlayerCharacter
