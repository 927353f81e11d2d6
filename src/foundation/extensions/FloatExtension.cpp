/*
 * Rounds a float and lifts it to a step's multiple: 12.4 with step 5 becomes 12, then 15.
 */
#include "foundation/extensions/FloatExtension.h"

#include <cmath>

namespace Orvane::Extensions {

float FloatExtension::RoundToNextNumberStep(float value, float step) {
    const float rounded = std::nearbyint(value);
    if (step == 0.0f || std::fmod(rounded, step) == 0.0f) {
        return rounded;
    }
    return std::ceil(rounded / step) * step;
}

}  // namespace Orvane::Extensions
