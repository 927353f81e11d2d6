/*
 * Changes a colour's saturation by scaling each channel's distance from a weighted brightness.
 */
#include "foundation/extensions/ColorExtensions.h"

#include <cmath>

namespace Orvane::Extensions {

Engine::Color ColorExtensions::ChangeSaturation(Engine::Color c, float change) {
    const float p = std::sqrt(0.299f * c.r * c.r + 0.587f * c.g * c.g + 0.114f * c.b * c.b);
    // Nothing is clamped: pure red with change 2 has p near 0.547 and gives about 1.453, -0.547,
    // -0.547.
    return {p + (c.r - p) * change, p + (c.g - p) * change, p + (c.b - p) * change, 1.0f};
}

}  // namespace Orvane::Extensions
