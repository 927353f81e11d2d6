#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace Engine {

class Draw2D;
class Material;
class RectTransform;
struct UiDrawContext;

/// Something the interface draws inside its rectangle and that taps can hit.
class Graphic : public Component {
public:
    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    /// The material it draws with: the one set (shared with other graphics, as materials loaded
    /// by resource path are), or none for the plain interface look.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value);
    /// A copy of the current material owned by this graphic alone (made on first use), so a
    /// change to it touches no other graphic.
    [[nodiscard]] Material& GetMaterialInstance();
    [[nodiscard]] bool HasInstanceMaterial() const { return ownsMaterial; }

    /// Taps stop at graphics that are raycast targets.
    [[nodiscard]] bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    [[nodiscard]] RectTransform* GetRectTransform() const;
    /// After the rectangle test: whether the point (in the rectangle's own space) hits.
    [[nodiscard]] virtual bool HitsLocalPoint(Vector2 local) const;

    /// Draws with the alpha of the groups above already folded into `context`.
    virtual void Draw(Draw2D& target, const UiDrawContext& context) const;

protected:
    /// What this graphic asks of the layout changed (its text or picture).
    void MarkLayoutChanged() const;
    /// Colour times material tint and group alpha; greyed when the material draws in grey.
    [[nodiscard]] Color FinalColor(const UiDrawContext& context) const;

private:
    Color color = Color::White();
    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
    bool raycastTarget = true;
};

}  // namespace Engine
