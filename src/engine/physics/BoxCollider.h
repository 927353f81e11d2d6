#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace Engine {

/// A box that ray casts can hit, in its object's own space (so it turns and scales with it). It
/// is on its object's layer.
class BoxCollider : public Component {
public:
    [[nodiscard]] Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value; }
    [[nodiscard]] Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { size = value; }

    /// The box around the collider in world space.
    [[nodiscard]] Engine::Bounds Bounds() const;
    /// Distance along the ray to where it enters the box, or none when it misses or starts inside.
    [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 center;
    Vector3 size = Vector3::One();
};

}  // namespace Engine
