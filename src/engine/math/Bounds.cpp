/*
 * Tests and grows boxes by way of the two corners derived from centre and extents. Growing
 * rebuilds the box from new corners, and Transformed uses it to gather the moved ones.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 p) {
    *this = FromMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Slab test: clip the ray's parameter range against each pair of faces.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const Vector3 lo = Min(), hi = Max();
    const float mn[3] = {lo.x, lo.y, lo.z};
    const float mx[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to these faces: dividing would give infinities or NaN, so the
        // origin alone decides.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < mn[axis] || o[axis] > mx[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (mn[axis] - o[axis]) / d[axis];
        float t2 = (mx[axis] - o[axis]) / d[axis];
        // From x = 3 with direction -1 and faces at -1 and 1, t1 = 4 and t2 = 2; the swap puts the
        // entry first.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return std::nullopt;
        }
    }
    // The whole box lies behind the origin.
    if (tFar < 0.0f) {
        return std::nullopt;
    }
    return std::max(tNear, 0.0f);
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    const Vector3 lo = Min(), hi = Max();
    // Starts as a zero-size box on the first moved corner; any other start would keep a point that
    // is no corner.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int i = 1; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick x, y and z: i = 5 takes hi.x, lo.y and hi.z.
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace Engine
