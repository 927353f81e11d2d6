/*
 * Computes scrolling along one axis from plain numbers, holding no state, so a caller with two
 * axes calls it once for each. Offset measures how far the content is from a permitted place, and
 * Drag and Release take that correction to decide where it goes under the finger and after it.
 * Normalized and ShiftForNormalized convert between a place and a 0 to 1 value.
 */
#include "engine/ui/ScrollPhysics.h"

#include <cmath>

namespace Engine {

// For a view of 0 to 100, content at 20 to 220 gives -20, content at -150 to 50 gives 50, and
// content at -50 to 150 gives 0. Content exactly as large as the view goes through the two edge
// tests, which line up both edges.
float ScrollPhysics::Offset(float viewMin, float viewMax, float contentMin, float contentMax,
                            bool alignHigh) {
    const float viewSize = viewMax - viewMin;
    const float contentSize = contentMax - contentMin;
    if (contentSize < viewSize) {
        // Too short to scroll: it rests against its near edge.
        return alignHigh ? viewMax - contentMax : viewMin - contentMin;
    }
    if (contentMin > viewMin) {
        return viewMin - contentMin;
    }
    if (contentMax < viewMax) {
        return viewMax - contentMax;
    }
    return 0.0f;
}

// Pulling 100 past the bound of a view of 100 moves the content 100 * (1 - 1 / 1.55), about 35.5.
// The result keeps the sign of the pull.
float ScrollPhysics::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float sign = overStretch < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

float ScrollPhysics::Drag(float wanted, float offsetAtWanted, float viewSize, MovementType type) {
    switch (type) {
        case MovementType::Unrestricted:
            return wanted;
        case MovementType::Clamped:
            return wanted + offsetAtWanted;
        case MovementType::Elastic:
            if (offsetAtWanted == 0.0f) {
                return wanted;
            }
            // wanted + offsetAtWanted is the bound itself; the offset points back inside, so
            // subtracting the rubber delta goes past the bound again. With wanted 150, an offset
            // of -100 and a view of 100, the bound is 50 and the content lands near 85.5.
            return wanted + offsetAtWanted - RubberDelta(offsetAtWanted, viewSize);
    }
    return wanted;
}

float ScrollPhysics::Release(float position, float offset, float& velocity, float deltaTime,
                             MovementType type, bool inertia, float decelerationRate,
                             float elasticity) {
    if (deltaTime <= 0.0f) {
        return position;
    }
    if (type == MovementType::Elastic && offset != 0.0f) {
        // A critically damped spring back to the bound, keeping the fling's velocity going in.
        const float target = position + offset;
        // The floor keeps the division below from failing when elasticity is zero.
        const float smooth = elasticity > 0.0001f ? elasticity : 0.0001f;
        const float omega = 2.0f / smooth;
        const float x = omega * deltaTime;
        // Approximates exp(-x). The denominator stays above 1 for positive x, so a long frame
        // damps harder instead of blowing up.
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = position - target;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * e;
        float next = target + (change + temp) * e;
        // True once the step has passed the bound from either side: from 0 towards 10, a next of
        // 10.4 stops at 10.
        if ((target - position > 0.0f) == (next > target)) {
            next = target;
            velocity = 0.0f;
        }
        return next;
    }
    if (inertia) {
        // The rate is the share of velocity left after one second, whatever the frame rate: 0.25
        // over half a second halves it. Decay alone never reaches zero, hence the cut below 1.
        velocity *= std::pow(decelerationRate, deltaTime);
        if (std::fabs(velocity) < 1.0f) {
            velocity = 0.0f;
        }
        position += velocity * deltaTime;
    } else {
        velocity = 0.0f;
    }
    if (type == MovementType::Clamped && offset != 0.0f) {
        velocity = 0.0f;
        return position + offset;
    }
    return position;
}

// Not clamped: content pulled past an edge gives values below 0 or above 1. A view of 0 to 100
// over content from -50 to 250 gives 50 / 200 = 0.25.
float ScrollPhysics::Normalized(float viewMin, float viewMax, float contentMin, float contentMax) {
    const float range = (contentMax - contentMin) - (viewMax - viewMin);
    if (range <= 0.0f) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    return (viewMin - contentMin) / range;
}

// Takes the value as given, so clamping is up to the caller. For 0.25, a view of 0 to 100 and
// content from 0 to 300, the low edge should be at -50, a shift of -50.
float ScrollPhysics::ShiftForNormalized(float value, float viewMin, float viewMax, float contentMin,
                                        float contentMax) {
    const float range = (contentMax - contentMin) - (viewMax - viewMin);
    const float wantedMin = viewMin - value * range;
    return wantedMin - contentMin;
}

}  // namespace Engine
