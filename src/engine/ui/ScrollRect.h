#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class RectTransform;
class Scrollbar;

/// A scroll view: content moved inside a clipping viewport by drags (with a fling that slows
/// down and edges that stretch and spring back), by the wheel, by its scroll bars or by code.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    using MovementType = ScrollPhysics::MovementType;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back into bounds.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the fling speed left after one second.
    float decelerationRate = 0.135f;
    /// Pixels moved per wheel step.
    float scrollSensitivity = 30.0f;

    UiEvent<Vector2> onValueChanged;

    /// Paths from this object to the parts, for scene files; resolved when it is created.
    std::string contentPath;
    std::string viewportPath;
    std::string verticalScrollbarPath;
    std::string horizontalScrollbarPath;

    [[nodiscard]] RectTransform* Content() const;
    void SetContent(RectTransform* rect);
    /// The clipping area; this object's own rectangle when none is set.
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* rect);
    void SetVerticalScrollbar(Scrollbar* bar);
    void SetHorizontalScrollbar(Scrollbar* bar);
    [[nodiscard]] Scrollbar* VerticalScrollbar() const;
    [[nodiscard]] Scrollbar* HorizontalScrollbar() const;

    /// (0, 0) shows the bottom-left end of the content, (1, 1) the top-right.
    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    [[nodiscard]] Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = Vector2::Zero(); }
    [[nodiscard]] bool IsDragging() const { return dragging; }

    /// One frame of free motion; the frame's late update calls it with the unscaled delta.
    void Step(float deltaTime);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct Bounds {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    [[nodiscard]] bool GetBounds(Bounds& out) const;
    [[nodiscard]] Vector2 OffsetFor(const Bounds& b, Vector2 shift) const;
    void MoveContentTo(Vector2 anchored);
    void SyncScrollbars();
    [[nodiscard]] Vector2 PointerInViewport(Vector2 screen) const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> verticalBar;
    Ref<Scrollbar> horizontalBar;
    Vector2 velocity;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    bool dragging = false;
    bool syncingBars = false;
};

}  // namespace Engine
