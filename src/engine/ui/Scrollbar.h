#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class RectTransform;

/// The bar beside a scroll view. Its value runs 0..1 along its direction; a vertical bar runs
/// bottom to top, so 1 is the top end of the content.
class Scrollbar final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    UiEvent<float> onValueChanged;
    /// Path from this object to the handle, for scene files.
    std::string handlePath;

    [[nodiscard]] Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    [[nodiscard]] float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Share of the bar the handle covers, 0..1.
    [[nodiscard]] float HandleSize() const { return size; }
    void SetHandleSize(float v);
    void SetHandleRect(RectTransform* rect);

    void OnDrag(PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    void UpdateVisuals();

    Ref<RectTransform> handleRect;
    Direction direction = Direction::BottomToTop;
    float value = 0.0f;
    float size = 0.2f;
};

}  // namespace Engine
