#include "engine/ui/LayoutCalculator.h"

#include <algorithm>

namespace Engine {

LayoutTotals LayoutCalculator::StackedTotals(std::span<const LayoutSizes> children, float spacing,
                                             float padding) {
    LayoutTotals t;
    for (const LayoutSizes& c : children) {
        t.min += c.min;
        t.preferred += std::max(c.min, c.preferred);
        t.flexible += c.flexible;
    }
    if (children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        t.min += gaps;
        t.preferred += gaps;
    }
    t.min += padding;
    t.preferred += padding;
    return t;
}

LayoutTotals LayoutCalculator::CrossTotals(std::span<const LayoutSizes> children, float padding) {
    LayoutTotals t;
    for (const LayoutSizes& c : children) {
        t.min = std::max(t.min, c.min);
        t.preferred = std::max(t.preferred, std::max(c.min, c.preferred));
        t.flexible = std::max(t.flexible, c.flexible);
    }
    t.min += padding;
    t.preferred += padding;
    return t;
}

void LayoutCalculator::Stack(std::span<const LayoutSizes> children, float available, float spacing,
                             bool control, bool forceExpand, float alignment,
                             std::span<LayoutSlot> out) {
    const std::size_t n = std::min(children.size(), out.size());
    if (n == 0) {
        return;
    }
    const float gaps = spacing * static_cast<float>(n - 1);
    float sumMin = 0.0f;
    float sumPref = 0.0f;
    float sumFlex = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const LayoutSizes& c = children[i];
        const float flex = forceExpand ? std::max(c.flexible, 1.0f) : c.flexible;
        sumMin += c.min;
        sumPref += std::max(c.min, c.preferred);
        sumFlex += flex;
    }
    float used = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const LayoutSizes& c = children[i];
        float size = std::max(c.min, c.preferred);
        if (control) {
            const float room = available - gaps;
            const float pref = std::max(c.min, c.preferred);
            const float flex = forceExpand ? std::max(c.flexible, 1.0f) : c.flexible;
            if (room >= sumPref) {
                size = pref;
                if (sumFlex > 0.0f) {
                    size += (room - sumPref) * flex / sumFlex;
                }
            } else if (room > sumMin && sumPref > sumMin) {
                const float t = (room - sumMin) / (sumPref - sumMin);
                size = c.min + (pref - c.min) * t;
            } else {
                size = c.min;
            }
        } else {
            size = c.preferred;
        }
        out[i].size = size;
        used += size;
    }
    used += gaps;
    // Only what no child took up is shared out by the alignment.
    float pos = std::max(0.0f, available - used) * alignment;
    for (std::size_t i = 0; i < n; ++i) {
        out[i].position = pos;
        pos += out[i].size + spacing;
    }
}

LayoutSlot LayoutCalculator::Cross(const LayoutSizes& child, float available, bool control,
                                   bool forceExpand, float alignment) {
    float size = child.preferred;
    if (control) {
        const float pref = std::max(child.min, child.preferred);
        if (forceExpand || child.flexible > 0.0f) {
            size = std::max(child.min, available);
        } else {
            size = std::clamp(pref, child.min, std::max(child.min, available));
        }
    }
    return {(available - size) * alignment, size};
}

}  // namespace Engine
