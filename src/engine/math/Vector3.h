/*
 * Three-float value type for points and directions, with the products, interpolation and smoothing
 * that Quaternion and the ray casts build on. Operations return new vectors; the exceptions are
 * the compound assignments and SmoothDamp, which also updates the caller's velocity. Very short
 * vectors have no usable direction, so Normalized, Project and Angle return zero for them instead
 * of dividing.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A point or direction in the world: x right, y up, z forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets two coordinates place a point in the z = 0 plane.
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed in a call.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    [[nodiscard]] static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }
    [[nodiscard]] float SqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    /// Unit vector in the same direction; zero for a (near) zero vector.
    [[nodiscard]] Vector3 Normalized() const {
        const float m = Magnitude();
        // The exact zero is a signal: Quaternion::AngleAxis and LookRotation compare the squared
        // length with 0 to detect a missing direction.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }

    [[nodiscard]] static float Dot(Vector3 a, Vector3 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// Cross product; Cross(Up, Forward) is Right in this left-handed space.
    [[nodiscard]] static Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b flips the sign, and parallel inputs give zero. The length is that of a
        // times that of b times the sine of the angle between them, so even unit inputs need
        // normalising unless they are perpendicular.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Clamping t keeps the result between a and b; LerpUnclamped runs past them.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float m = d.Magnitude();
        // A step that covers the remaining distance lands exactly on target, and the zero test
        // keeps a negative maxDelta from dividing by 0 when already there.
        if (m <= maxDelta || m == 0.0f) {
            return target;
        }
        // From the origin to (0, 0, 10) with maxDelta 2.5, k is 0.25 and the result is (0, 0,
        // 2.5).
        const float k = maxDelta / m;
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k};
    }
    [[nodiscard]] static Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    [[nodiscard]] static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The part of v along onNormal, which may have any length because its squared length is
    // divided out: (3, 4, 0) onto (2, 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float d = Dot(onNormal, onNormal);
        return d < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / d);
    }
    /// Angle between two directions in degrees, 0..180.
    [[nodiscard]] static float Angle(Vector3 a, Vector3 b) {
        // One square root of the product replaces two separate lengths, so the inputs need not be
        // normalised.
        const float d = Mathf::Sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (d < 1e-15f) {
            return 0.0f;
        }
        // Rounding can take the cosine of nearly parallel vectors slightly outside -1 to 1, where
        // acos gives NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Critically damped spring per component, like Mathf::SmoothDamp.
    [[nodiscard]] static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                            float smoothTime, float deltaTime) {
        // The velocity carries the motion from one call to the next, so the caller keeps one
        // variable per smoothed value and passes it back unchanged.
        return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
                Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
                Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    /// Exact component equality.
    constexpr bool operator==(const Vector3&) const = default;
};

// Lets the factor stand on the left, as in 2.0f * v.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace Engine
