#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

/// Float helpers used by gameplay and animation code.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (denormal), as used by Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    [[nodiscard]] static float Abs(float v) { return std::fabs(v); }
    [[nodiscard]] static int Abs(int v) { return v < 0 ? -v : v; }
    [[nodiscard]] static float Min(float a, float b) { return a < b ? a : b; }
    [[nodiscard]] static float Max(float a, float b) { return a > b ? a : b; }
    [[nodiscard]] static int Min(int a, int b) { return a < b ? a : b; }
    [[nodiscard]] static int Max(int a, int b) { return a > b ? a : b; }
    /// 1 for zero and positive values, -1 for negative ones.
    [[nodiscard]] static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    [[nodiscard]] static float Sqrt(float v) { return std::sqrt(v); }
    [[nodiscard]] static float Pow(float v, float p) { return std::pow(v, p); }
    [[nodiscard]] static float Sin(float r) { return std::sin(r); }
    [[nodiscard]] static float Cos(float r) { return std::cos(r); }
    [[nodiscard]] static float Floor(float v) { return std::floor(v); }
    [[nodiscard]] static float Ceil(float v) { return std::ceil(v); }
    [[nodiscard]] static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    [[nodiscard]] static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    /// Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    [[nodiscard]] static float Round(float v) { return std::nearbyint(v); }
    [[nodiscard]] static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

    [[nodiscard]] static float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    [[nodiscard]] static int Clamp(int v, int lo, int hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    [[nodiscard]] static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    /// a + (b - a) * t with t clamped to [0, 1].
    [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    [[nodiscard]] static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    [[nodiscard]] static float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    /// Moves current towards target by at most maxDelta, never past it.
    [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    /// Hermite ease between from and to, t clamped.
    [[nodiscard]] static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// A critically damped spring towards target; velocity is carried between calls.
    [[nodiscard]] static float SmoothDamp(float current, float target, float& velocity,
                                          float smoothTime, float deltaTime,
                                          float maxSpeed = Infinity);
    /// True when a and b differ by no more than a tiny relative tolerance.
    [[nodiscard]] static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    /// v wrapped into [0, length).
    [[nodiscard]] static float Repeat(float v, float length) {
        return Clamp(v - std::floor(v / length) * length, 0.0f, length);
    }
    /// v bounced back and forth in [0, length].
    [[nodiscard]] static float PingPong(float v, float length) {
        v = Repeat(v, length * 2.0f);
        return length - Abs(v - length);
    }
    /// Shortest signed difference between two angles in degrees, in (-180, 180].
    [[nodiscard]] static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    [[nodiscard]] static float LerpAngle(float a, float b, float t) {
        return a + DeltaAngle(a, b) * Clamp01(t);
    }
};

}  // namespace Engine
