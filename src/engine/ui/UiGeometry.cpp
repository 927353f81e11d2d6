/*
 * Converts between a rectangle's own space and the screen by treating its four projected corners
 * as one quad. ScreenCorners makes that quad, and the other functions test it, invert it or box it
 * without keeping state. They rely on the corner order: q[0] to q[3] runs along the width and q[0]
 * to q[1] along the height.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

UiGeometry::Quad UiGeometry::ScreenCorners(const RectTransform& rect,
                                           const std::function<Vector3(Vector3)>* project) {
    const auto w = rect.GetWorldCorners();
    Quad q{};
    for (std::size_t i = 0; i < 4; ++i) {
        q[i] = project != nullptr && *project ? (*project)(w[i]).XY() : w[i].XY();
    }
    return q;
}

// The point is inside when it lies on the same side of all four edges; a point on an edge gives a
// zero cross product, which counts for neither side.
bool UiGeometry::ScreenQuadContains(const Quad& q, Vector2 p) {
    bool anyPositive = false;
    bool anyNegative = false;
    float area = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 a = q[i];
        const Vector2 b = q[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    // On a flat quad the cross products can all be zero, which the sign test below would accept.
    if (area == 0.0f) {
        return false;
    }
    return !(anyPositive && anyNegative);
}

// With corner q[0] at (100, 100), a 200 by 100 quad and p (150, 125), u and v are both 0.25; a
// rectangle starting at (-100, -50) then gives (-50, -25). Nothing is clamped, so points outside
// extrapolate.
Vector2 UiGeometry::ScreenToLocal(const RectTransform& rect, const Quad& q, Vector2 p) {
    // Solve p = q0 + u (q3 - q0) + v (q1 - q0) on the parallelogram the quad spans.
    const Vector2 ex = q[3] - q[0];
    const Vector2 ey = q[1] - q[0];
    const float det = ex.x * ey.y - ex.y * ey.x;
    const auto r = rect.GetRect();
    if (det == 0.0f) {
        return r.Center();
    }
    const Vector2 d = p - q[0];
    const float u = (d.x * ey.y - d.y * ey.x) / det;
    const float v = (ex.x * d.y - ex.y * d.x) / det;
    return {r.x + u * r.width, r.y + v * r.height};
}

std::array<float, 4> UiGeometry::Bounds(const Quad& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vector2& c : q) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
