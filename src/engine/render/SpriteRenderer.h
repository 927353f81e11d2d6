#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>

namespace Engine {

struct Projection;

/// Draws a sprite as a flat quad at its object's pose, or as a billboard that always faces the
/// camera. Without a sprite it draws its colour over `Size` world units.
class SpriteRenderer : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Engine::Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> value) { sprite = std::move(value); }
    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// The world size when there is no sprite (a sprite brings its own).
    [[nodiscard]] Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    [[nodiscard]] bool Billboard() const { return billboard; }
    void SetBillboard(bool value) { billboard = value; }
    [[nodiscard]] bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }

    /// The quad's corners in world space (bottom-left, top-left, top-right, bottom-right) as seen
    /// by this camera.
    [[nodiscard]] std::array<Vector3, 4> WorldCorners(const Projection& camera) const;
    [[nodiscard]] Engine::Bounds Bounds(const Projection& camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Sprite> sprite;
    Color color = Color::White();
    Vector2 size = Vector2::One();
    bool billboard = false;
    bool flipX = false;
};

}  // namespace Engine
