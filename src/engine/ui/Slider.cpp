/*
 * Keeps a value inside a range, rounded to whole numbers on request, and shows it by the anchors
 * of a fill and a handle. Changes of the value pass through Set, which cleans it, updates the
 * visuals and raises onValueChanged if asked to and the value differs. Presses and drags become a
 * fraction of the rectangle's width and take the same path.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Cleans the current value again, so one outside the new range is pulled in and listeners are
    // told: 0.5 becomes 10 when the range turns to 10..20.
    Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

float Slider::Clean(float v) const {
    // The ends may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float cleaned = Clean(v);
    const bool changed = cleaned != value;
    value = cleaned;
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as 0. A reversed range works too: 7.5 in
    // 10..0 gives 0.25.
    return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Rect r = rect->GetRect();
    if (r.width <= 0.0f) {
        return;
    }
    const Vector2 local = rect->WorldToLocal({data.position.x, data.position.y, 0.0f});
    // A pointer beside the rectangle gives a fraction below 0 or above 1, which Clean pulls back
    // to the nearer end.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnCreate() {
    if (SceneObject* o = fillPath.empty() ? nullptr : GetSceneObject().FindChild(fillPath)) {
        SetFillRect(o->GetComponent<RectTransform>());
    }
    if (SceneObject* o = handlePath.empty() ? nullptr : GetSceneObject().FindChild(handlePath)) {
        SetHandleRect(o->GetComponent<RectTransform>());
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == 0 && IsInteractable()) {
        SetFromPointer(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        SetFromPointer(data);
    }
}

}  // namespace Engine
