#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A rotation. Euler angles are in degrees and are applied Z first, then X, then Y, in the
/// left-handed world of Vector3: identity looks along +z with +y up, a positive X angle pitches
/// the forward direction down, a positive Y angle turns it to the right.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    [[nodiscard]] static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    [[nodiscard]] static Quaternion Euler(Vector3 degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    /// Rotation of angle degrees around axis (need not be normalised).
    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose forward (+z) is forward and whose up is as close to up as possible.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Shortest rotation taking direction from to direction to.
    [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to);
    [[nodiscard]] static Quaternion Inverse(Quaternion q);
    [[nodiscard]] static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle between two rotations in degrees, 0..180.
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation, t clamped to [0, 1], along the shorter arc.
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation, t clamped; cheaper than Slerp for small steps.
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Turns from towards to by at most maxDegrees.
    [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    /// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    [[nodiscard]] Vector3 EulerAngles() const;
    [[nodiscard]] Quaternion Normalized() const;

    [[nodiscard]] Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    [[nodiscard]] Vector3 operator*(Vector3 v) const;
    /// Exact component equality; use Angle() for "same rotation" checks.
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace Engine
