#pragma once

#include <cstdint>

namespace Engine {

/// Frame time as the game sees it (seconds). Main thread only. The frame loop advances it with
/// BeginFrame once per frame; tests may do the same, and Reset() between cases.
class Time {
public:
    /// Scaled time the last frame took (unscaled delta * time scale).
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    /// Scaled time since start, the sum of every DeltaTime.
    [[nodiscard]] static double GameTime();
    [[nodiscard]] static double UnscaledTime();
    /// Real seconds since start as the loop measured them (headless: the fixed delta per frame).
    [[nodiscard]] static double RealtimeSinceStartup();
    /// Frames begun so far (0 before the first frame).
    [[nodiscard]] static std::int64_t FrameCount();
    /// The fixed step, 0.02 s unless changed.
    [[nodiscard]] static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Game time of the last fixed step taken.
    [[nodiscard]] static double FixedTime();
    /// 1 by default; 0 freezes scaled time (DeltaTime 0), unscaled time still runs.
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);

    /// Starts a frame that took `unscaledDelta` of game time and `realDelta` of real time.
    static void BeginFrame(float unscaledDelta, float realDelta);
    /// Takes the next fixed step if game time has reached it; the loop calls this until false.
    [[nodiscard]] static bool TakeFixedStep();
    /// Back to the state at start: everything 0, scale 1, fixed step 0.02.
    static void Reset();
};

}  // namespace Engine
