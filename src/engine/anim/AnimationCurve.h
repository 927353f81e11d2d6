#pragma once

#include <vector>

namespace Engine {

/// One key of a curve: a value at a time with the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A value over time through cubic Hermite segments between keys. Before the first key and after
/// the last the curve holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat ends.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);

    /// Keys given only as (time, value) pairs get the slopes of their neighbouring segments:
    /// the mean of both for inner keys, the one segment's for the ends.
    void SmoothTangents();

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys; }
    [[nodiscard]] bool Empty() const { return keys.empty(); }
    /// Time of the last key (0 without keys).
    [[nodiscard]] float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

private:
    std::vector<Keyframe> keys;
};

}  // namespace Engine
