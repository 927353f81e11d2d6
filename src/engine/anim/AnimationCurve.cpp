/*
 * Evaluates keyframed values over time as cubic Hermite segments. Evaluation relies on the keys
 * being sorted by time, which the constructor establishes; the factories build two-key curves
 * through it. SmoothTangents overwrites the slopes of keys that came without any.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keysIn) : keys(std::move(keysIn)) {
    // The stable sort keeps keys of equal time in their given order, so such a pair makes a jump
    // from the earlier value to the later one.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to this slope the Hermite segment is the straight line itself.
    // Equal times would divide by zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::SmoothTangents() {
    const std::size_t n = keys.size();
    if (n < 2) {
        return;
    }
    auto slope = [this](std::size_t a, std::size_t b) {
        const float dt = keys[b].time - keys[a].time;
        return dt > 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        float s = 0.0f;
        if (i == 0) {
            s = slope(0, 1);
        } else if (i == n - 1) {
            s = slope(n - 2, n - 1);
        } else {
            // For the keys (0, 0), (1, 2), (2, 2) the segment slopes are 2 and 0, so the middle
            // key gets 1.
            s = 0.5f * (slope(i - 1, i) + slope(i, i + 1));
        }
        keys[i].inTangent = s;
        keys[i].outTangent = s;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // Together with the check for the last key this leaves times strictly inside the range, so the
    // search below has a key on both sides.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // First key strictly after `time`; the segment is [it - 1, it].
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are per unit of time while t runs 0 to 1, hence the factor dt. With flat keys (0,
    // 0) and (2, 1), time 0.5 gives t = 0.25 and the value 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
