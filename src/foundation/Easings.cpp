/*
 * Computes eased progress for eleven curve kinds in three forms, which shape the start, the end or
 * both. Each form settles times at or beyond 0 and 1 first, then unknown kinds, and only then
 * picks a formula. The ease-out formulas mirror the ease-in ones as 1 - EaseIn(1 - t), and
 * ease-in-out joins half-size copies of the two at 0.5, so a change to one form breaks the match
 * with the others.
 */
#include "foundation/Easings.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

// The bound 10 is the value of Bounce; a new kind must raise it, or the three forms give 0 for it
// between the time limits.
bool IsKnown(EasingTypes type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 10;
}

float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

}  // namespace

// Four parabolas of equal steepness. As baseFactor is 2.75 squared, neighbouring arcs meet at 1:
// the second dips to 0.75 in its middle and ends at 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. Changing
// one constant alone makes the curve jump.
float Easings::GetBounceAmount(float x) {
    const float f = baseFactor;
    if (x < 1.0f / 2.75f) {
        return f * x * x;
    }
    if (x < 2.0f / 2.75f) {
        const float d = x - 1.5f / 2.75f;
        return f * d * d + 0.75f;
    }
    if (x < 2.5f / 2.75f) {
        const float d = x - 2.25f / 2.75f;
        return f * d * d + 0.9375f;
    }
    const float d = x - 2.625f / 2.75f;
    return f * d * d + 0.984375f;
}

float Easings::EaseIn(float t, EasingTypes type, float s, float p) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    // Time is tested before the kind, so even an unknown kind gives 1 from here on.
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (!IsKnown(type)) {
        return 0.0f;
    }
    const float u = t - 1.0f;
    switch (type) {
        case EasingTypes::Linear:
            return t;
        case EasingTypes::Sine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case EasingTypes::Quadratic:
            return t * t;
        case EasingTypes::Cubic:
            return t * t * t;
        case EasingTypes::Quart:
            return t * t * t * t;
        case EasingTypes::Quint:
            return t * t * t * t * t;
        case EasingTypes::Exponential:
            return Pow2(10.0f * u);
        case EasingTypes::Circular:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EasingTypes::Back:
            // With the default s, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088: progress
            // first runs backwards.
            return t * t * ((s + 1.0f) * t - s);
        case EasingTypes::Elastic:
            // p is a divisor and must not be 0. Subtracting p / 4 shifts the sine by a quarter
            // wave, so the curve meets 1 at u = 0.
            return -Pow2(10.0f * u) * std::sin((u - p / 4.0f) * 2.0f * kPi / p);
        case EasingTypes::Bounce:
            return 1.0f - GetBounceAmount(1.0f - t);
    }
    return 0.0f;
}

float Easings::EaseOut(float t, EasingTypes type, float s, float p) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (!IsKnown(type)) {
        return 0.0f;
    }
    const float u = t - 1.0f;
    switch (type) {
        case EasingTypes::Linear:
            return t;
        case EasingTypes::Sine:
            return std::sin(t * kPi / 2.0f);
        case EasingTypes::Quadratic:
            return -t * (t - 2.0f);
        case EasingTypes::Cubic:
            return u * u * u + 1.0f;
        case EasingTypes::Quart:
            return 1.0f - u * u * u * u;
        case EasingTypes::Quint:
            return u * u * u * u * u + 1.0f;
        case EasingTypes::Exponential:
            return 1.0f - Pow2(-10.0f * t);
        case EasingTypes::Circular:
            return std::sqrt(1.0f - u * u);
        case EasingTypes::Back:
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        case EasingTypes::Elastic:
            return Pow2(-10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * kPi / p) + 1.0f;
        case EasingTypes::Bounce:
            return GetBounceAmount(t);
    }
    return 0.0f;
}

float Easings::EaseInOut(float t, EasingTypes type, float s, float p) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (!IsKnown(type)) {
        return 0.0f;
    }
    const float v = 2.0f * t;
    const float w = v - 1.0f;
    const float z = v - 2.0f;
    const bool firstHalf = v < 1.0f;
    switch (type) {
        case EasingTypes::Linear:
            return t;
        case EasingTypes::Sine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case EasingTypes::Quadratic:
            // Both branches give 0.5 at v = 1. For t = 0.75, v is 1.5 and w is 0.5, giving -(0.5 *
            // -1.5 - 1) / 2 = 0.875.
            return firstHalf ? v * v / 2.0f : -(w * (v - 3.0f) - 1.0f) / 2.0f;
        case EasingTypes::Cubic:
            return firstHalf ? v * v * v / 2.0f : (z * z * z + 2.0f) / 2.0f;
        case EasingTypes::Quart:
            return firstHalf ? v * v * v * v / 2.0f : -(z * z * z * z - 2.0f) / 2.0f;
        case EasingTypes::Quint:
            return firstHalf ? v * v * v * v * v / 2.0f : (z * z * z * z * z + 2.0f) / 2.0f;
        case EasingTypes::Exponential:
            return firstHalf ? Pow2(10.0f * w) / 2.0f : (2.0f - Pow2(-10.0f * w)) / 2.0f;
        case EasingTypes::Circular:
            return firstHalf ? (1.0f - std::sqrt(1.0f - v * v)) / 2.0f
                             : (std::sqrt(1.0f - z * z) + 1.0f) / 2.0f;
        case EasingTypes::Back:
            return firstHalf ? v * v * ((s + 1.0f) * v - s) / 2.0f
                             : z * z * ((s + 1.0f) * z + s) / 2.0f + 1.0f;
        case EasingTypes::Elastic: {
            const float wave = std::sin((w - p / 4.0f) * 2.0f * kPi / p);
            return w < 0.0f ? -Pow2(10.0f * w) * wave / 2.0f
                            : Pow2(-10.0f * w) * wave / 2.0f + 1.0f;
        }
        case EasingTypes::Bounce:
            // For t = 0.25 this is (1 - GetBounceAmount(0.5)) / 2 = (1 - 0.765625) / 2, about
            // 0.117.
            return t < 0.5f ? (1.0f - GetBounceAmount(1.0f - 2.0f * t)) / 2.0f
                            : (GetBounceAmount(2.0f * t - 1.0f) + 1.0f) / 2.0f;
    }
    return 0.0f;
}
