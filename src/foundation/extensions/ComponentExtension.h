#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Extensions {

class ComponentExtension {
public:
    ComponentExtension() = delete;

    /// Adds to `destination` a new component of the exact type of `component` and copies into it
    /// every member the component registry can both read and set for that type. Returns the new
    /// component as a T, or none when it is not one (or the type is not registered).
    template <class T>
    static T* CopyComponent(const Engine::Component& component, Engine::SceneObject& destination) {
        return dynamic_cast<T*>(CopyExact(component, destination));
    }

    static Engine::Component* CopyExact(const Engine::Component& component,
                                        Engine::SceneObject& destination);
};

}  // namespace Orvane::Extensions
