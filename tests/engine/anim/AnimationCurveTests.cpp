/*
 * Checks curve evaluation and tangent smoothing on small curves whose results can be worked out by
 * hand.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurve, Evaluate_HermiteSegmentsAndHeldEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Keys out of order are sorted; the first key leaves with slope 4, the last arrives flat.
    const AnimationCurve bump({{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f, 4.0f}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // Times outside the keys give the nearest end value. At 0.25 the ease gives 3 x 0.0625 - 2 x
    // 0.015625 = 0.15625. Both values of bump are 0, so at 0.5 only its first tangent counts: 4 x
    // 0.125 = 0.5.
    const Case cases[] = {
        {&linear, -1.0f, 0.0f},   {&linear, 0.5f, 2.5f}, {&linear, 1.0f, 5.0f},
        {&linear, 3.0f, 10.0f},   {&ease, 0.5f, 0.5f},   {&ease, 0.25f, 0.15625f},
        {&ease, 0.75f, 0.84375f}, {&bump, 0.5f, 0.5f},   {&bump, 1.5f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
    }
}

TEST(AnimationCurve, SmoothTangents_ThreeKeysFollowTheirSegments) {
    AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 2.0f}});
    // The segment slopes are 2/1 = 2 and 0/2 = 0; an end key takes the slope of its only segment.
    curve.SmoothTangents();
    const auto& k = curve.Keys();
    EXPECT_FLOAT_EQ(k[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(k[1].inTangent, 1.0f);  // mean of 2 and 0
    EXPECT_FLOAT_EQ(k[2].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.EndTime(), 3.0f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

}  // namespace
