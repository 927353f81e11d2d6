#pragma once

#include "engine/routines/Routine.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Runs every started routine and resumes each in the phase its wait belongs to.
/// The frame loop drives it: BeginFrame, then RunDue after the updates, RunFixedStep after
/// every fixed step and RunEndOfFrame after drawing. Main thread only.
///
/// Routines are resumed in the order they were started. A routine started during a phase is
/// not resumed again in that phase. Waiting costs no allocation: the coroutine frame is made
/// once, when the routine function is called. Stop, IsRunning and StopAll cost a constant per
/// routine they touch, however many routines run.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs its first step at once and keeps it until it ends or is stopped.
    /// It joins the owner's group for StopAll (a component keeps its own group). Returns an
    /// empty handle for an empty routine; a routine that ends in its first step returns a handle
    /// that no longer runs.
    RoutineHandle Start(Routine routine, RoutineGroup& group);
    /// The same with the group looked up by an owner's address.
    RoutineHandle Start(Routine routine, const void* owner);
    /// Stops a routine; stopping one that has ended (or stopping itself from inside) is safe.
    void Stop(RoutineHandle handle);
    /// Stops every routine of a group, in the order started; one that is running (the caller's
    /// own step) ends when its step returns.
    void StopAll(RoutineGroup& group);
    /// Stops every routine started with that owner's address.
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
    static constexpr std::uint32_t kNoSlot = RoutineGroup::kNone;

    struct Record {
        Handle handle;
        std::uint32_t slot = kNoSlot;
        bool running = false;
        bool stopRequested = false;
    };

    // A handle names a slot and the slot's generation; the slot points at the routine's record
    // while the routine lives and links it into its owner's routines, in the order started.
    // Ending a routine bumps the generation, so its old handles name nothing.
    struct Slot {
        std::uint32_t record = 0;
        std::uint32_t generation = 1;
        std::uint32_t prevOwned = kNoSlot;
        std::uint32_t nextOwned = kNoSlot;
        RoutineGroup* group = nullptr;
        // Set for a group kept in `owners`, which goes once it is empty.
        const void* ownerKey = nullptr;
        bool keyed = false;
        bool live = false;
    };

    [[nodiscard]] bool IsDue(const Routine::promise_type& p, Phase phase);
    /// Runs one step of records[index]; ends the record when it finished, failed or was stopped.
    void Step(std::size_t index);
    void End(std::size_t index);
    void RunPhase(Phase phase);
    void Compact();
    /// The record of a live routine, or npos.
    [[nodiscard]] std::size_t Find(RoutineHandle handle) const;
    RoutineHandle Start(Routine routine, RoutineGroup& group, const void* ownerKey, bool keyed);
    /// Ends the group's routines; `fetch` finds the group again after each end, since ending
    /// runs destructors that may start or stop routines.
    template <class Fetch>
    void StopGroup(Fetch fetch);
    [[nodiscard]] std::uint32_t TakeSlot(RoutineGroup& group, const void* ownerKey, bool keyed);
    void ReleaseSlot(std::uint32_t slot);
    /// Logs "TypeName: message" at exception level.
    static void Report(const std::exception_ptr& error);

    // In the order started; ended records are dropped after the outermost phase.
    std::vector<Record> records;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<const void*, RoutineGroup> owners;
    std::size_t liveCount = 0;
    std::size_t endedRecords = 0;
    int phaseDepth = 0;
    double scaledTime = 0.0;
    double realTime = 0.0;
    std::uint64_t frame = 0;
    std::uint64_t fixedSteps = 0;
    std::uint64_t framesEnded = 0;
};

}  // namespace Engine
