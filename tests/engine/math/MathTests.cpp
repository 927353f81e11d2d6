/*
 * Pins down the conventions the rest of the engine builds on: the axes and order of Euler
 * rotations, the depth range of the projections, rounding, and which ends of a range are included.
 * Most checks compare a library result with one worked out by hand or by a longer route, within a
 * tolerance where floats lose digits. The tests are independent of each other, except that the
 * random generator is one static state, which its test seeds before drawing.
 */
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace Engine;

// Compares each component by absolute difference, so one tolerance suits values of about unit
// size. The checks are non-fatal: a failing x still lets y and z be reported.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(Quaternion, EulerDirectionsFollowTheWorldConvention) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
    };
    // Used by the last case. A pitch of 10 turns forward into (0, -s10, c10) and up into (0, c10,
    // s10); the yaw of 180 then flips the sign of z in both.
    const float s10 = std::sin(10.0f * Mathf::Deg2Rad), c10 = std::cos(10.0f * Mathf::Deg2Rad);
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},               // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},              // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},              // roll left
        {{10, 180, 0}, {0, -s10, -c10}, {0, c10, -s10}},  // the tower camera: looks along -z
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * Vector3::Forward(), c.forward);
        ExpectNear(q * Vector3::Up(), c.up);
    }
}

TEST(Quaternion, RotationOrderIsZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // A quaternion product applies its rightmost factor first, so this turns 50 about z, then 30
    // about x, then 40 about y, all about fixed axes.
    const Quaternion manual = Quaternion::AngleAxis(40, Vector3::Up()) *
                              Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(50, Vector3::Forward());
    EXPECT_LT(Quaternion::Angle(q, manual), 1e-3f);
    const Vector3 v{0.3f, -0.7f, 0.2f};
    // The same three turns applied to a vector one by one, which also proves that the product and
    // the nested application agree.
    const Vector3 stepwise = Quaternion::AngleAxis(40, Vector3::Up()) *
                             (Quaternion::AngleAxis(30, Vector3::Right()) *
                              (Quaternion::AngleAxis(50, Vector3::Forward()) * v));
    ExpectNear(q * v, stepwise);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Includes pitches of 90 and 270, where yaw and roll turn about the same line, and angles just
    // below a full turn.
    const std::vector<Vector3> angles = {{0, 0, 0},    {10, 180, 0}, {45, 30, 60}, {350, 270, 5},
                                         {89, 10, 20}, {270, 45, 0}, {90, 120, 0}, {20, 359, 359}};
    for (const Vector3& a : angles) {
        const Quaternion q = Quaternion::Euler(a);
        const Vector3 back = q.EulerAngles();
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.x, 360.0f);
        // Compares rotations and not the angles themselves, because at a pitch of 90 or 270 many
        // yaw and roll pairs describe the same rotation and the triple that comes back may differ.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05f)
            << a.x << "," << a.y << "," << a.z << " -> " << back.x << "," << back.y << ","
            << back.z;
    }
    // Away from those poles, the very angles that went in are expected back.
    ExpectNear(Quaternion::Euler(10, 180, 0).EulerAngles(), {10, 180, 0}, 1e-3f);
}

