/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a local position in the
 * Transform, and keeps both current. A setter that changes the rectangle goes through Changed,
 * which first outdates remembered rectangles, then places this object and those below, then queues
 * the layout work. Rectangles are worked out on demand by GetRect, which asks up the parents and
 * remembers its answer for as long as the shared rectEpoch stands still. The Transform reports
 * back through OnTransformChanged, so moves and new parents set by other code end up in the same
 * state.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

// The order matters little here, but both outside references to this object, the rebuilder's queue
// and the Transform's watcher, have to be gone before its memory is.
RectTransform::~RectTransform() {
    // Rectangles below now measure from another parent.
    ++rectEpoch;
    if (layoutQueued) {
        LayoutRebuilder::Forget(*this);
    }
    Transform& t = GetTransform();
    // OnAttached takes the watcher's place without looking who held it, so only a registration
    // that is still ours may be cleared.
    if (t.Watcher() == this) {
        t.SetWatcher(nullptr);
    }
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    TransformWatcher* w = object.GetTransform().Watcher();
    if (w == nullptr) {
        return nullptr;
    }
    // The cast is unchecked: it holds only while RectTransform is the one class that registers
    // itself as a Transform's watcher. IsAlive then filters out a rectangle that still watches but
    // is no longer alive.
    auto* rect = static_cast<RectTransform*>(w);
    return rect->IsAlive() ? rect : nullptr;
}

// Rectangles below may have been worked out while this object had none to offer them, so the epoch
// moves on.
void RectTransform::OnAttached() {
    ++rectEpoch;
    GetTransform().SetWatcher(this);
}

void RectTransform::OnCreate() {
    created = true;
    // Each rectangle of a tree shown for the first time places itself (parents first, though a
    // placement reads only the parent's rectangle, never its position).
    ApplySelf();
    ApplyCreatedChildren();
}

void RectTransform::OnEnable() {
    MarkLayout();
}

void RectTransform::OnDisable() {
    MarkLayout();
}

void RectTransform::OnTransformChanged(Change change) {
    switch (change) {
        case Change::LocalPosition: {
            // PlaceIn's own write comes back here. Taken for a move by code, it would recompute
            // the anchored position it was just derived from and queue the layout again.
            if (placing) {
                return;
            }
            // Code moved the object: the anchored position follows, so the next placement
            // keeps it where it was put.
            if (!hasRootArea) {
                if (const RectTransform* parent = ParentRectTransform()) {
                    const Vector3 local = GetTransform().LocalPosition();
                    // The inverse of PlaceIn. With a parent rectangle from (-100, -50), 200 by
                    // 100, and both anchors at (0, 0), the reference point is (-100, -50), so a
                    // local position of (30, 10) gives an anchored position of (130, 60).
                    anchoredPosition =
                        Vector2{local.x, local.y} - AnchorReference(parent->GetRect());
                }
            }
            MarkLayout();
            return;
        }
        case Change::LeavingParent:
        case Change::Destroyed:
        case Change::SiblingOrder:
            MarkLayout();
            return;
        case Change::Parent:
            // Forces ParentRectTransform to look the parent up afresh, even if the new one
            // happened to match the remembered address and version. RectChanged must come before
            // Apply, which would otherwise place the children by an outdated rectangle.
            parentObject = nullptr;
            RectChanged();
            Apply();
            MarkLayout();
            return;
    }
}

const RectTransform::LayoutParts& RectTransform::Parts() const {
    const SceneObject& o = GetSceneObject();
    // The four pointers and the mask are refreshed together under one version, so a set bit means
    // its pointer can be followed. Whether a part is enabled is not remembered, as switching it
    // does not count as a component change; callers ask for that each time.
    if (partsVersion != o.ComponentsVersion()) {
        partsVersion = o.ComponentsVersion();
        parts.group = o.GetComponent<LayoutGroup>();
        parts.fitter = o.GetComponent<ContentSizeFitter>();
        parts.aspect = o.GetComponent<AspectRatioFitter>();
        parts.element = o.GetComponent<LayoutElement>();
        partsHeld = static_cast<std::uint8_t>((parts.group != nullptr ? kHoldsGroup : 0) |
                                              (parts.fitter != nullptr ? kHoldsFitter : 0) |
                                              (parts.aspect != nullptr ? kHoldsAspect : 0) |
                                              (parts.element != nullptr ? kHoldsElement : 0));
    }
    return parts;
}

std::uint8_t RectTransform::HeldParts() const {
    Parts();
    return partsHeld;
}

LayoutGroup* RectTransform::LiveGroup() const {
    // HeldParts has to run before the pointer is read: it is what replaces pointers left from an
    // earlier set of components. The two getters below rely on the same order.
    if ((HeldParts() & kHoldsGroup) == 0) {
        return nullptr;
    }
    LayoutGroup* g = parts.group;
    return g->IsActiveAndEnabled() ? g : nullptr;
}

