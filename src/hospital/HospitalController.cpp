/*
 * Keeps one controller registered, places the tower template once and marks the tower as built a
 * frame later. Initialize starts the Build routine, and the two flags they share stop a second
 * build during or after the first.
 */
#include "hospital/HospitalController.h"

#include "core/exceptions/GameExceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/RoutineWaits.h"
#include "foundation/RuntimePrefs.h"
#include "hospital/Hospital.h"

namespace QueloHospitalMobile::Hospital {

void HospitalController::OnCreate() {
    if (instance != nullptr && instance != this) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
}

void HospitalController::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the registered instance.
    if (instance == this) {
        instance = nullptr;
    }
}

Hospital* HospitalController::Active() const {
    return tower ? tower->GetComponent<Hospital>() : nullptr;
}

void HospitalController::Initialize() {
    if (isInitializing) {
        return;
    }
    if (!loadedTemplate) {
        auto& scenes = Engine::SceneManager::Current();
        Engine::Template hospital;
        try {
            hospital = scenes.LoadTemplate("Prefabs/Hospital");
        } catch (const std::exception&) {
            throw Exception::InitialisationException("Unable to load the prefab Prefabs/Hospital!");
        }
        tower = Engine::Ref<Engine::SceneObject>(&Engine::Instantiate(hospital, &GetSceneObject()));
        // Set only after the template is placed, so a failed load is tried again on the next call.
        loadedTemplate = true;
    }
    if (isInitialized) {
        return;
    }
    // Set before the routine starts; Build clears it at its end.
    isInitializing = true;
    StartRoutine(Build());
}

Engine::Routine HospitalController::Build() {
    co_await Engine::WaitForNextFrame{};
    RuntimePrefs::Set<bool>("InstantiatedNPCs", true, true);
    RuntimePrefs::Set<bool>("HospitalInitialized", true, true);
    isInitializing = false;
    isInitialized = true;
}

}  // namespace QueloHospitalMobile::Hospital
