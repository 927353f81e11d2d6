/*
 * Scrolls a content rectangle inside a viewport by drag, wheel, scrollbars and leftover momentum.
 * Each input measures both rectangles with GetBounds, has ScrollPhysics work out a position for
 * each axis, and hands it to MoveContentTo, which writes it, updates the bars and raises
 * onValueChanged. Step runs every late update: during a drag it only records velocity, afterwards
 * it spends that velocity and pulls the content back to its bounds.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace Engine {

void ScrollRect::SetContent(RectTransform* rect) {
    content = rect;
}

void ScrollRect::SetViewport(RectTransform* rect) {
    viewport = rect;
}

// Without a viewport of its own choosing, the scroll view's own rectangle serves as one.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

// On false, out is left untouched, so callers must not read it.
bool ScrollRect::GetBounds(Bounds& out) const {
    const RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (c == nullptr || v == nullptr) {
        return false;
    }
    const Rect vr = v->GetRect();
    out.viewMin = vr.Min();
    out.viewMax = vr.Max();
    const auto corners = c->GetWorldCorners();
    const Matrix4x4 toView = v->GetTransform().WorldToLocalMatrix();
    Vector2 lo = toView.MultiplyPoint3x4(corners[0]).XY();
    Vector2 hi = lo;
    // All four corners are taken because the content may be rotated, scaled or mirrored against
    // the viewport; the result is the upright box around them.
    for (const Vector3& w : corners) {
        const Vector2 p = toView.MultiplyPoint3x4(w).XY();
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    out.contentMin = lo;
    out.contentMax = hi;
    return true;
}

// Tells what correction the content would need after moving by shift, without moving it. The shift
// is a difference of anchored positions added to bounds in viewport space, so a unit has to mean
// the same in the content's parent and in the viewport. An axis that does not scroll gets no
// correction.
Vector2 ScrollRect::OffsetFor(const Bounds& b, Vector2 shift) const {
    Vector2 o;
    if (horizontal) {
        o.x = ScrollPhysics::Offset(b.viewMin.x, b.viewMax.x, b.contentMin.x + shift.x,
                                    b.contentMax.x + shift.x, false);
    }
    if (vertical) {
        // A short list rests at the top of its view.
        o.y = ScrollPhysics::Offset(b.viewMin.y, b.viewMax.y, b.contentMin.y + shift.y,
                                    b.contentMax.y + shift.y, true);
    }
    return o;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    Vector2 target = c->AnchoredPosition();
    if (horizontal) {
        target.x = anchored.x;
    }
    if (vertical) {
        target.y = anchored.y;
    }
    // At rest, Step comes through here each frame, and this test keeps listeners from being called
    // for nothing. The bars are brought up to date first, so a listener finds them matching the
    // content.
    if (target != c->AnchoredPosition()) {
        c->SetAnchoredPosition(target);
        SyncScrollbars();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

// Vertically, 1 is the top of the content and 0 the bottom. Values leave that range while elastic
// content is pulled past an edge.
Vector2 ScrollRect::NormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) {
        return {};
    }
    return {ScrollPhysics::Normalized(b.viewMin.x, b.viewMax.x, b.contentMin.x, b.contentMax.x),
            ScrollPhysics::Normalized(b.viewMin.y, b.viewMax.y, b.contentMin.y, b.contentMax.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    Bounds b;
    RectTransform* c = content.Get();
    if (!GetBounds(b) || c == nullptr) {
        return;
    }
    Vector2 shift;
    // An axis whose content fits the view has no range to scroll, so its shift stays zero.
    if ((b.contentMax.x - b.contentMin.x) > (b.viewMax.x - b.viewMin.x)) {
        shift.x = ScrollPhysics::ShiftForNormalized(std::clamp(value.x, 0.0f, 1.0f), b.viewMin.x,
                                                    b.viewMax.x, b.contentMin.x, b.contentMax.x);
    }
    if ((b.contentMax.y - b.contentMin.y) > (b.viewMax.y - b.viewMin.y)) {
        shift.y = ScrollPhysics::ShiftForNormalized(std::clamp(value.y, 0.0f, 1.0f), b.viewMin.y,
                                                    b.viewMax.y, b.contentMin.y, b.contentMax.y);
    }
    // A fling still running would carry the content away from the place just asked for.
    velocity = Vector2::Zero();
    MoveContentTo(c->AnchoredPosition() + shift);
}

// The other axis is handed its current value, which SetNormalizedPosition clamps, so content
// pulled past an edge there is brought back to it.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

// Out of line, as the content's and the bars' classes are only declared in the header.
RectTransform* ScrollRect::Content() const {
    return content.Get();
}

Scrollbar* ScrollRect::VerticalScrollbar() const {
    return verticalBar.Get();
}

Scrollbar* ScrollRect::HorizontalScrollbar() const {
    return horizontalBar.Get();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalBar = bar;
    if (bar != nullptr) {
        bar->onValueChanged.AddListener(*this, [this](float v) {
            // Acts only on changes made through the bar, not on those SyncScrollbars causes while
            // it copies the content's state into the bar.
            if (!syncingBars) {
                SetVerticalNormalizedPosition(v);
            }
        });
    }
    SyncScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    horizontalBar = bar;
    if (bar != nullptr) {
        bar->onValueChanged.AddListener(*this, [this](float v) {
            if (!syncingBars) {
                SetHorizontalNormalizedPosition(v);
            }
        });
    }
    SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
    Bounds b;
    if (!GetBounds(b)) {
        return;
    }
    syncingBars = true;
    const Vector2 n = NormalizedPosition();
    auto share = [](float view, float contentSize) {
        // The handle shows the visible share of the content: a view of 100 over 400 gives 0.25.
        // Content without size fills the bar, which also avoids a division by zero.
        return contentSize > 0.0f ? std::clamp(view / contentSize, 0.0f, 1.0f) : 1.0f;
    };
    if (Scrollbar* bar = verticalBar.Get()) {
        bar->SetHandleSize(share(b.viewMax.y - b.viewMin.y, b.contentMax.y - b.contentMin.y));
        bar->SetValueWithoutNotify(std::clamp(n.y, 0.0f, 1.0f));
    }
    if (Scrollbar* bar = horizontalBar.Get()) {
        bar->SetHandleSize(share(b.viewMax.x - b.viewMin.x, b.contentMax.x - b.contentMin.x));
        bar->SetValueWithoutNotify(std::clamp(n.x, 0.0f, 1.0f));
    }
    syncingBars = false;
}

// Takes screen coordinates as world coordinates at z = 0, so it relies on the canvas being laid
// out in screen units.
Vector2 ScrollRect::PointerInViewport(Vector2 screen) const {
    const RectTransform* v = Viewport();
    return v != nullptr ? v->WorldToLocal({screen.x, screen.y, 0.0f}) : screen;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == 0) {
        // Pressing on moving content stops it, even if no drag follows.
        velocity = Vector2::Zero();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (data.button != 0 || c == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Pointer and content are recorded at the same moment, as OnDrag works from these two and not
    // from the last event. Resetting previousPosition keeps earlier movement out of the drag's
    // first velocity.
    pointerStart = PointerInViewport(data.position);
    contentStart = c->AnchoredPosition();
    previousPosition = contentStart;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    Bounds b;
    if (!dragging || c == nullptr || !GetBounds(b)) {
        return;
    }
    // The whole movement since the start is applied each time, so the rubber resistance does not
    // add up, and bringing the pointer back brings the content back. A pointer gone from 10 to 40
    // wants the content 30 beyond its start.
    const Vector2 wanted = contentStart + (PointerInViewport(data.position) - pointerStart);
    const Vector2 shift = wanted - c->AnchoredPosition();
    // The bounds were measured at the content's present place, so the shift carries them to the
    // wanted one, where Drag needs the offset.
    const Vector2 offset = OffsetFor(b, shift);
    const Vector2 viewSize = b.viewMax - b.viewMin;
    MoveContentTo({ScrollPhysics::Drag(wanted.x, offset.x, viewSize.x, movementType),
                   ScrollPhysics::Drag(wanted.y, offset.y, viewSize.y, movementType)});
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == 0) {
        // The velocity is kept: Step turns it into the fling from the next update on.
        dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    Bounds b;
    if (c == nullptr || !IsActiveAndEnabled() || !GetBounds(b)) {
        return;
    }
    Vector2 delta = data.scrollDelta;
    // A view with one axis accepts the wheel's other direction when its own is zero: a vertical
    // list given (3, 0) scrolls by (0, 3).
    if (vertical && !horizontal) {
        delta = {0.0f, delta.y != 0.0f ? delta.y : delta.x};
    } else if (horizontal && !vertical) {
        delta = {delta.x != 0.0f ? delta.x : delta.y, 0.0f};
    }
    // The wheel turned up shows what lies above: the content moves down.
    Vector2 position = c->AnchoredPosition() - delta * scrollSensitivity;
    // Only clamped content is corrected here. Elastic content may go past its bound, and Step
    // springs it back.
    if (movementType == MovementType::Clamped) {
        position += OffsetFor(b, position - c->AnchoredPosition());
    }
    MoveContentTo(position);
}

void ScrollRect::Step(float deltaTime) {
    RectTransform* c = content.Get();
    Bounds b;
    if (c == nullptr || !GetBounds(b) || deltaTime <= 0.0f) {
        return;
    }
    const Vector2 offset = OffsetFor(b, Vector2::Zero());
    const Vector2 position = c->AnchoredPosition();
    if (dragging) {
        if (inertia) {
            const Vector2 frameVelocity = (position - previousPosition) / deltaTime;
            // Blends in the new measurement by time, so one uneven frame does not decide the
            // fling. At 0.02 s the weight is 0.2: from rest, a frame at 500 gives 100. From 0.1 s
            // up, the new value replaces the old.
            velocity =
                Vector2::LerpUnclamped(velocity, frameVelocity, std::min(1.0f, deltaTime * 10.0f));
        }
        previousPosition = position;
        return;
    }
    Vector2 next = position;
    // An axis that is off is passed a zero offset, and MoveContentTo ignores its result.
    next.x = ScrollPhysics::Release(position.x, horizontal ? offset.x : 0.0f, velocity.x, deltaTime,
                                    movementType, inertia, decelerationRate, elasticity);
    next.y = ScrollPhysics::Release(position.y, vertical ? offset.y : 0.0f, velocity.y, deltaTime,
                                    movementType, inertia, decelerationRate, elasticity);
    MoveContentTo(next);
    // Read back instead of copied from next, because MoveContentTo may have left an axis where it
    // was.
    previousPosition = c->AnchoredPosition();
    // Content that grew or shrank changes the bars without moving.
    SyncScrollbars();
}

void ScrollRect::OnCreate() {
    SceneObject& self = GetSceneObject();
    auto find = [&](const std::string& path) -> SceneObject* {
        return path.empty() ? nullptr : self.FindChild(path);
    };
    // Content and viewport come before the bars, since attaching a bar syncs it at once and needs
    // the bounds of both. An empty path leaves that part as it is.
    if (SceneObject* o = find(contentPath)) {
        SetContent(o->GetComponent<RectTransform>());
    }
    if (SceneObject* o = find(viewportPath)) {
        SetViewport(o->GetComponent<RectTransform>());
    }
    if (SceneObject* o = find(verticalScrollbarPath)) {
        SetVerticalScrollbar(o->GetComponent<Scrollbar>());
    }
    if (SceneObject* o = find(horizontalScrollbarPath)) {
        SetHorizontalScrollbar(o->GetComponent<Scrollbar>());
    }
}

void ScrollRect::OnLateUpdate() {
    // Unscaled time keeps scrolling at its usual pace when game time is slowed or stopped.
    Step(Time::UnscaledDeltaTime());
}

}  // namespace Engine
