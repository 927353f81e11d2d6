#pragma once

#include "engine/core/Object.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;
class SceneManager;
class Transform;

/// The identity of a component class: one address per class, compared as a pointer. Cheaper
/// than comparing `typeid`s, which compares the types' names whenever the two differ.
using ComponentType = const void*;

template <class T>
struct ComponentTypeTag {
    static constexpr char tag = 0;
};

template <class T>
[[nodiscard]] constexpr ComponentType ComponentTypeOf() {
    return &ComponentTypeTag<std::remove_cv_t<T>>::tag;
}

/// A typed part of a scene object. Game behaviour derives from it and overrides the hooks it
/// needs. Components are made with `SceneObject::AddComponent<T>()` and owned by their object.
///
/// Hook order for one component:
/// - OnCreate: once, when its object is first active in the hierarchy (also when the component
///   itself is disabled).
/// - OnEnable: each time it becomes enabled while its object is active in the hierarchy.
/// - OnStart: once, before its first OnUpdate (at the start of the next frame's updates).
/// - OnUpdate / OnLateUpdate: every frame while enabled and active.
/// - OnDisable: each time it stops being enabled-and-active, and before OnDestroy.
/// - OnDestroy: when destroyed, only if OnCreate ran.
/// An exception escaping a hook is logged as "TypeName: message" and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] SceneObject& GetSceneObject() const { return *owner; }
    [[nodiscard]] Transform& GetTransform() const;
    /// The name of the scene object it is on.
    [[nodiscard]] const std::string& Name() const;

    [[nodiscard]] bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy (and not destroyed).
    [[nodiscard]] bool IsActiveAndEnabled() const { return live; }
    /// The identity of the class it was made as (`AddComponent<T>` sets it).
    [[nodiscard]] ComponentType ExactType() const { return exactType; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    /// Starts a routine owned by this component; its first step runs before this returns.
    /// The routine stops when the component is disabled, its object deactivated or either
    /// destroyed. Refused (empty handle, warning logged) while the object is inactive, the
    /// component disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Subscribes a handler for as long as this component lives. The subscription ends the
    /// moment the component (or its object) is destroyed, not at the end of the frame, so a
    /// dead component is never called.
    template <class... Args, class Handler>
    void Listen(Event<Args...>& event, Handler&& handler) {
        connections.push_back(event.Add(std::forward<Handler>(handler)));
    }

protected:
    Component() = default;

    /// Right after it is added to its object, before any other hook (also on an inactive
    /// object or one being built from a template).
    virtual void OnAttached() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    /// Per-frame step. A component that does not override it costs nothing per frame: the
    /// base version takes the component off the update list the first time it runs. Overrides
    /// must not call it.
    virtual void OnUpdate() { updateUnused = true; }
    /// Per-frame step after the routines of the frame; same rule as OnUpdate.
    virtual void OnLateUpdate() { lateUpdateUnused = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class ObjectTreeReader;

    // What an activation walk reads of a component shares the cache line of its vtable
    // pointer and handle (a component starts a line when it is placed with its tree); the
    // flags come first, in what the handle leaves of its last eight bytes.
    bool enabled = true;
    bool created = false;  // OnCreate has run
    bool live = false;     // OnEnable has run without a matching OnDisable
    bool started = false;
    bool updateUnused = false;
    bool lateUpdateUnused = false;
    std::int32_t startSlot = -1;
    SceneObject* owner = nullptr;
    ComponentType exactType = nullptr;
    RoutineGroup routineGroup;
    std::int32_t updateSlot = -1;
    std::int32_t lateUpdateSlot = -1;
    std::vector<Connection> connections;
};

}  // namespace Engine

// Component's templates need the full SceneObject; it defines them.
#include "engine/core/SceneObject.h"  // IWYU pragma: export