TEST(Quaternion, LookRotationInverseSlerpAndFromTo) {
    const Vector3 dir = Vector3{1, -0.5f, -2}.Normalized();
    const Quaternion look = Quaternion::LookRotation(dir);
    ExpectNear(look * Vector3::Forward(), dir);
    // Together with the next check this rules out roll: up stays in the upper half and right stays
    // level.
    EXPECT_GT((look * Vector3::Up()).y, 0.0f);
    EXPECT_NEAR(Vector3::Dot(look * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);

    ExpectNear(Quaternion::Inverse(look) * (look * Vector3{1, 2, 3}), {1, 2, 3});
    const Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::Forward(),
               Quaternion::Euler(0, 45, 0) * Vector3::Forward());
    // The full turn is 90 degrees, so a step of 30 must stop a third of the way.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
    // Opposite directions are the special case: their cross product is zero and gives no axis, yet
    // a half turn must still come out.
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3{0, 0, 1}, {0, 0, -1});
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST(Matrix4x4, TrsInverseAndProjections) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Vector3 p{0.5f, -1, 2};
    const Vector3 expected =
        Vector3{1, 2, 3} + Quaternion::Euler(10, 20, 30) * Vector3::Scale(p, {2, 3, 4});
    ExpectNear(trs.MultiplyPoint3x4(p), expected);
    ExpectNear(trs.MultiplyPoint(p), expected);
    // MultiplyVector leaves the translation out, so adding {1, 2, 3} back must give the same point
    // as above.
    ExpectNear(trs.MultiplyVector(p) + Vector3{1, 2, 3}, expected);
    ExpectNear(trs.Inverse().MultiplyPoint(expected), p);
    const Matrix4x4 id = trs * trs.Inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
        }
    }
    // A scale of 0 on y flattens space and cannot be undone; the inverse is then the zero matrix,
    // not infinities or NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());

    const Matrix4x4 persp = Matrix4x4::Perspective(60, 2.0f, 1.0f, 100.0f);
    // Depth runs from -1 at the near plane to 1 at the far plane, and points in front have
    // positive z.
    EXPECT_NEAR(persp.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(persp.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    // The 60 degrees are the vertical angle, so at depth 10 the view reaches 10 * tan 30 = 5.77
    // up, and twice that sideways for an aspect of 2.
    const float topAt10 = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(persp.MultiplyPoint({0, topAt10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(persp.MultiplyPoint({2 * topAt10, 0, 10}).x, 1.0f, 1e-5f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    ExpectNear(ortho.MultiplyPoint({4, -2, 10}), {1, -1, 1});
    ExpectNear(ortho.MultiplyPoint({-4, 2, 0}), {-1, 1, -1});
}

TEST(Mathf, Helpers) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp clamps the factor 2 to 1 and stops at 10, while LerpUnclamped runs on to 20.
    EXPECT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would divide by zero; the answer is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // The step of 3 is longer than the 2 left, so it lands on the target and does not pass it.
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, -10, 3), 2.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Zero counts as positive, so the sign of 0 is 1 and not 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Goes the short way through 360: from 350 up to 10 is +20, not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-1, 360), 359.0f, 1e-4f);
    // Climbs to 2, then turns back: 3 is one past the top, which gives 1.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1.0f, 1e-5f);
}

TEST(Mathf, RoundToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // A tie goes to the even neighbour, so 0.5 gives 0 but 1.5 gives 2. The two values close to
    // 2.5 show that only exact halves are treated this way.
    const std::vector<Case> cases = {{0.5f, 0},    {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                                     {-0.5f, 0},   {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2},
                                     {2.5001f, 3}, {7.0f, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float v = 0.0f, velocity = 0.0f;
    float previous = v;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carried from step to step. The 300 steps cover
        // 10 seconds, many times the smoothing time of 0.3.
        v = Mathf::SmoothDamp(v, 10.0f, velocity, 0.3f, 1.0f / 30.0f);
        EXPECT_LE(v, 10.0f);
        EXPECT_GE(v, previous);
        previous = v;
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    float capped = 0.0f, vel = 0.0f;
    capped = Mathf::SmoothDamp(capped, 1000.0f, vel, 0.1f, 0.1f, 5.0f);
    EXPECT_LE(capped, 0.5f + 1e-4f);  // at most maxSpeed * deltaTime
}

TEST(Color, BytesRoundTripAndClamp) {
    // 0.5 * 255 is 127.5 and becomes 128, so channels are rounded and not cut off.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToColor32(), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color(2, -1, 0.2f, 0).ToColor32(), Color32(255, 0, 51, 0));
    for (int v : {0, 1, 127, 128, 200, 255}) {
        const auto b = static_cast<std::uint8_t>(v);
        // Going from byte to float and back must give the same byte, including both ends of the
        // range.
        EXPECT_EQ(Color(Color32(b, b, b, b)).ToColor32(), Color32(b, b, b, b));
    }
}

TEST(Rect, ContainsAndOverlapsAtTheEdges) {
    const Rect r{0, 0, 10, 5};
    // The lower edges belong to the rectangle and the upper ones do not, so a point on the border
    // of two adjoining rectangles lies in just one of them.
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({-0.01f, 2}));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching is not overlapping
    // Takes corners and not a size: width 4 - 1 = 3, height 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_EQ(r.Center(), Vector2(5, 2.5f));
}

TEST(Random, SeedRepeatsAndRangesHoldTheirBounds) {
    Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::Range(0, 1000));
    }
    // Seeding again rewinds the shared generator, so the same 20 numbers must follow in the same
    // order.
    Random::Seed(1234);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    }

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Whole-number ranges leave out the upper bound, whereas the float ranges below may return
        // it.
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        const int n = Random::Next(5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        const float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        const float g = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(g, -2.0f);
        ASSERT_LE(g, 2.0f);
    }
    // With 2000 draws over four values, one that is missing means it cannot be drawn at all.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Next(0), 0);
    // The width here is 2^32 - 1, more than a signed 32-bit int holds, so computing it as an int
    // would overflow.
    EXPECT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

}  // namespace
