#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace Engine {

class AspectRatioFitter;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;

/// The rectangle of an interface object, laid out against its parent's rectangle.
///
/// The object's Transform stays the one truth for its pose: this component writes the local x
/// and y it derives from anchors and anchored position into the Transform, while scale and
/// rotation are read from it. So world matrices, hit tests and drawing all follow rotation,
/// scale and mirroring set on the Transform. The anchored position and the local x and y are
/// one state: setting the Transform's local (or world) position moves the anchored position
/// with it, so a position set by code stays.
///
/// Placement is done when something changes (anchors, pivot, size, anchored position, the
/// parent's rectangle, a new parent), not every frame. What a change means for layout groups
/// and fitters is queued with the layout rebuilder (see LayoutRebuilder), which the canvases
/// run once a frame. The rectangle watches its object's Transform (its only watcher).
class RectTransform final : public Component, private TransformWatcher {
public:
    ~RectTransform() override;

    /// The rectangle of an object, or nullptr; cheaper than GetComponent.
    [[nodiscard]] static RectTransform* Of(const SceneObject& object);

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
    /// The parent's rectangle when a live layout group on it places this one, or nullptr.
    [[nodiscard]] RectTransform* ParentGroupRect() const;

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

    // The layout components on this object, looked up once and again only after a component
    // was added to the object or taken off it. Each is returned only while active and enabled.
    [[nodiscard]] LayoutGroup* LiveGroup() const;
    [[nodiscard]] ContentSizeFitter* LiveFitter() const;
    [[nodiscard]] AspectRatioFitter* LiveAspectFitter() const;
    /// A group or a fitter on this object sets sizes or places children.
    [[nodiscard]] bool ControlsLayout() const;
    /// An enabled layout element here tells the group above to leave this object alone.
    [[nodiscard]] bool IgnoresLayout() const;

protected:
    void OnAttached() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;

    struct LayoutParts {
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        AspectRatioFitter* aspect = nullptr;
        LayoutElement* element = nullptr;
    };

    static constexpr std::uint8_t kHoldsGroup = 1;
    static constexpr std::uint8_t kHoldsFitter = 2;
    static constexpr std::uint8_t kHoldsAspect = 4;
    static constexpr std::uint8_t kHoldsElement = 8;

    void OnTransformChanged(Change change) override;
    const LayoutParts& Parts() const;
    /// Which parts the object has (kHolds...), up to date.
    [[nodiscard]] std::uint8_t HeldParts() const;
    /// Tells the layout rebuilder this rectangle changed in a way groups and fitters may follow.
    void MarkLayout();
    /// Placement and layout after a change of anchors, pivot or size.
    void Changed();
    void ApplySelf();
    void ApplyChildren();
    /// The children already placed once (moved here while this one was never shown); the
    /// others place themselves when they first show.
    void ApplyCreatedChildren();
    /// Its size depends on its parent's (anchors apart on either axis).
    [[nodiscard]] bool Stretches() const;
    /// Its rectangle changed: its own remembered one is out, and every other's when rectangles
    /// hang below it (theirs may follow it).
    void RectChanged();
    /// The point of a parent rectangle the anchored position is measured from.
    [[nodiscard]] Vector2 AnchorReference(const Rect& parent) const;
    /// Places this rectangle's pivot in a parent rectangle by its anchors and offset.
    void PlaceIn(const Rect& parent);

    // First what marking the layout reads at every activation and deactivation: with the
    // component's own state it spans the rectangle's first two cache lines. Most rectangles
    // hold no layout part, and then nothing past the mask of parts is read.
    //
    // False until the object is first active: a copy of a template is placed once, when it is
    // shown, not again for every member its file sets.
    bool created = false;
    // Queued with the layout rebuilder as the root of a layout to redo.
    bool layoutQueued = false;
    mutable std::uint8_t partsHeld = 0;
    // True while this rectangle writes the Transform itself (not a position set by code).
    bool placing = false;
    mutable std::uint32_t partsVersion = 0;
    // The parent's rectangle, looked up again when the parent or its components change, and
    // whether a layout group is on it: a change here asks nothing of the parent's rectangle
    // when none is.
    mutable const SceneObject* parentObject = nullptr;
    mutable RectTransform* parentRect = nullptr;
    mutable std::uint32_t parentVersion = 0;
    bool hasRootArea = false;
    mutable bool parentHoldsGroup = false;
    mutable LayoutParts parts;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Rect rootArea;
    // The rectangle last worked out, good while `rectEpoch` stays what it was then: a bar's
    // fill that moves every frame finds its parent's rectangle without a walk to the canvas.
    static inline std::uint64_t rectEpoch = 1;
    mutable Rect cachedRect;
    mutable std::uint64_t cachedEpoch = 0;
};

}  // namespace Engine
