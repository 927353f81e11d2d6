/*
 * Drives the scenes, the window and the loop's own events through each frame in a fixed order,
 * then runs requested flushes and sleeps off the time left. Whether the presentation is headless
 * decides between a fixed delta and a measured one, and whether the frame is drawn and paced. One
 * file-wide pointer records the live loop, so a second cannot exist beside it.
 */
#include "engine/app/FrameLoop.h"

#include "engine/app/IPresentation.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace {

FrameLoop* current = nullptr;
constexpr int kDefaultFrameRate = 30;

double MonotonicSeconds() {
    return std::chrono::duration<double>(Clock::Monotonic().time_since_epoch()).count();
}

}  // namespace

FrameLoop::FrameLoop(SceneManager& sceneManager, IPresentation& window)
    : FrameLoop(sceneManager, window, Options{}) {}

FrameLoop::FrameLoop(SceneManager& sceneManager, IPresentation& window, Options loopOptions)
    : scenes(sceneManager), presentation(window), options(loopOptions) {
    // Throwing before `current` is assigned leaves the first loop registered; the destructor
    // doesn't run for an object whose constructor threw.
    if (current != nullptr) {
        throw std::logic_error("a FrameLoop is already running");
    }
    current = this;
    presentation.SetVSync(false);
}

FrameLoop::~FrameLoop() {
    current = nullptr;
}

FrameLoop* FrameLoop::Current() {
    return current;
}

void FrameLoop::SetVSync(bool on) {
    presentation.SetVSync(on);
}

std::size_t FrameLoop::AddFlush(std::function<void()> flush) {
    flushes.push_back(Flush{std::move(flush), false});
    return flushes.size() - 1;
}

// An unknown id is ignored.
void FrameLoop::RequestFlush(std::size_t id) {
    if (id < flushes.size()) {
        flushes[id].requested = true;
        anyFlushRequested = true;
    }
}

void FrameLoop::Run() {
    while (!quitRequested && (options.maxFrames < 0 || framesRun < options.maxFrames)) {
        RunFrame();
    }
}

void FrameLoop::RunFrame() {
    const bool headless = presentation.IsHeadless();
    const double frameStart = headless ? 0.0 : MonotonicSeconds();
    if (headless) {
        Time::BeginFrame(options.headlessDelta, options.headlessDelta);
    } else {
        // The first frame has nothing to measure against: it counts as one target frame.
        const double measured =
            hasLastFrame ? frameStart - lastFrameStart
                         : 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
        // Only game time is capped; real time gets the full measurement. With the default limit, a
        // 0.5 s stall advances the game by about 0.333 s.
        const float delta = std::min(static_cast<float>(measured), options.maxDelta);
        Time::BeginFrame(delta, static_cast<float>(measured));
        lastFrameStart = frameStart;
        hasLastFrame = true;
    }
    scenes.BeginFrame(Time::GameTime(), Time::RealtimeSinceStartup());

    // A close request does not cut the frame short: the rest still runs, flushes included, and Run
    // stops before the next one.
    if (!presentation.PollEvents()) {
        quitRequested = true;
    }
    frameStarted.Raise();

    while (Time::TakeFixedStep()) {
        fixedStep.Raise();
        scenes.RunFixedStep();
    }

    scenes.RunUpdates();
    scenes.RunRoutines();
    scenes.RunLateUpdates();

    layout.Raise();
    if (!headless) {
        presentation.Render();
    }

    scenes.RunEndOfFrame();
    scenes.EndFrame();

    if (anyFlushRequested) {
        // Cleared before the loop so that a request made by a running flush isn't lost. A flush
        // later in the list then still runs in this pass; an earlier one, or the same one, waits
        // for the next frame.
        anyFlushRequested = false;
        for (Flush& flush : flushes) {
            if (!flush.requested) {
                continue;
            }
            flush.requested = false;
            // One failing flush must not stop the others. Its request is already cleared, so it
            // runs again only when asked for again.
            try {
                flush.run();
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::UnknownException();
            }
        }
    }

    ++framesRun;
    if (!headless) {
        Pace(frameStart);
    }
}

// Measures from this frame's own start, so a late frame is not made up for by shorter ones. At 30
// frames per second, a frame that took 10 ms sleeps about 23 ms.
void FrameLoop::Pace(double frameStartSeconds) {
    if (targetFrameRate <= 0) {
        return;
    }
    const double remaining = frameStartSeconds + 1.0 / targetFrameRate - MonotonicSeconds();
    if (remaining > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
    }
}

}  // namespace Engine
