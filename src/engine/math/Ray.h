#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    /// The direction is normalised.
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
