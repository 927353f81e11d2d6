/*
 * Runs the frame loop one frame or a whole run at a time and checks the order of its phases, its
 * time keeping, its flushes and how it stops. Components, signal handlers and the fake window
 * write to one shared journal, which shows the order across them. A headless loop advances by
 * exactly 1/30 s a frame, while a windowed one measures the clock, which a fake replaces in the
 * timing test. Time and the journal are static state, so the fixture resets them for each test.
 */
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Shows when destruction takes effect, as opposed to when Destroy is called.
class Doomed : public Component {
protected:
    void OnDestroy() override { Journal().emplace_back("destroy hooks"); }
};

class PhaseProbe : public Component {
public:
    Ref<SceneObject> victim;

protected:
    // Both routines run to their first wait here. In the first frame this comes after the fixed
    // step, so Fixed resumes only in the second frame.
    void OnStart() override {
        StartRoutine(Fixed());
        StartRoutine(NextThenEnd());
    }
    void OnUpdate() override {
        Journal().emplace_back("update");
        // Runs in every frame, also before a victim is set, so Destroy has to accept what an empty
        // Ref gives.
        Destroy(victim.Get());
    }
    void OnLateUpdate() override { Journal().emplace_back("late update"); }

private:
    Routine Fixed() {
        co_await WaitForFixedStep{};
        Journal().emplace_back("routine fixed step");
    }
    Routine NextThenEnd() {
        co_await WaitForNextFrame{};
        Journal().emplace_back("routine next frame");
        co_await WaitForEndOfFrame{};
        Journal().emplace_back("routine end of frame");
    }
};

/// A window stand-in that counts what the loop asked of it.
class FakeWindow final : public IPresentation {
public:
    bool PollEvents() override {
        ++polls;
        // False tells the loop that the window wants to close.
        return !closeRequested;
    }
    void Render() override {
        ++renders;
        Journal().emplace_back("render");
    }
    void SetVSync(bool on) override { vsync = on; }
    // Makes the loop measure its frame time instead of stepping by a fixed amount.
    [[nodiscard]] bool IsHeadless() const override { return false; }

    int polls = 0;
    int renders = 0;
    bool vsync = true;
    bool closeRequested = false;
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Journal().clear();
    }
    void TearDown() override { Time::Reset(); }

    LogCapture log;
    SceneManager scenes;
    HeadlessPresentation headless;
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    FrameLoop loop(scenes, headless);
    const Connection started =
        loop.FrameStarted().Add([] { Journal().emplace_back("frame start"); });
    const Connection fixed = loop.FixedStep().Add([] { Journal().emplace_back("fixed step"); });
    const Connection layout = loop.Layout().Add([] { Journal().emplace_back("layout"); });
    const std::size_t flush = loop.AddFlush([] { Journal().emplace_back("flush"); });
    PhaseProbe& probe = SceneObject::Create("probe").AddComponent<PhaseProbe>();

    loop.RunFrame();  // starts the probe and its routines
    Journal().clear();
    // Made after the journal is cleared, so that the destruction takes place in the frame being
    // checked. Destroy is called during update, but the hooks run only after the end-of-frame
    // routines.
    SceneObject& victim = SceneObject::Create("victim");
    victim.AddComponent<Doomed>();
    probe.victim = victim;
    loop.RequestFlush(flush);
    loop.RunFrame();

    // The first frame took the fixed step at 0.02 s; 2/30 s of game time holds two more.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "frame start", "fixed step", "routine fixed step", "fixed step",
                             "update", "routine next frame", "late update", "layout",
                             "routine end of frame", "destroy hooks", "flush"}));
}

