#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class RectTransform;

/// A value between a minimum and a maximum, shown by a fill growing from the left and a handle
/// at the value; pressing or dragging inside it sets the value.
class Slider final : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    /// Paths from this object to the fill and the handle, for scene files.
    std::string fillPath;
    std::string handlePath;

    [[nodiscard]] float MinValue() const { return minValue; }
    [[nodiscard]] float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    [[nodiscard]] bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    [[nodiscard]] float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 along the range.
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    [[nodiscard]] float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
};

}  // namespace Engine
