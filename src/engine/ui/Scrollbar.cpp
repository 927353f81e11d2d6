/*
 * Turns a value and a handle size, both kept within 0..1, into the anchors of a handle rectangle,
 * and turns drags with button 0 back into a value. The setters store their field and then
 * re-anchor the handle through UpdateVisuals. Only SetValue raises onValueChanged, so code that
 * mirrors another state into the bar can use the quiet variant.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void Scrollbar::SetDirection(Direction v) {
    direction = v;
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed) {
        onValueChanged.Invoke(value);
    }
}

void Scrollbar::SetValueWithoutNotify(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) {
        return;
    }
    value = v;
    UpdateVisuals();
}

void Scrollbar::SetHandleSize(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == size) {
        return;
    }
    size = v;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (handle == nullptr) {
        return;
    }
    // The handle slides over the part of the bar it does not cover: value 0.5 with size 0.2 gives
    // anchors 0.4 to 0.6.
    const float lo = value * (1.0f - size);
    const float hi = lo + size;
    if (direction == Direction::BottomToTop) {
        handle->SetAnchors({0.0f, lo}, {1.0f, hi});
    } else {
        handle->SetAnchors({lo, 0.0f}, {hi, 1.0f});
    }
}

void Scrollbar::OnCreate() {
    if (SceneObject* o = handlePath.empty() ? nullptr : GetSceneObject().FindChild(handlePath)) {
        SetHandleRect(o->GetComponent<RectTransform>());
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || !IsInteractable() || data.button != 0) {
        return;
    }
    const Rect r = rect->GetRect();
    const Vector2 local = rect->WorldToLocal({data.position.x, data.position.y, 0.0f});
    const float length = direction == Direction::BottomToTop ? r.height : r.width;
    const float along = direction == Direction::BottomToTop ? local.y - r.y : local.x - r.x;
    const float free = length * (1.0f - size);
    // A handle as long as the bar has no room to slide, and the division would be by zero.
    if (free > 0.0f) {
        // Centres the handle on the pointer, the inverse of UpdateVisuals: length 200, size 0.2
        // and a pointer at 100 give (100 - 20) / 160 = 0.5.
        SetValue((along - length * size * 0.5f) / free);
    }
}

}  // namespace Engine
