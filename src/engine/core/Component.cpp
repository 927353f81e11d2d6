/*
 * Passes a component's requests on to its owner object and the current SceneManager. The manager
 * is told when the component is freed or its enabled flag changes. Routines start under
 * routineGroup, which StopAllRoutines uses to end them together, while StopRoutine goes by the
 * handle alone.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Engine {

Component::~Component() {
    if (SceneManager* manager = SceneManager::TryCurrent()) {
        manager->OnComponentFreed(*this);
    }
}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

const std::string& Component::Name() const {
    return owner->Name();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the refresh, so the manager finds the new value; setting the same value again
    // returns earlier and causes no refresh.
    enabled = value;
    SceneManager::Current().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    SceneManager& manager = SceneManager::Current();
    if (!IsAlive() || !enabled || !owner->ActiveInHierarchy()) {
        Log::Warning("Routine not started on '" + owner->Name() +
                     "': the component is disabled, its object inactive or destroyed");
        return {};
    }
    // A first step that destroys this component at once is held until the step returns.
    SceneManager::WalkGuard guard(manager);
    return manager.Routines().Start(std::move(routine), routineGroup);
}

void Component::StopRoutine(RoutineHandle handle) {
    SceneManager::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    SceneManager::Current().Routines().StopAll(routineGroup);
}

}  // namespace Engine
