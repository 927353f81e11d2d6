/*
 * Works out where a sprite's four corners lie in the world and keeps the component in its render
 * list while it is enabled. Bounds is built from the same corners, so it follows a billboard's
 * turn towards the camera too.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Projection.h"
#include "engine/render/RenderList.h"

namespace Engine {

std::array<Vector3, 4> SpriteRenderer::WorldCorners(const Projection& camera) const {
    const Transform& t = GetTransform();
    const Vector2 worldSize = sprite ? sprite->WorldSize() : size;
    const Vector2 pivot = sprite ? sprite->Pivot() : Vector2(0.5f, 0.5f);
    // The pivot lands on the local origin: pivot (0.5, 0) with size 2 x 1 gives x from -1 to 1 and
    // y from 0 to 1.
    const float left = -pivot.x * worldSize.x, right = (1.0f - pivot.x) * worldSize.x;
    const float bottom = -pivot.y * worldSize.y, top = (1.0f - pivot.y) * worldSize.y;
    std::array<Vector2, 4> local = {Vector2(left, bottom), Vector2(left, top), Vector2(right, top),
                                    Vector2(right, bottom)};
    std::array<Vector3, 4> out;
    if (billboard) {
        // Lies in the camera's picture plane, scaled by the object; the object's own turn is
        // ignored.
        const Vector3 scale = t.LossyScale();
        const Vector3 right3 = camera.rotation * Vector3::Right();
        const Vector3 up3 = camera.rotation * Vector3::Up();
        const Vector3 origin = t.Position();
        for (std::size_t i = 0; i < 4; ++i) {
            out[i] = origin + right3 * (local[i].x * scale.x) + up3 * (local[i].y * scale.y);
        }
    } else {
        for (std::size_t i = 0; i < 4; ++i) {
            out[i] = t.TransformPoint(Vector3(local[i].x, local[i].y, 0.0f));
        }
    }
    return out;
}

Bounds SpriteRenderer::Bounds(const Projection& camera) const {
    const auto corners = WorldCorners(camera);
    // Starts as a point at the first corner; starting from an empty box at zero would stretch the
    // bounds to the world's origin.
    Engine::Bounds b(corners[0], Vector3::Zero());
    for (const Vector3& c : corners) {
        b.Encapsulate(c);
    }
    return b;
}

void SpriteRenderer::OnEnable() {
    RenderList<SpriteRenderer>::Add(*this);
}

void SpriteRenderer::OnDisable() {
    RenderList<SpriteRenderer>::Remove(*this);
}

}  // namespace Engine
