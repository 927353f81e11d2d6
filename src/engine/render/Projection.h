#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// The maths of a camera: where it stands, how it looks, and the pixel area it draws to.
/// View space looks along +z with +y up (the world is left-handed); screen positions are pixels
/// with the origin bottom-left and y up; viewport positions are 0..1 across the same area; the z of
/// a screen or viewport point is the depth in world units in front of the camera.
struct Projection {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float pixelWidth = 1.0f;
    float pixelHeight = 1.0f;

    [[nodiscard]] float Aspect() const { return pixelWidth / pixelHeight; }
    /// World to view space.
    [[nodiscard]] Matrix4x4 WorldToCamera() const;
    /// View space to clip space (z from -1 at the near plane to 1 at the far plane).
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const;

    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// The ray from the near plane through the point, away from the camera.
    [[nodiscard]] Ray ViewportPointToRay(Vector2 viewport) const;
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;
    /// False only when the box lies wholly outside one of the six planes of the view volume.
    [[nodiscard]] bool IsVisible(const Bounds& worldBounds) const;
};

}  // namespace Engine
