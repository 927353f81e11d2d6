#include "engine/routines/RoutineScheduler.h"

#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"

namespace Engine {

namespace {
// Accumulated frame times drift by a few ulps; a wait must not slip a whole frame for that.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(const WaitForNextFrame&) {
    wait = RoutineWaitKind::NextFrame;
    waitStamp = scheduler->Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) {
    wait = RoutineWaitKind::ScaledSeconds;
    waitStamp = scheduler->Frame();
    deadline = scheduler->ScaledTime() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    wait = RoutineWaitKind::RealSeconds;
    waitStamp = scheduler->Frame();
    deadline = scheduler->RealTime() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForEndOfFrame&) {
    wait = RoutineWaitKind::EndOfFrame;
    waitStamp = scheduler->FramesEnded();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForFixedStep&) {
    wait = RoutineWaitKind::FixedStep;
    waitStamp = scheduler->FixedSteps();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = RoutineWaitKind::Until;
    waitStamp = scheduler->Frame();
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = RoutineWaitKind::While;
    waitStamp = scheduler->Frame();
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitFor& w) {
    wait = RoutineWaitKind::Custom;
    waitStamp = scheduler->Frame();
    custom = &w.source;
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Handle h = routine.Release();
    if (!h) {
        return {};
    }
    h.promise().scheduler = this;
    const std::uint64_t id = nextId++;
    records.push_back(Record{h, owner, id});
    ++liveCount;
    Step(records.size() - 1);
    // Ended records are dropped after the next phase, not here: starting many routines
    // between frames must not cost a pass over all of them each.
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) {
        return;
    }
    // Ended records are dropped at the next phase, so a linear search stays short.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].id == handle.id && records[i].handle) {
            if (records[i].running) {
                records[i].stopRequested = true;
            } else {
                End(i);
            }
            return;
        }
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].owner == owner && records[i].handle) {
            if (records[i].running) {
                records[i].stopRequested = true;
            } else {
                End(i);
            }
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) {
        return false;
    }
    for (const Record& r : records) {
        if (r.id == handle.id) {
            return r.handle && !r.stopRequested;
        }
    }
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return liveCount;
}

void RoutineScheduler::BeginFrame(double scaled, double real) {
    scaledTime = scaled;
    realTime = real;
    ++frame;
}

void RoutineScheduler::RunDue() {
    RunPhase(Phase::Due);
}

void RoutineScheduler::RunFixedStep() {
    ++fixedSteps;
    RunPhase(Phase::Fixed);
}

void RoutineScheduler::RunEndOfFrame() {
    ++framesEnded;
    RunPhase(Phase::EndOfFrame);
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p, Phase phase) {
    switch (p.wait) {
        case RoutineWaitKind::NextFrame:
            return phase == Phase::Due && frame > p.waitStamp;
        case RoutineWaitKind::ScaledSeconds:
            return phase == Phase::Due && frame > p.waitStamp &&
                   scaledTime + kTimeTolerance >= p.deadline;
        case RoutineWaitKind::RealSeconds:
            return phase == Phase::Due && frame > p.waitStamp &&
                   realTime + kTimeTolerance >= p.deadline;
        case RoutineWaitKind::EndOfFrame:
            return phase == Phase::EndOfFrame && framesEnded > p.waitStamp;
        case RoutineWaitKind::FixedStep:
            return phase == Phase::Fixed && fixedSteps > p.waitStamp;
        case RoutineWaitKind::Until:
            return phase == Phase::Due && frame > p.waitStamp && p.predicate();
        case RoutineWaitKind::While:
            return phase == Phase::Due && frame > p.waitStamp && !p.predicate();
        case RoutineWaitKind::Custom:
            return phase == Phase::Due && frame > p.waitStamp && p.custom->IsDone();
        case RoutineWaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPhase(Phase phase) {
    ++phaseDepth;
    // Routines started during this phase sit past `count` and wait for the next one.
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!records[i].handle || records[i].running) {
            continue;
        }
        bool due = false;
        try {
            due = IsDue(records[i].handle.promise(), phase);
        } catch (...) {
            // A predicate that throws ends its routine like a throwing step.
            Report(std::current_exception());
            End(i);
            continue;
        }
        if (due) {
            Step(i);
        }
    }
    --phaseDepth;
    if (phaseDepth == 0) {
        Compact();
    }
}

void RoutineScheduler::Step(std::size_t index) {
    Handle h = records[index].handle;
    h.promise().wait = RoutineWaitKind::None;
    records[index].running = true;
    // Nothing compacts `records` while a step runs, so `index` stays this routine's record;
    // the step may still have started routines and so grown (and moved) the vector.
    ++phaseDepth;
    h.resume();
    --phaseDepth;
    records[index].running = false;
    if (h.promise().error) {
        Report(h.promise().error);
        End(index);
    } else if (h.done() || records[index].stopRequested) {
        End(index);
    }
}

void RoutineScheduler::End(std::size_t index) {
    Handle h = records[index].handle;
    records[index].handle = {};
    --liveCount;
    // Destroying the frame runs the routine's local destructors, which may start or stop
    // routines; the record is already cleared, so that is safe.
    h.destroy();
}

void RoutineScheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].handle || records[i].running) {
            if (kept != i) {
                records[kept] = records[i];
            }
            ++kept;
        }
    }
    records.resize(kept);
}

void RoutineScheduler::Report(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::UnknownException();
    }
}

}  // namespace Engine
