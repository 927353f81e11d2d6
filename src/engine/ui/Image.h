#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <array>
#include <memory>

namespace Engine {

class Sprite;

/// A picture in the interface, or a plain coloured area when it has no sprite. Sliced, the
/// picture's border stays at its own size in pixels and only the middle stretches, so panels
/// and buttons of any size keep crisp corners.
class Image final : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    [[nodiscard]] Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    /// Share of the picture shown when filled, 0..1.
    [[nodiscard]] float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Horizontal: from the left (false) or right (true); vertical: from the bottom or top;
    /// radial: clockwise from the top (false) or counter-clockwise.
    [[nodiscard]] bool FillFromEnd() const { return fillFromEnd; }
    void SetFillFromEnd(bool value) { fillFromEnd = value; }

    /// The fixed edges for slicing (x left, y bottom, z right, w top, in the picture's pixels);
    /// all zero means the sprite's own border.
    [[nodiscard]] Vector4 Border() const { return border; }
    void SetBorder(Vector4 value) { border = value; }
    /// The border slicing uses: this image's, else its sprite's.
    [[nodiscard]] Vector4 SliceBorder() const;

    /// Keep the sprite's width to height inside the rectangle (letterboxed, centred on it).
    [[nodiscard]] bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    /// Makes the rectangle the sprite's size in pixels; nothing without a sprite.
    void SetNativeSize();

    /// The part of the rectangle (own space) that the picture covers before filling.
    [[nodiscard]] Rect DrawnRect() const;

    void Draw(Draw2D& target, const UiDrawContext& context) const override;

    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float PreferredHeight() const override;

private:
    void DrawPiece(Draw2D& target, const UiDrawContext& context,
                   const std::array<Vector2, 4>& local, const Rect& drawn, Color color) const;
    void DrawSliced(Draw2D& target, const UiDrawContext& context, const Rect& drawn,
                    Color color) const;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;
    bool preserveAspect = false;
    Vector4 border;
};

}  // namespace Engine
