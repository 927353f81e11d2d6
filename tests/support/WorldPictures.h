#pragma once
// Checks of offscreen pictures of the world: what the screen shows at a point against the
// pictures the camera sees there (a wall's picture, a box face's picture).

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace QueloTest {

using Engine::Color32;
using Engine::Vector3;

/// The pixel of a picture at a screen point (screen y runs upwards).
inline Color32 At(const Engine::Texture& picture, Vector3 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

inline bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

inline std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/// Whether a picture hung in the world reads as it is drawn: its left edge lands left of its right
/// edge on the screen (the camera looks at the tower down -z, so an unflipped one is mirrored).
inline bool ReadsAsDrawn(const Engine::SpriteRenderer& picture) {
    const auto* camera = Engine::Camera::Main();
    const auto corners = picture.WorldCorners(camera->GetProjection());  // bl, tl, tr, br
    const float left = camera->WorldToScreenPoint(picture.FlipX() ? corners[3] : corners[0]).x;
    const float right = camera->WorldToScreenPoint(picture.FlipX() ? corners[0] : corners[3]).x;
    return left < right;
}

/// Whether the screen shows, at a point, the texel of a wall's picture that the camera's ray
/// through the point meets (one of the texels around it: the picture is drawn smaller and
/// filtered).
inline bool ShowsPictureAt(const Engine::Texture& shot, Vector3 screen,
                           const Engine::SpriteRenderer& picture, std::string& seen) {
    const auto* camera = Engine::Camera::Main();
    const auto corners = picture.WorldCorners(camera->GetProjection());  // bl, tl, tr, br
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    if (std::abs(ray.direction.z) < 1e-6f) {
        return false;
    }
    const Vector3 hit = ray.GetPoint((corners[0].z - ray.origin.z) / ray.direction.z);
    const Vector3 right = corners[3] - corners[0];
    const Vector3 up = corners[1] - corners[0];
    float u = Vector3::Dot(hit - corners[0], right) / Vector3::Dot(right, right);
    const float v = Vector3::Dot(hit - corners[0], up) / Vector3::Dot(up, up);
    if (picture.FlipX()) {
        u = 1.0f - u;
    }
    const auto& texture = *picture.GetSprite()->GetTexture();
    const int x = static_cast<int>(u * static_cast<float>(texture.Width()));
    const int y = static_cast<int>((1.0f - v) * static_cast<float>(texture.Height()));
    const Color32 onScreen = At(shot, screen);
    seen = Text(onScreen) + " at u " + std::to_string(u) + ", v " + std::to_string(v);
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
        return false;
    }
    // A screen pixel covers this many texels, and the point is found to within a pixel.
    const float across =
        (camera->WorldToScreenPoint(corners[3]) - camera->WorldToScreenPoint(corners[0]))
            .Magnitude();
    const int reach = static_cast<int>(
        std::ceil(2.0f * static_cast<float>(texture.Width()) / std::max(across, 1.0f)));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int tx = std::clamp(x + dx, 0, texture.Width() - 1);
            const int ty = std::clamp(y + dy, 0, texture.Height() - 1);
            if (Near(onScreen, texture.GetPixel(tx, ty))) {
                return true;
            }
        }
    }
    return false;
}

/// Whether the screen shows, at a point, the texel of a box's picture (its material's texture on
/// the face towards the camera, lit as that face is) that the camera's ray through the point
/// meets. The face's picture runs left to right from the box's +x side, as the camera sees it.
inline bool ShowsFacePictureAt(const Engine::Texture& shot, Vector3 screen,
                               const Engine::MeshRenderer& box, std::string& seen) {
    const auto* camera = Engine::Camera::Main();
    const auto& material = box.GetMaterial();
    if (material == nullptr || material->MainTexture() == nullptr) {
        seen = "no picture on the box";
        return false;
    }
    const auto& texture = *material->MainTexture();
    const auto bounds = box.Bounds();
    const Vector3 min = bounds.center - bounds.extents;
    const Vector3 max = bounds.center + bounds.extents;
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    if (std::abs(ray.direction.z) < 1e-6f) {
        return false;
    }
    const Vector3 hit = ray.GetPoint((max.z - ray.origin.z) / ray.direction.z);
    const float u = (max.x - hit.x) / (max.x - min.x);
    const float v = (max.y - hit.y) / (max.y - min.y);
    const Color32 onScreen = At(shot, screen);
    seen = Text(onScreen) + " at u " + std::to_string(u) + ", v " + std::to_string(v);
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
        return false;
    }
    const float light = Engine::WorldCollector::Shade(camera->GetProjection(), Vector3(0, 0, 1));
    const int x = static_cast<int>(u * static_cast<float>(texture.Width()));
    const int y = static_cast<int>(v * static_cast<float>(texture.Height()));
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const Color32 texel = texture.GetPixel(std::clamp(x + dx, 0, texture.Width() - 1),
                                                   std::clamp(y + dy, 0, texture.Height() - 1));
            const Engine::Color lit = Engine::Color(texel) * box.DrawColor() * light;
            if (Near(onScreen, lit.ToColor32())) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace QueloTest
