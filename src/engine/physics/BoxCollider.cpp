#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Engine {

Bounds BoxCollider::Bounds() const {
    return Engine::Bounds(center, size).Transformed(GetTransform().LocalToWorldMatrix());
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    // Test in the box's own space; the ray's parameter stays a world distance because the
    // direction is carried over without normalising it again.
    const Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    Ray local;
    local.origin = toLocal.MultiplyPoint3x4(ray.origin);
    local.direction = toLocal.MultiplyVector(ray.direction);
    const Engine::Bounds box(center, size);
    if (box.Contains(local.origin)) {
        return std::nullopt;
    }
    return box.IntersectRay(local);
}

void BoxCollider::OnEnable() {
    Physics::Register(*this);
}

void BoxCollider::OnDisable() {
    Physics::Unregister(*this);
}

}  // namespace Engine
