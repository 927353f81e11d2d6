#pragma once

#include "core/input/InputInterfaces.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Core {

/// Casts a ray from the main camera through a screen point into one layer and collects the
/// components of type T on what it hits, in the order the physics query returns them.
template <class T>
class Raycaster : public virtual IRaycaster {
public:
    explicit Raycaster(int layer, bool interactableOnly)
        : mask(1u << layer), interactableOnly(interactableOnly) {}

    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] float Depth() const override {
        auto* camera = Engine::Camera::Main();
        return camera != nullptr ? camera->FarClipPlane() : 0.0f;
    }
    [[nodiscard]] bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }

    [[nodiscard]] virtual std::vector<T*> RaycastAll(Engine::Vector3 screenPosition) {
        std::vector<T*> found;
        auto* camera = Engine::Camera::Main();
        if (!interactable || camera == nullptr) {
            return found;
        }
        const auto ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y});
        for (const auto& hit : Engine::Physics::RaycastAll(ray, Depth(), mask)) {
            std::vector<T*> components;
            hit.GetSceneObject().GetComponents(components);
            for (T* c : components) {
                if (!interactableOnly || c->Interactable()) {
                    found.push_back(c);
                }
            }
        }
        return found;
    }

private:
    std::uint32_t mask;
    bool interactableOnly;
    bool interactable = false;
};

}  // namespace QueloHospitalMobile::Core
