#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>

namespace Engine {

/// The rectangle of an interface object, laid out against its parent's rectangle.
///
/// The object's Transform stays the one truth for its pose: this component writes the local x
/// and y it derives from anchors and anchored position into the Transform, while scale and
/// rotation are read from it. So world matrices, hit tests and drawing all follow rotation,
/// scale and mirroring set on the Transform.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    [[nodiscard]] Vector2 AnchorMin() const { return anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const { return anchorMax; }
    [[nodiscard]] Vector2 Pivot() const { return pivot; }
    /// Offset of the pivot from the anchor reference point, in the parent's units.
    [[nodiscard]] Vector2 AnchoredPosition() const { return anchoredPosition; }
    /// Size beyond the span of the anchors.
    [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    /// Lower-left corner relative to the lower-left anchor, and upper-right relative to the
    /// upper-right anchor.
    [[nodiscard]] Vector2 OffsetMin() const;
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    /// Makes the rectangle that wide (or high) without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in this object's own space (the pivot is the origin).
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vector2 Size() const { return GetRect().Size(); }

    /// The parent's rectangle, or (for a root) the area its canvas gives it.
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] RectTransform* ParentRectTransform() const;

    [[nodiscard]] Vector3 LocalScale() const;
    void SetLocalScale(Vector3 value);
    /// Rotation about the view axis, degrees.
    [[nodiscard]] float ZRotation() const;
    void SetZRotation(float degrees);

    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    /// World point into this rectangle's own space (z dropped).
    [[nodiscard]] Vector2 WorldToLocal(Vector3 world) const;

    /// Root rectangles (a canvas) get their area from outside.
    void SetRootArea(Rect area);

    /// Writes the derived local position into the Transform, here and below.
    void Apply();

protected:
    void OnCreate() override { Apply(); }

private:
    void ApplySelf();
    void ApplyChildren();
    /// Places this rectangle's pivot in a parent rectangle by its anchors and offset.
    void PlaceIn(const Rect& parent);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    bool hasRootArea = false;
    Rect rootArea;
};

}  // namespace Engine
