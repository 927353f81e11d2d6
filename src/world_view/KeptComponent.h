#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <cstdint>

namespace QueloHospitalMobile::Hospital::UI {

/// A component of a widget's own object, looked up once and kept for as long as that object's
/// components stay the same. A widget that switches its canvas group at every change of mode,
/// or every frame, then reads one number instead of every component listed before the one it
/// wants.
template <class T>
class KeptComponent {
public:
    [[nodiscard]] T* Of(const Engine::Component& widget) {
        const Engine::SceneObject& object = widget.GetSceneObject();
        if (owner != &object || version != object.ComponentsVersion()) {
            found = object.GetComponent<T>();
            owner = &object;
            version = object.ComponentsVersion();
        }
        return found;
    }

private:
    const Engine::SceneObject* owner = nullptr;
    T* found = nullptr;
    std::uint32_t version = 0;
};

}  // namespace QueloHospitalMobile::Hospital::UI
