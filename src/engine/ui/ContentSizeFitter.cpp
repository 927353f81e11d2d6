/*
 * Sizes rectangles by their content or by an aspect ratio, and also holds LayoutElement's
 * SetDirty, which asks for a rebuild in the same way. SetDirty changes no size; it marks the
 * object's own rectangle with LayoutRebuilder, and the new size is worked out when SetLayout runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {
void MarkOwnLayout(const SceneObject& object) {
    // An object without a RectTransform has nothing to lay out, so the request is dropped.
    if (RectTransform* rect = RectTransform::Of(object)) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}
}  // namespace

void ContentSizeFitter::SetDirty() {
    MarkOwnLayout(GetSceneObject());
}

void AspectRatioFitter::SetDirty() {
    MarkOwnLayout(GetSceneObject());
}

void LayoutElement::SetDirty() {
    MarkOwnLayout(GetSceneObject());
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = RectTransform::Of(GetSceneObject());
    if (rt == nullptr) {
        return;
    }
    const SceneObject& o = GetSceneObject();
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Width goes first, so a height that depends on the width is asked for once the new width is
    // set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) {
            continue;
        }
        const float size = modes[axis] == FitMode::MinSize
                               ? LayoutUtility::GetMinSize(o, axis)
                               : LayoutUtility::GetPreferredSize(o, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void AspectRatioFitter::SetLayout() {
    RectTransform* rt = RectTransform::Of(GetSceneObject());
    // The ratio is used as a divisor below, so it must be positive.
    if (rt == nullptr || aspectRatio <= 0.0f) {
        return;
    }
    const Vector2 size = rt->GetRect().Size();
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.x / aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.y * aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = rt->ParentRect().Size();
            // A parent without an area gives nothing to fit to, so the rectangle stays as it is.
            if (parent.x <= 0.0f || parent.y <= 0.0f) {
                return;
            }
            Vector2 wanted{parent.x, parent.x / aspectRatio};
            const bool tooTall = wanted.y > parent.y;
            // Fitting takes the smaller candidate, enveloping the larger. In a 200 x 100 parent
            // with ratio 1, the width gives 200 x 200, which is too tall: FitInParent switches to
            // 100 x 100, EnvelopeParent keeps 200 x 200.
            if ((aspectMode == AspectMode::FitInParent) == tooTall) {
                wanted = {parent.y * aspectRatio, parent.y};
            }
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rt->SetAnchoredPosition(Vector2::Zero());
            // With the anchors stretched over the parent, the size delta is the difference from
            // the parent's size: 100 x 100 in 200 x 100 needs (-100, 0).
            rt->SetSizeDelta(wanted - parent);
            return;
        }
    }
}

}  // namespace Engine
