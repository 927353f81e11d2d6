/*
 * Small two-float value type whose operations return new vectors, apart from the compound
 * assignments, which store the result of the matching binary operator. Lengths, clamping and
 * per-component minimum and maximum go through Mathf.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    [[nodiscard]] static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    [[nodiscard]] static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Avoids the square root, which is enough for comparing lengths: (3, 4) gives 25.
    [[nodiscard]] float SqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    /// Unit vector in the same direction; zero for a (near) zero vector.
    [[nodiscard]] Vector2 Normalized() const {
        const float m = Magnitude();
        // Below the threshold the division would magnify rounding noise into an arbitrary
        // direction.
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }

    [[nodiscard]] static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.Magnitude();
    }
    [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Without the clamp, t outside 0 to 1 extrapolates: 1.5 goes half the distance beyond b.
    [[nodiscard]] static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d{target.x - current.x, target.y - current.y};
        const float m = d.Magnitude();
        // Returning target itself prevents overshoot and lets callers compare for exact arrival.
        // The zero test matters when maxDelta is negative, where the division below would be 0 /
        // 0.
        if (m <= maxDelta || m == 0.0f) {
            return target;
        }
        // From (0, 0) towards (3, 4) with maxDelta 2.5, m is 5 and the result is (1.5, 2).
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
    }
    [[nodiscard]] static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    [[nodiscard]] static Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    [[nodiscard]] static Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    /// Exact component equality (use Approximately-style checks for computed values).
    constexpr bool operator==(const Vector2&) const = default;
};

// Lets the factor stand on the left, as in 2.0f * v.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace Engine
