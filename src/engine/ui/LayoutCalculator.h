#pragma once

#include <span>

namespace Engine {

/// What one child asks of an axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// Where a group puts one child on an axis: distance of its near edge from the group's near edge
/// (left, or top), and its size.
struct LayoutSlot {
    float position = 0.0f;
    float size = 0.0f;
};

/// The sums a horizontal or vertical group asks of its own parent on an axis.
struct LayoutTotals {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// The arithmetic of horizontal and vertical layout groups, kept apart from scene objects.
class LayoutCalculator {
public:
    /// Totals of children stacked along the axis with spacing and padding at both ends.
    [[nodiscard]] static LayoutTotals StackedTotals(std::span<const LayoutSizes> children,
                                                    float spacing, float padding);
    /// Totals of children side by side across the axis (the largest child counts).
    [[nodiscard]] static LayoutTotals CrossTotals(std::span<const LayoutSizes> children,
                                                  float padding);

    /// Places children one after another along the axis.
    /// `available` is the inner length (padding already taken off), `alignment` 0 (near edge)
    /// to 1 (far edge). Children with `control` get a size between their min and preferred,
    /// growing by flexible shares when there is room; otherwise their `preferred` is taken as
    /// their fixed size.
    static void Stack(std::span<const LayoutSizes> children, float available, float spacing,
                      bool control, bool forceExpand, float alignment, std::span<LayoutSlot> out);
    /// Places one child across the axis.
    [[nodiscard]] static LayoutSlot Cross(const LayoutSizes& child, float available, bool control,
                                          bool forceExpand, float alignment);
};

}  // namespace Engine
