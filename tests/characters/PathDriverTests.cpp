// The path driver on hand-made paths: timing, queueing, interruption and what it reports.
#include "characters/AnimationContainer.h"
#include "characters/NPC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Driver = NonPlayerCharacter::NPC::AnimationPathDriver;
using Engine::Vector3;
using QueloHospitalMobile::Animation::AnimationPath;
using QueloHospitalMobile::Animation::AnimationPoint;

/// A path through points on the ground (x, 0, z) with those transition times.
std::shared_ptr<AnimationPath> PathOf(std::vector<Vector3> at, std::vector<float> times) {
    std::vector<std::shared_ptr<AnimationPoint>> points;
    for (std::size_t i = 0; i < at.size(); ++i) {
        // Appended rather than "p" + ...: GCC 12's optimiser takes that for an overlapping copy.
        std::string name = "p";
        name += std::to_string(i);
        points.push_back(std::make_shared<AnimationPoint>(name, at[i].x, at[i].y, at[i].z));
    }
    return std::make_shared<AnimationPath>(std::move(points), std::move(times));
}

/// Every report of the driver as one line, in order.
struct Recorder {
    explicit Recorder(Driver& driver) {
        driver.Started = [this](AnimationPath& p) { lines.push_back("start " + Name(p)); };
        driver.Ended = [this](AnimationPath& p) { lines.push_back("end " + Name(p)); };
        driver.Interrupted = [this](AnimationPath& p) { lines.push_back("cut " + Name(p)); };
        driver.Moved = [this](Vector3 d) {
            ++moves;
            last = d;
        };
    }
    std::string Name(const AnimationPath& p) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (paths[i] == &p) {
                return names[i];
            }
        }
        return "?";
    }
    void Know(const std::shared_ptr<AnimationPath>& p, std::string name) {
        paths.push_back(p.get());
        names.push_back(std::move(name));
    }
    std::vector<std::string> lines;
    std::vector<const AnimationPath*> paths;
    std::vector<std::string> names;
    int moves = 0;
    Vector3 last;
};

void Walk(Driver& driver, float seconds, float step = 1.0f / 30.0f) {
    for (float t = 0.0f; t < seconds - 1e-6f; t += step) {
        driver.Tick(step);
    }
}

TEST(PathDriver, ATwoPointPathIsWalkedInItsTransitionTimeAndEndsOnce) {
    Driver driver;
    Recorder seen(driver);
    const auto a = PathOf({{0, 0, 0}, {3, 0, 0}}, {1.0f});
    seen.Know(a, "a");
    driver.Play(*a);
    EXPECT_TRUE(driver.IsRunning());
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"start a"}));
    Walk(driver, 0.5f);
    EXPECT_NEAR(driver.Position().x, 1.5f, 0.11f);
    Walk(driver, 0.6f);
    EXPECT_FALSE(driver.IsRunning());
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"start a", "end a"}));
    // It stops short of the last point by at most one frame's walk.
    EXPECT_GT(driver.Position().x, 3.0f - 0.11f);
    Walk(driver, 1.0f);
    EXPECT_EQ(seen.lines.size(), 2u);
}

TEST(PathDriver, OnePointPathsAndCallsWithoutLengthReportAllAtOnce) {
    Driver driver;
    Recorder seen(driver);
    const auto single = PathOf({{2, 0, 1}}, {});
    seen.Know(single, "one");
    driver.Play(*single);
    EXPECT_FALSE(driver.IsRunning());
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"start one", "end one"}));
    EXPECT_EQ(seen.moves, 1);
    EXPECT_EQ(seen.last, Vector3());
    EXPECT_EQ(driver.Position(), Vector3(2, 0, 1));
    // From the last point to the last point: the same.
    const auto line = PathOf({{0, 0, 0}, {1, 0, 0}}, {1.0f});
    seen.Know(line, "line");
    driver.Play(*line, 1, -1);
    EXPECT_FALSE(driver.IsRunning());
    EXPECT_EQ(driver.Position(), Vector3(1, 0, 0));
}

