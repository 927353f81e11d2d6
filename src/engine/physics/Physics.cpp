/*
 * Keeps a list of the enabled box colliders, which BoxCollider joins in OnEnable and leaves in
 * OnDisable, and tests rays against it one by one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace Engine {

namespace {

// The pointers are not owned, so a collider must be unregistered before its memory goes away.
std::vector<BoxCollider*>& Colliders() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

}  // namespace

SceneObject& RaycastHit::GetSceneObject() const {
    return collider->GetSceneObject();
}

void Physics::Register(BoxCollider& collider) {
    Colliders().push_back(&collider);
}

void Physics::Unregister(BoxCollider& collider) {
    std::erase(Colliders(), &collider);
}

std::uint32_t Physics::LayerMask(std::initializer_list<int> layers) {
    std::uint32_t mask = 0;
    for (int layer : layers) {
        // Shifting a 32-bit value by 32 or more is undefined, so other layers are ignored; layers
        // 0 and 3 give the mask 9.
        if (layer >= 0 && layer < 32) {
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return mask;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : Colliders()) {
        if (!collider->IsAlive() || !collider->IsActiveAndEnabled()) {
            continue;
        }
        const SceneObject& object = collider->GetSceneObject();
        // The layer test comes before the ray test, which has to transform the ray into the box's
        // space.
        if (!object.IsAlive() || (layerMask & (1u << static_cast<unsigned>(object.Layer()))) == 0) {
            continue;
        }
        const auto distance = collider->Raycast(ray);
        // A hit at exactly maxDistance counts.
        if (distance && *distance <= maxDistance) {
            hits.push_back(RaycastHit{collider, ray.GetPoint(*distance), *distance});
        }
    }
    return hits;
}

}  // namespace Engine
