#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace Engine {

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax = value;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    ApplySelf();  // children hang off our pivot, so they move with us
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    Apply();
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 delta = value - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += Vector2::Scale(delta, Vector2::One() - pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 delta = value - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += Vector2::Scale(delta, pivot);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentRect().Size();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
    }
    Apply();
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (hasRootArea) {
        return rootArea;
    }
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->GetRect();
    }
    return {};
}

Rect RectTransform::GetRect() const {
    const Vector2 parent = ParentRect().Size();
    const Vector2 size{parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetRootArea(Rect area) {
    hasRootArea = true;
    rootArea = area;
    Apply();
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

void RectTransform::PlaceIn(const Rect& p) {
    const Vector2 ref{p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                      p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    const Vector2 local = ref + anchoredPosition;
    Transform& t = GetTransform();
    const Vector3 old = t.LocalPosition();
    if (old.x != local.x || old.y != local.y) {
        t.SetLocalPosition({local.x, local.y, old.z});
    }
}

void RectTransform::ApplyChildren() {
    // This rectangle is worked out once for all children, not once per child up the ancestors.
    SceneObject& self = GetSceneObject();
    if (self.ChildCount() == 0) {
        return;
    }
    const Rect mine = GetRect();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        if (RectTransform* child = self.GetChild(i).GetComponent<RectTransform>()) {
            if (!child->hasRootArea) {
                child->PlaceIn(mine);
            }
            child->ApplyChildren();
        }
    }
}

void RectTransform::Apply() {
    ApplySelf();
    ApplyChildren();
}

}  // namespace Engine