ContentSizeFitter* RectTransform::LiveFitter() const {
    if ((HeldParts() & kHoldsFitter) == 0) {
        return nullptr;
    }
    ContentSizeFitter* f = parts.fitter;
    return f->IsActiveAndEnabled() ? f : nullptr;
}

AspectRatioFitter* RectTransform::LiveAspectFitter() const {
    if ((HeldParts() & kHoldsAspect) == 0) {
        return nullptr;
    }
    AspectRatioFitter* a = parts.aspect;
    return a->IsActiveAndEnabled() ? a : nullptr;
}

bool RectTransform::ControlsLayout() const {
    // Asked at every enable and disable of a rectangle: most have none of these parts and
    // read no further than the mask.
    const std::uint8_t held = HeldParts();
    if ((held & (kHoldsGroup | kHoldsFitter | kHoldsAspect)) == 0) {
        return false;
    }
    return (parts.group != nullptr && parts.group->IsActiveAndEnabled()) ||
           (parts.fitter != nullptr && parts.fitter->IsActiveAndEnabled()) ||
           (parts.aspect != nullptr && parts.aspect->IsActiveAndEnabled());
}

bool RectTransform::IgnoresLayout() const {
    if ((HeldParts() & kHoldsElement) == 0) {
        return false;
    }
    const LayoutElement* e = parts.element;
    return e->Enabled() && e->ignoreLayout;
}

void RectTransform::MarkLayout() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// Zero never matches rectEpoch, which starts at 1 and only grows, so the next GetRect works the
// rectangle out again. Raising the epoch outdates the remembered rectangles of all trees at once,
// which is why a rectangle without children leaves it alone.
void RectTransform::RectChanged() {
    cachedEpoch = 0;
    if (GetSceneObject().ChildCount() > 0) {
        ++rectEpoch;
    }
}

void RectTransform::Changed() {
    // Needed even before creation, since GetRect can be asked, and can remember an answer, at that
    // stage.
    RectChanged();
    // Placement and layout marks wait for the first activation, which places the whole subtree
    // and marks the layout anyway.
    if (!created) {
        return;
    }
    Apply();
    MarkLayout();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value != anchorMin) {
        anchorMin = value;
        Changed();
    }
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value != anchorMax) {
        anchorMax = value;
        Changed();
    }
}

// Setting both ends in one call places the subtree once, where SetAnchorMin followed by
// SetAnchorMax would do it twice.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min != anchorMin || max != anchorMax) {
        anchorMin = min;
        anchorMax = max;
        Changed();
    }
}

void RectTransform::SetPivot(Vector2 value) {
    if (value != pivot) {
        pivot = value;
        Changed();
    }
}

// Skips RectChanged, unlike the other setters: GetRect does not read the anchored position, so
// remembered rectangles here and below stay good.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value != anchoredPosition) {
        anchoredPosition = value;
        if (!created) {
            return;
        }
        ApplySelf();  // children hang off our pivot, so they move with us
        MarkLayout();
    }
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value != sizeDelta) {
        sizeDelta = value;
        Changed();
    }
}

// With a size delta of 100, a pivot of 0.5 and an anchored position of 0, the lower offset is -50
// and the upper one 50.
Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

// Moves the lower-left corner and leaves OffsetMax where it was. From offsets -50 and 50 with
// pivot 0.5, a new lower offset of -30 gives a delta of 20: the size delta drops from 100 to 80,
// the anchored position rises by 10, and the upper offset is 10 + 80 * 0.5 = 50 as before.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 delta = value - OffsetMin();
    if (delta == Vector2::Zero()) {
        return;
    }
    sizeDelta -= delta;
    anchoredPosition += Vector2::Scale(delta, Vector2::One() - pivot);
    Changed();
}

// The counterpart for the upper-right corner: the size grows by the delta, and the pivot's share
// of it goes to the position, so OffsetMin holds still.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 delta = value - OffsetMax();
    if (delta == Vector2::Zero()) {
        return;
    }
    sizeDelta += delta;
    anchoredPosition += Vector2::Scale(delta, pivot);
    Changed();
}

// Solves GetRect's size formula for the size delta. In a parent 400 wide with anchors 0 and 1,
// asking for 300 stores -100. The size is not pinned: with anchors apart, it follows the parent's
// next change.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentRect().Size();
    Vector2 value = sizeDelta;
    if (axis == Axis::Horizontal) {
        value.x = size - parent.x * (anchorMax.x - anchorMin.x);
    } else {
        value.y = size - parent.y * (anchorMax.y - anchorMin.y);
    }
    SetSizeDelta(value);
}

RectTransform* RectTransform::ParentRectTransform() const {
    const SceneObject* parent = GetSceneObject().Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The version is compared as well as the address, because the same parent can gain or lose its
    // rectangle or layout group. A parent without a rectangle is remembered too, as nullptr.
    if (parent != parentObject || parent->ComponentsVersion() != parentVersion) {
        parentObject = parent;
        parentVersion = parent->ComponentsVersion();
        parentRect = parent->GetComponent<RectTransform>();
        // What the parent holds changes only with its components, as this cache does.
        parentHoldsGroup = parentRect != nullptr && (parentRect->HeldParts() & kHoldsGroup) != 0;
    }
    return parentRect;
}

