/*
 * Four-float value type whose arithmetic, dot product and interpolation treat w like the other
 * three components.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // The caller must choose w, as a Vector3 carries none.
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    [[nodiscard]] static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6).
    [[nodiscard]] constexpr Vector3 XYZ() const { return {x, y, z}; }
    // Counts w as well, so (0, 0, 3, 4) has length 5.
    [[nodiscard]] float Magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }
    [[nodiscard]] static float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    [[nodiscard]] static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // Keeps the blend between a and b; t = 2 returns the same as t = 1.
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace Engine
