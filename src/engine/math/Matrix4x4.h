#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>

namespace Engine {

/// A 4x4 matrix acting on column vectors (M * v), stored column by column.
///
/// Camera matrices follow the world's left-handed convention: view space looks along +z with +y
/// up, and Perspective/Ortho map view-space z in [near, far] to clip z in [-1, 1].
struct Matrix4x4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    [[nodiscard]] float operator()(int row, int column) const { return m[column * 4 + row]; }
    [[nodiscard]] float& operator()(int row, int column) { return m[column * 4 + row]; }

    [[nodiscard]] static Matrix4x4 Identity();
    [[nodiscard]] static Matrix4x4 Zero() { return {}; }
    [[nodiscard]] static Matrix4x4 Translate(Vector3 t);
    [[nodiscard]] static Matrix4x4 Rotate(Quaternion q);
    [[nodiscard]] static Matrix4x4 Scale(Vector3 s);
    /// Translation * rotation * scale: scales first, then rotates, then moves.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    /// Perspective projection; fovY in degrees, aspect = width / height.
    [[nodiscard]] static Matrix4x4 Perspective(float fovYDegrees, float aspect, float near,
                                               float far);
    /// Orthographic projection of the view-space box [left, right] x [bottom, top] x [near, far].
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top,
                                         float near, float far);

    [[nodiscard]] float Determinant() const;
    /// The inverse; the zero matrix when this one is singular.
    [[nodiscard]] Matrix4x4 Inverse() const;
    [[nodiscard]] Matrix4x4 Transpose() const;
    [[nodiscard]] Vector4 GetColumn(int c) const {
        return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
    }
    [[nodiscard]] Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }

    /// Transforms a point with the full matrix, dividing by w (projections need this).
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const;
    /// Transforms a point by an affine matrix (no projective divide).
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Transforms a direction: rotation and scale only, no translation.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;

    [[nodiscard]] Matrix4x4 operator*(const Matrix4x4& o) const;
    [[nodiscard]] Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace Engine
