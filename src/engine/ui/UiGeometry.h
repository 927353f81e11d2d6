#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <functional>

namespace Engine {

class RectTransform;

/// Screen-space shapes of interface rectangles.
class UiGeometry {
public:
    using Quad = std::array<Vector2, 4>;

    /// Corners on the screen (lower-left, upper-left, upper-right, lower-right). `project` maps
    /// world points of a world canvas to the screen; nullptr for overlays, whose world is the
    /// screen.
    [[nodiscard]] static Quad ScreenCorners(const RectTransform& rect,
                                            const std::function<Vector3(Vector3)>* project);
    /// Inside a convex quad of either winding (mirrored rectangles wind the other way);
    /// a quad without area contains nothing.
    [[nodiscard]] static bool ScreenQuadContains(const Quad& quad, Vector2 point);
    /// A screen point inside the quad as a point of the rectangle's own space.
    [[nodiscard]] static Vector2 ScreenToLocal(const RectTransform& rect, const Quad& quad,
                                               Vector2 point);
    /// The smallest upright rectangle around the quad, as x, y, width, height.
    [[nodiscard]] static std::array<float, 4> Bounds(const Quad& quad);
};

}  // namespace Engine
