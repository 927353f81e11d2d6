#pragma once

#include "engine/routines/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// Runs every started routine and resumes each in the phase its wait belongs to.
/// The frame loop drives it: BeginFrame, then RunDue after the updates, RunFixedStep after
/// every fixed step and RunEndOfFrame after drawing. Main thread only.
///
/// Routines are resumed in the order they were started. A routine started during a phase is
/// not resumed again in that phase. Waiting costs no allocation: the coroutine frame is made
/// once, when the routine function is called.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs its first step at once and keeps it until it ends or is stopped.
    /// `owner` groups routines for StopAll (a component passes itself). Returns an empty handle
    /// for an empty routine; a routine that ends in its first step returns a handle that no
    /// longer runs.
    RoutineHandle Start(Routine routine, const void* owner);
    /// Stops a routine; stopping one that has ended (or stopping itself from inside) is safe.
    void Stop(RoutineHandle handle);
    /// Stops every routine of an owner.
    void StopAll(const void* owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    /// Number of routines that have not ended.
    [[nodiscard]] std::size_t Count() const;

    /// Starts a frame with the current game (scaled) and real times in seconds.
    void BeginFrame(double scaledTime, double realTime);
    /// Resumes routines waiting for the next frame, for seconds, for a predicate or a source.
    void RunDue();
    /// Resumes routines waiting for a fixed step; call after each fixed step.
    void RunFixedStep();
    /// Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();

    [[nodiscard]] double ScaledTime() const { return scaledTime; }
    [[nodiscard]] double RealTime() const { return realTime; }
    [[nodiscard]] std::uint64_t Frame() const { return frame; }
    [[nodiscard]] std::uint64_t FixedSteps() const { return fixedSteps; }
    [[nodiscard]] std::uint64_t FramesEnded() const { return framesEnded; }

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    enum class Phase : std::uint8_t { Due, Fixed, EndOfFrame };

    struct Record {
        Handle handle;
        const void* owner = nullptr;
        std::uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
    };

    [[nodiscard]] bool IsDue(const Routine::promise_type& p, Phase phase);
    /// Runs one step of records[index]; ends the record when it finished, failed or was stopped.
    void Step(std::size_t index);
    void End(std::size_t index);
    void RunPhase(Phase phase);
    void Compact();
    /// Logs "TypeName: message" at exception level.
    static void Report(const std::exception_ptr& error);

    std::vector<Record> records;
    std::uint64_t nextId = 1;
    std::size_t liveCount = 0;
    int phaseDepth = 0;
    double scaledTime = 0.0;
    double realTime = 0.0;
    std::uint64_t frame = 0;
    std::uint64_t fixedSteps = 0;
    std::uint64_t framesEnded = 0;
};

}  // namespace Engine
