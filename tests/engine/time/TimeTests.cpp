/*
 * Checks how frame deltas become game time and fixed steps, and how a fake clock stands in for the
 * system clock. Time and Clock are used through static calls, so state carries over between tests
 * unless it is put back: the fixture resets Time around its tests, and FakeClock gives up its
 * place when its scope ends. The fixed-step test also shows the calling pattern, one BeginFrame
 * followed by draining TakeFixedStep.
 */
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;
using Engine::Clock;
using Engine::FakeClock;
using Engine::Time;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, FramesAdvanceScaledAndUnscaledTime) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    Time::BeginFrame(0.1f, 0.1f);
    // The new scale applies from the next BeginFrame: game time grows by 0.1, then 0.1 × 0.5, then
    // 0, giving 0.15. Unscaled time sums the first arguments to 0.3, realtime the second ones to
    // 0.45.
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f, 0.25f);
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.1f, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::GameTime(), 0.15, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.45, 1e-6);
    // Negative scales are clamped to zero, so game time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeTest, FixedStepsFollowGameTime) {
    int steps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Time::BeginFrame(1.0f / 30.0f, 1.0f / 30.0f);
        // A 1/30 s frame holds about 1.67 steps, so a frame yields one or two and the remainder
        // carries over.
        while (Time::TakeFixedStep()) {
            ++steps;
        }
    }
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    EXPECT_NEAR(Time::FixedTime(), 1.0, 1e-5);
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(1.0f, 1.0f);
    EXPECT_FALSE(Time::TakeFixedStep());
}

TEST(Clock, FakeClockIsInstalledWhileItLivesAndMovesOnlyWhenTold) {
    const auto systemBefore = Clock::UtcNow();
    {
        // 23:30 plus two hours is 01:30 on the next day, which makes a mix-up of UTC and local
        // dates visible.
        FakeClock fake(Engine::UtcTime{sys_days{2026y / March / 5} + hours{23} + minutes{30}},
                       hours{2});
        EXPECT_EQ(Clock::UtcNow(), fake.UtcNow());
        const auto startMono = Clock::Monotonic();
        EXPECT_EQ(Clock::UtcNow(), Clock::UtcNow());

        // The local date is already the next day at UTC+2.
        const auto localDay = floor<days>(Clock::LocalNow());
        EXPECT_EQ(year_month_day{local_days{localDay}}, year_month_day{2026y / March / 6});

        const auto startUtc = Clock::UtcNow();
        fake.AdvanceSeconds(90.5);
        EXPECT_EQ(Clock::UtcNow() - startUtc, milliseconds{90500});
        EXPECT_EQ(Clock::Monotonic() - startMono, milliseconds{90500});

        fake.SetUtc(Engine::UtcTime{sys_days{2025y / January / 1}});
        EXPECT_EQ(Clock::Monotonic() - startMono,
                  milliseconds{90500});  // date change does not jump
        EXPECT_EQ(floor<days>(Clock::UtcNow()), sys_days{2025y / January / 1});
    }
    EXPECT_GE(Clock::UtcNow(), systemBefore);
    EXPECT_LT(Clock::UtcNow() - systemBefore, minutes{5});
}

TEST(Clock, SystemLocalTimeIsUtcShiftedByLessThanADay) {
    const auto utc = Clock::UtcNow().time_since_epoch();
    const auto local = Clock::LocalNow().time_since_epoch();
    // The clocks are read one after the other; the cast to whole hours drops the tiny gap, so an
    // offset of +14 still passes.
    EXPECT_LE(abs(duration_cast<hours>(local - utc)).count(), 14);
}

}  // namespace
