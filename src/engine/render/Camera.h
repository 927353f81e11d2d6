#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Projection.h"

namespace Engine {

/// Looks at the world from its object's pose and draws it to the whole screen. Positions on the
/// screen are pixels, origin bottom-left, y up; the aspect follows the screen's size.
class Camera : public Component {
public:
    /// The camera the world is drawn with: the first one enabled that is still enabled.
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    [[nodiscard]] float NearClipPlane() const { return nearClip; }
    void SetNearClipPlane(float value) { nearClip = value; }
    [[nodiscard]] float FarClipPlane() const { return farClip; }
    void SetFarClipPlane(float value) { farClip = value; }
    [[nodiscard]] bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    [[nodiscard]] float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    [[nodiscard]] Color BackgroundColor() const { return background; }
    void SetBackgroundColor(Color value) { background = value; }
    /// Screen width / height.
    [[nodiscard]] float Aspect() const;

    /// The camera's maths for its current pose and the current screen.
    [[nodiscard]] Projection GetProjection() const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector2 viewport) const;
    /// Whether any part of the box may be in view.
    [[nodiscard]] bool IsVisible(const Bounds& worldBounds) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace Engine
