/*
 * Enabled cameras register themselves in one list, and Main searches it in order for the first
 * usable one. Each conversion between world, viewport and screen builds a Projection from the
 * current pose, lens and screen size and lets it do the maths. Nothing is cached, so a change to
 * any of these counts from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* c : Cameras()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->GetSceneObject().IsAlive()) {
            return c;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    // The others keep their order, while a camera enabled again joins the end: with A then B
    // enabled, switching A off and on makes B the main one.
    std::erase(Cameras(), this);
}

float Camera::Aspect() const {
    // Converted before dividing, since whole numbers would turn 1920 / 1080 into 1.
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Projection Camera::GetProjection() const {
    Projection p;
    const Transform& t = GetTransform();
    p.position = t.Position();
    p.rotation = t.Rotation();
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.orthographicSize = orthographicSize;
    p.nearClip = nearClip;
    p.farClip = farClip;
    p.pixelWidth = static_cast<float>(Screen::Width());
    p.pixelHeight = static_cast<float>(Screen::Height());
    return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return GetProjection().WorldToScreenPoint(world);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return GetProjection().WorldToViewportPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return GetProjection().ScreenToWorldPoint(screen);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return GetProjection().ViewportToWorldPoint(viewport);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return GetProjection().ScreenPointToRay(screen);
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    return GetProjection().ViewportPointToRay(viewport);
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
    return GetProjection().IsVisible(worldBounds);
}

}  // namespace Engine
