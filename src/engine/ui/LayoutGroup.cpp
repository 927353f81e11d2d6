#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {

namespace {
// Layout runs on the main thread only, one group at a time, so the scratch lists can be shared
// and keep their capacity from frame to frame.
struct Scratch {
    std::vector<RectTransform*> children;
    std::vector<LayoutSizes> sizes;
    std::vector<LayoutSlot> slots;
    std::vector<Vector2> corner;
    std::vector<Vector2> size;
};
Scratch& Shared() {
    static Scratch s;
    return s;
}
}  // namespace

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& list) const {
    list.clear();
    const SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.GetChild(i);
        if (!child.IsAlive() || !child.ActiveInHierarchy()) {
            continue;
        }
        if (RectTransform* rt = RectTransform::Of(child); rt != nullptr && !rt->IgnoresLayout()) {
            list.push_back(rt);
        }
    }
}

LayoutSizes LayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    if (!control) {
        // A child the group does not size keeps its own size, which is then all it asks for.
        const float size = axis == 0 ? child.GetRect().width : child.GetRect().height;
        return {size, size, 0.0f};
    }
    const SceneObject& o = child.GetSceneObject();
    return {LayoutUtility::GetMinSize(o, axis), LayoutUtility::GetPreferredSize(o, axis),
            LayoutUtility::GetFlexibleSize(o, axis)};
}

LayoutTotals LayoutGroup::Totals(int axis) const {
    // Own lists: asking the children may ask nested groups in turn.
    std::vector<RectTransform*> children;
    CollectChildren(children);
    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (RectTransform* c : children) {
        sizes.push_back(ChildSizes(*c, axis));
    }
    const bool alongAxis = (axis == 1) == vertical;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    return alongAxis ? LayoutCalculator::StackedTotals(sizes, spacing, pad)
                     : LayoutCalculator::CrossTotals(sizes, pad);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* self = RectTransform::Of(GetSceneObject())) {
        LayoutRebuilder::MarkLayoutForRebuild(*self);
    }
}

void LayoutGroup::SetLayout() {
    RectTransform* self = RectTransform::Of(GetSceneObject());
    if (self == nullptr) {
        return;
    }
    const Rect area = self->GetRect();
    Scratch& s = Shared();
    CollectChildren(s.children);
    const std::size_t n = s.children.size();
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    const float alignX = static_cast<float>(column) * 0.5f;
    const float alignY = static_cast<float>(row) * 0.5f;  // from the top

    // x and y of each child's top-left corner, measured right and down from the padded corner.
    auto& corner = s.corner;
    auto& size = s.size;
    corner.assign(n, Vector2{});
    size.assign(n, Vector2{});
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float inner = axis == 0 ? area.width - padding.left - padding.right
                                      : area.height - padding.top - padding.bottom;
        const float align = axis == 0 ? alignX : alignY;
        s.sizes.clear();
        for (RectTransform* c : s.children) {
            s.sizes.push_back(ChildSizes(*c, axis));
        }
        const bool alongAxis = (axis == 1) == vertical;
        if (alongAxis) {
            s.slots.resize(n);
            LayoutCalculator::Stack(s.sizes, inner, spacing, control, expand, align, s.slots);
            for (std::size_t i = 0; i < n; ++i) {
                (axis == 0 ? corner[i].x : corner[i].y) = s.slots[i].position;
                (axis == 0 ? size[i].x : size[i].y) = s.slots[i].size;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const LayoutSlot slot =
                    LayoutCalculator::Cross(s.sizes[i], inner, control, expand, align);
                (axis == 0 ? corner[i].x : corner[i].y) = slot.position;
                (axis == 0 ? size[i].x : size[i].y) = slot.size;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& c = *s.children[i];
        // Anchored to the top-left corner of the group, so the group's size does not matter.
        c.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        c.SetSizeDelta(size[i]);
        const Vector2 pivot = c.Pivot();
        c.SetAnchoredPosition({padding.left + corner[i].x + size[i].x * pivot.x,
                               -(padding.top + corner[i].y) - size[i].y * (1.0f - pivot.y)});
    }
}

}  // namespace Engine
