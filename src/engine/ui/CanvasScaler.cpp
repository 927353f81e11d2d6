/*
 * Turns a screen size into pixels per canvas unit, by a fixed factor or by comparison with the
 * reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
    // The logarithms need positive ratios, and Canvas divides by the result.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    // At twice the reference width, half its height and match 0.5, the logs 1 and -1 blend to 0,
    // which gives scale 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (mode == ScaleMode::ScaleWithScreenSize) {
        return ScaleWithScreenSize(screen, referenceResolution, match);
    }
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

}  // namespace Engine