TEST(PathDriver, QueuedPathsFollowInTheFrameTheCurrentEndsAndShareTheProgress) {
    Driver driver;
    Recorder seen(driver);
    const auto a = PathOf({{0, 0, 0}, {1, 0, 0}}, {1.0f});
    const auto b = PathOf({{1, 0, 0}, {1, 0, 3}}, {3.0f});
    seen.Know(a, "a");
    seen.Know(b, "b");
    driver.Play(*a);
    driver.Play(*b);
    EXPECT_EQ(driver.QueuedCount(), 1u);
    Walk(driver, 0.5f);
    EXPECT_NEAR(driver.NormalizedTime(), 0.5f / 4.0f, 0.01f);
    Walk(driver, 0.55f);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"start a", "start b"}));
    EXPECT_EQ(driver.CurrentPath(), b.get());
    // The chain's progress does not start again with the second path.
    EXPECT_GT(driver.NormalizedTime(), 0.25f);
    Walk(driver, 3.1f);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"start a", "start b", "end b"}));
    EXPECT_NEAR(driver.NormalizedTime(), 1.0f, 0.02f);
}

TEST(PathDriver, ALongFrameStopsAtTheNextTransitionsStartPoint) {
    Driver driver;
    Recorder seen(driver);
    const auto a = PathOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 5}}, {0.5f, 2.0f});
    driver.Play(*a);
    driver.Tick(1.7f);  // longer than the first transition: the excess is dropped
    EXPECT_EQ(driver.Position(), Vector3(1, 0, 0));
    EXPECT_TRUE(driver.IsRunning());
}

TEST(PathDriver, TransitionsWithoutAPositiveFiniteTimeArePassedAtOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {0.0f, -1.0f, nan, inf}) {
        Driver driver;
        Recorder seen(driver);
        const auto a = PathOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 2}}, {bad, 1.0f});
        driver.Play(*a);
        // The first transition is skipped in the frame the walk starts.
        EXPECT_EQ(driver.Position(), Vector3(1, 0, 0)) << bad;
        Walk(driver, 0.5f);
        EXPECT_NEAR(driver.Position().z, 1.0f, 0.1f) << bad;
        EXPECT_TRUE(std::isfinite(driver.NormalizedTime())) << bad;
    }
}

TEST(PathDriver, InterruptCutsOnlyWhatItNames) {
    Driver driver;
    Recorder seen(driver);
    const auto a = PathOf({{0, 0, 0}, {1, 0, 0}}, {1.0f});
    const auto b = PathOf({{1, 0, 0}, {2, 0, 0}}, {1.0f});
    const auto c = PathOf({{2, 0, 0}, {3, 0, 0}}, {1.0f});
    const auto stranger = PathOf({{5, 0, 0}, {6, 0, 0}}, {1.0f});
    seen.Know(a, "a");
    seen.Know(b, "b");
    seen.Know(c, "c");
    driver.Play(*a);
    driver.Play(*b);
    driver.Play(*c);
    driver.Interrupt(*stranger);  // neither current nor queued
    EXPECT_EQ(driver.QueuedCount(), 2u);
    driver.Interrupt(*b);  // queued: dropped, the others keep their order
    EXPECT_EQ(driver.QueuedCount(), 1u);
    EXPECT_EQ(driver.CurrentPath(), a.get());
    driver.Interrupt(*a);  // current: cut, the next queued one plays
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"start a", "cut a", "start c"}));
    driver.InterruptAll();
    EXPECT_FALSE(driver.IsRunning());
    EXPECT_EQ(seen.lines.back(), "cut c");
    driver.InterruptAll();  // idle: nothing
    EXPECT_EQ(seen.lines.size(), 4u);
}

}  // namespace
