/*
 * Converts positions between world, viewport and screen, and tests boxes against the view volume.
 * The screen functions only scale by the pixel size and leave the rest to their viewport
 * counterparts, so both pixel dimensions must be non-zero. Matrices are rebuilt from the fields on
 * every call, so a changed field takes effect at once.
 */
#include "engine/render/Projection.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cmath>

namespace Engine {

Matrix4x4 Projection::WorldToCamera() const {
    // The pose matrix maps camera space to world space, so its inverse goes the other way. The
    // scale is fixed at one, which keeps view depth in world units.
    return Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
}

Matrix4x4 Projection::ProjectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClip, farClip);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

Vector3 Projection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCamera().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // A point behind a perspective camera has w < 0; its x and y come out mirrored, like any
    // projection does, and its z tells the caller it is behind.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Dividing by w gives -1..1 across the view, then halving and shifting gives 0..1: x = 0.5
    // with w = 2 becomes 0.25, then 0.625. The z is view depth, not clip depth, so
    // ViewportToWorldPoint can take the result back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Projection::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

Vector3 Projection::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / pixelWidth, s.y / pixelHeight, s.z};
}

Vector3 Projection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Projection::ViewportToWorldPoint(Vector3 v) const {
    const float nx = v.x * 2.0f - 1.0f;
    const float ny = v.y * 2.0f - 1.0f;
    float halfHeight = orthographicSize;
    if (!orthographic) {
        // The visible height grows with depth in perspective: at 90 degrees and depth 10, the
        // half-height is 10 * tan(45) = 10. An orthographic view keeps the same half-height at
        // every depth.
        halfHeight = v.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    }
    const Vector3 view(nx * halfHeight * Aspect(), ny * halfHeight, v.z);
    return position + rotation * view;
}

Vector3 Projection::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Projection::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClip));
    if (orthographic) {
        // Orthographic rays are all parallel to the view direction; only their origins differ.
        return Ray(onNear, rotation * Vector3::Forward());
    }
    // Perspective rays fan out from the camera position, so the near plane must lie in front of it
    // for the difference to give a direction.
    return Ray(onNear, onNear - position);
}

Ray Projection::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay(Vector2(screen.x / pixelWidth, screen.y / pixelHeight));
}

bool Projection::IsVisible(const Bounds& b) const {
    const Matrix4x4 m = ProjectionMatrix() * WorldToCamera();
    const Vector3 lo = b.Min(), hi = b.Max();
    // For each plane, count the corners outside it: -w <= x, y, z <= w in clip space.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
        const Vector3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vector4 p = m * Vector4(c, 1.0f);
        // Comparing with w instead of dividing by it keeps the test valid for corners behind a
        // perspective camera, where w is negative.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int n : outside) {
        // Only a single plane with all eight corners beyond it rules the box out. A box near a
        // corner of the volume can miss it with its corners split between planes and still count
        // as visible.
        if (n == 8) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