RectTransform* RectTransform::ParentGroupRect() const {
    RectTransform* parent = ParentRectTransform();
    // parentHoldsGroup is current only after the ParentRectTransform call above. It spares most
    // rectangles the look at the parent's parts; LiveGroup then checks that the group is switched
    // on now.
    if (parent == nullptr || !parentHoldsGroup) {
        return nullptr;
    }
    return parent->LiveGroup() != nullptr ? parent : nullptr;
}

Rect RectTransform::ParentRect() const {
    // A root area wins over any parent rectangle.
    if (hasRootArea) {
        return rootArea;
    }
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->GetRect();
    }
    return {};
}

// Recurses through ParentRect until it meets a root area, a rectangle still good for this epoch,
// or an object whose parent has none. In a parent 200 wide, anchors 0 and 1, a size delta of -20
// and a pivot of 0.5 give a width of 180 starting at x = -90.
Rect RectTransform::GetRect() const {
    if (cachedEpoch == rectEpoch) {
        return cachedRect;
    }
    const Vector2 parent = ParentRect().Size();
    const Vector2 size{parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    cachedRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    cachedEpoch = rectEpoch;
    return cachedRect;
}

void RectTransform::SetRootArea(Rect area) {
    // The flag is tested too, so the first call takes effect even if the area equals the initial
    // one.
    if (hasRootArea && area == rootArea) {
        return;
    }
    hasRootArea = true;
    rootArea = area;
    Changed();
}

Vector3 RectTransform::LocalScale() const {
    return GetTransform().LocalScale();
}

void RectTransform::SetLocalScale(Vector3 value) {
    GetTransform().SetLocalScale(value);
}

float RectTransform::ZRotation() const {
    return GetTransform().LocalEulerAngles().z;
}

void RectTransform::SetZRotation(float degrees) {
    const Vector3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, e.y, degrees});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    return {m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0.0f}),
            m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0.0f}),
            m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f}),
            m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0.0f})};
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    return GetTransform().WorldToLocalMatrix().MultiplyPoint3x4(world).XY();
}

void RectTransform::ApplySelf() {
    // A root is placed by its Transform (world canvases) or by its canvas (screen overlays).
    if (hasRootArea) {
        return;
    }
    if (const RectTransform* parent = ParentRectTransform()) {
        PlaceIn(parent->GetRect());
    }
}

// The pivot picks a point between the two anchors. In a parent from x = -100, 200 wide, with
// anchors 0.25 and 0.75, a pivot of 0 measures from -50, 0.5 from 0 and 1 from 50.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    return {p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

void RectTransform::PlaceIn(const Rect& p) {
    const Vector2 local = AnchorReference(p) + anchoredPosition;
    Transform& t = GetTransform();
    const Vector3 old = t.LocalPosition();
    // An unchanged position is not written, so the Transform is left alone. The z set by other
    // code is kept.
    if (old.x != local.x || old.y != local.y) {
        placing = true;
        t.SetLocalPosition({local.x, local.y, old.z});
        placing = false;
    }
}

// Expects this rectangle's change to have been announced by RectChanged already, as it places by
// GetRect. A child without a rectangle ends the walk: nothing below it is visited.
void RectTransform::ApplyChildren() {
    // This rectangle is worked out once for all children, not once per child up the ancestors.
    SceneObject& self = GetSceneObject();
    if (self.ChildCount() == 0) {
        return;
    }
    const Rect mine = GetRect();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        if (RectTransform* child = Of(self.GetChild(i))) {
            if (!child->hasRootArea) {
                child->PlaceIn(mine);
            }
            // A group or fitter below may size itself from this rectangle.
            if (child->ControlsLayout()) {
                child->MarkLayout();
            }
            // A child's own rectangle follows this one only where its anchors stretch it;
            // otherwise what hangs below it stays where it is.
            if (child->hasRootArea || child->Stretches()) {
                child->ApplyChildren();
            }
        }
    }
}

// Goes below every child it places, whether or not that child stretches, where ApplyChildren stops
// at one of fixed size.
void RectTransform::ApplyCreatedChildren() {
    SceneObject& self = GetSceneObject();
    if (self.ChildCount() == 0) {
        return;
    }
    const Rect mine = GetRect();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        if (RectTransform* child = Of(self.GetChild(i)); child != nullptr && child->created) {
            if (!child->hasRootArea) {
                child->PlaceIn(mine);
            }
            if (child->ControlsLayout()) {
                child->MarkLayout();
            }
            child->ApplyChildren();
        }
    }
}

// Exact comparison suffices: equal anchors make the factor of the parent's size in GetRect exactly
// zero.
bool RectTransform::Stretches() const {
    return anchorMin.x != anchorMax.x || anchorMin.y != anchorMax.y;
}

void RectTransform::Apply() {
    ApplySelf();
    ApplyChildren();
}

}  // namespace Engine
