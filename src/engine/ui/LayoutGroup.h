#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutCalculator.h"

#include <vector>

namespace Engine {

class RectTransform;

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Lays its active children out in a row (horizontal) or a column (vertical, top down).
/// Children whose layout element ignores the layout are left alone.
class LayoutGroup : public Component, public ILayoutElement {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    LayoutPadding padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    [[nodiscard]] bool IsVertical() const { return vertical; }

    /// Puts the children in place inside this object's rectangle.
    void SetLayout();
    /// Lays the children out again at the next layout; call after changing a field.
    void SetDirty();

    /// What the children add up to, on each axis.
    [[nodiscard]] LayoutTotals Totals(int axis) const;

    [[nodiscard]] float MinWidth() const override { return Totals(0).min; }
    [[nodiscard]] float PreferredWidth() const override { return Totals(0).preferred; }
    [[nodiscard]] float FlexibleWidth() const override { return Totals(0).flexible; }
    [[nodiscard]] float MinHeight() const override { return Totals(1).min; }
    [[nodiscard]] float PreferredHeight() const override { return Totals(1).preferred; }
    [[nodiscard]] float FlexibleHeight() const override { return Totals(1).flexible; }

protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void CollectChildren(std::vector<RectTransform*>& list) const;
    [[nodiscard]] LayoutSizes ChildSizes(RectTransform& child, int axis) const;

    bool vertical;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Engine
