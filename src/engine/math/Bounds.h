#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace Engine {

/// An axis-aligned box: its centre and half its size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    [[nodiscard]] static Bounds FromMinMax(Vector3 min, Vector3 max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    [[nodiscard]] Vector3 Size() const { return extents * 2.0f; }
    [[nodiscard]] Vector3 Min() const { return center - extents; }
    [[nodiscard]] Vector3 Max() const { return center + extents; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }

    /// Inside or on the surface.
    [[nodiscard]] bool Contains(Vector3 p) const;
    /// Grows to take in the point.
    void Encapsulate(Vector3 p);
    /// Grows to take in the other box.
    void Encapsulate(const Bounds& other);
    /// Distance along the ray to where it enters the box; 0 when it starts inside; none when it
    /// misses.
    [[nodiscard]] std::optional<float> IntersectRay(const Ray& ray) const;
    /// The box around this one after the matrix has moved its eight corners.
    [[nodiscard]] Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace Engine
