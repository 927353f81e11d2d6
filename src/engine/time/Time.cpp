/*
 * Keeps the frame clock in one shared state that BeginFrame advances and the getters read. After
 * each BeginFrame the loop drains TakeFixedStep, which moves fixed time towards the new game time
 * one step at a time.
 */
#include "engine/time/Time.h"

#include "engine/reset/ResetList.h"

namespace Engine {

namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
};

// A function-local static is built on first use, so it is ready even when another file's static
// initialiser asks for it.
TimeState& State() {
    static TimeState state;
    return state;
}

const JoinReset joined([] { Time::Reset(); });

}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::GameTime() {
    return State().gameTime;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return State().realtime;
}
std::int64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
double Time::FixedTime() {
    return State().fixedTime;
}
float Time::TimeScale() {
    return State().timeScale;
}

void Time::SetFixedDeltaTime(float seconds) {
    // A step of zero or less is ignored and the old one kept; with a zero step TakeFixedStep could
    // return true without end.
    if (seconds > 0.0f) {
        State().fixedDeltaTime = seconds;
    }
}

void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}

void Time::BeginFrame(float unscaledDelta, float realDelta) {
    TimeState& s = State();
    if (unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    s.frameCount += 1;
    s.unscaledDeltaTime = unscaledDelta;
    // The scale is applied here only, so a change made during a frame shows from the next
    // BeginFrame on.
    s.deltaTime = unscaledDelta * s.timeScale;
    s.gameTime += s.deltaTime;
    s.unscaledTime += unscaledDelta;
    s.realtime += realDelta > 0.0f ? realDelta : 0.0f;
}

bool Time::TakeFixedStep() {
    TimeState& s = State();
    // A small tolerance so 0.02 summed fifty times still makes fifty steps.
    if (s.fixedTime + s.fixedDeltaTime > s.gameTime + 1e-6) {
        return false;
    }
    s.fixedTime += s.fixedDeltaTime;
    return true;
}

void Time::Reset() {
    State() = TimeState{};
}

}  // namespace Engine