TEST_F(FrameLoopTest, HeadlessFramesAdvanceGameAndRealTimeByOneThirtieth) {
    FrameLoop loop(scenes, headless, FrameLoop::Options{.maxFrames = 90});
    int fixedSteps = 0;
    const Connection counter = loop.FixedStep().Add([&fixedSteps] { ++fixedSteps; });
    SceneObject& o = SceneObject::Create("o");
    struct Waiter : Component {
        // Stays at -1 if the wait never finishes within the run.
        std::int64_t resumedAt = -1;
        Routine Wait() {
            co_await WaitForSecondsRealtime{3.0f};
            resumedAt = Time::FrameCount();
        }
    };
    Waiter& waiter = o.AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Wait());
    // Real-time waits must ignore this scale. A scaled wait would need 180 frames, twice what the
    // run allows.
    Time::SetTimeScale(0.5f);

    loop.Run();

    EXPECT_EQ(loop.FramesRun(), 90);
    EXPECT_EQ(waiter.resumedAt, 90) << "a 3-second real-time wait takes 90 frames";
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.0, 1e-4);
    EXPECT_NEAR(Time::GameTime(), 1.5, 1e-4);
    EXPECT_EQ(fixedSteps, 75) << "1.5 s of game time in 0.02 s steps";
}

TEST_F(FrameLoopTest, FlushesRunOnceWhenRequestedAndFailuresAreContained) {
    FrameLoop loop(scenes, headless);
    int saves = 0;
    int prefs = 0;
    const std::size_t save = loop.AddFlush([&saves] { ++saves; });
    const std::size_t failing = loop.AddFlush([] { throw std::runtime_error("disk full"); });
    const std::size_t pref = loop.AddFlush([&prefs] { ++prefs; });
    loop.RequestFlush(save);
    // Asking twice before the flush runs still gives a single run.
    loop.RequestFlush(save);
    loop.RequestFlush(failing);
    loop.RunFrame();
    loop.RunFrame();
    loop.RequestFlush(pref);
    loop.RunFrame();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(prefs, 1);
    // One entry over three frames: a flush that throws uses up its request too and is not tried
    // again.
    EXPECT_EQ(log.Texts(LogType::Exception), std::vector<std::string>{"runtime_error: disk full"});
}

TEST_F(FrameLoopTest, StopsOnQuitRequestOrClosedWindow) {
    {
        FrameLoop loop(scenes, headless);
        const Connection quitter = loop.FrameStarted().Add([&loop] {
            if (Time::FrameCount() == 4) {
                // The quit takes effect after the current frame, so frame 4 still counts.
                loop.RequestQuit();
            }
        });
        loop.Run();
        EXPECT_EQ(loop.FramesRun(), 4);
    }
    FakeWindow window;
    FrameLoop loop(scenes, window);
    loop.SetTargetFrameRate(0);  // unpaced: no sleeping in tests
    // The fake starts with vsync on, so off means that the loop has switched it.
    EXPECT_FALSE(window.vsync) << "the game runs with vertical sync off";
    loop.RunFrame();
    window.closeRequested = true;
    loop.Run();
    EXPECT_EQ(window.polls, 2);
    EXPECT_EQ(window.renders, 2) << "the frame that saw the close still finishes";
    EXPECT_EQ(loop.FramesRun(), 2);
}

TEST_F(FrameLoopTest, WindowedFramesMeasureTheirDeltaAndCapLongStalls) {
    // Stands in for real time, so that frame lengths are exact and nothing has to wait.
    FakeClock clock;
    FakeWindow window;
    FrameLoop loop(scenes, window);
    loop.SetTargetFrameRate(0);
    loop.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 30.0f) << "first frame: one target frame";
    clock.Advance(std::chrono::milliseconds{50});
    loop.RunFrame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.05f, 1e-5f);
    // The frame's delta is capped at 1/3 s, but the real-time total still takes in the full 5 s:
    // 0.0333 + 0.05 + 5 = 5.0833.
    clock.Advance(std::chrono::seconds{5});
    loop.RunFrame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0 / 30.0 + 0.05 + 5.0, 1e-4);
}

}  // namespace
