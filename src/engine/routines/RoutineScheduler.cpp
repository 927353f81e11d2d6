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

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineGroup& group) {
    return Start(std::move(routine), group, nullptr, false);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.Valid()) {
        return {};
    }
    return Start(std::move(routine), owners[owner], owner, true);
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineGroup& group, const void* ownerKey,
                                      bool keyed) {
    Handle h = routine.Release();
    if (!h) {
        return {};
    }
    h.promise().scheduler = this;
    const std::uint32_t slot = TakeSlot(group, ownerKey, keyed);
    slots[slot].record = static_cast<std::uint32_t>(records.size());
    const RoutineHandle made{(static_cast<std::uint64_t>(slots[slot].generation) << 32) | slot};
    records.push_back(Record{h, slot});
    ++liveCount;
    Step(records.size() - 1);
    // Ended records are dropped after the next phase, not here: starting many routines
    // between frames must not cost a pass over all of them each.
    return made;
}

std::uint32_t RoutineScheduler::TakeSlot(RoutineGroup& group, const void* ownerKey, bool keyed) {
    std::uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    Slot& s = slots[slot];
    s.live = true;
    s.group = &group;
    s.ownerKey = ownerKey;
    s.keyed = keyed;
    s.nextOwned = kNoSlot;
    s.prevOwned = group.last;
    if (group.last == kNoSlot) {
        group.first = slot;
    } else {
        slots[group.last].nextOwned = slot;
    }
    group.last = slot;
    return slot;
}

void RoutineScheduler::ReleaseSlot(std::uint32_t slot) {
    Slot& s = slots[slot];
    RoutineGroup& group = *s.group;
    if (s.prevOwned == kNoSlot) {
        group.first = s.nextOwned;
    } else {
        slots[s.prevOwned].nextOwned = s.nextOwned;
    }
    if (s.nextOwned == kNoSlot) {
        group.last = s.prevOwned;
    } else {
        slots[s.nextOwned].prevOwned = s.prevOwned;
    }
    if (s.keyed && group.Empty()) {
        owners.erase(s.ownerKey);
    }
    s.live = false;
    s.group = nullptr;
    s.ownerKey = nullptr;
    s.keyed = false;
    s.prevOwned = s.nextOwned = kNoSlot;
    // Generation 0 would make a handle of slot 0 read as empty.
    if (++s.generation == 0) {
        s.generation = 1;
    }
    freeSlots.push_back(slot);
}

std::size_t RoutineScheduler::Find(RoutineHandle handle) const {
    const auto slot = static_cast<std::uint32_t>(handle.id & 0xffffffffu);
    const auto generation = static_cast<std::uint32_t>(handle.id >> 32);
    if (!handle || slot >= slots.size() || !slots[slot].live ||
        slots[slot].generation != generation) {
        return static_cast<std::size_t>(-1);
    }
    return slots[slot].record;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const std::size_t index = Find(handle);
    if (index == static_cast<std::size_t>(-1)) {
        return;
    }
    if (records[index].running) {
        records[index].stopRequested = true;
    } else {
        End(index);
    }
}

template <class Fetch>
void RoutineScheduler::StopGroup(Fetch fetch) {
    const RoutineGroup* group = fetch();
    std::uint32_t slot = group != nullptr ? group->first : kNoSlot;
    while (slot != kNoSlot) {
        const std::size_t index = slots[slot].record;
        if (records[index].running) {
            // A routine that stops its own group ends when its step returns.
            records[index].stopRequested = true;
            slot = slots[slot].nextOwned;
            continue;
        }
        End(index);
        // Ending runs the routine's local destructors, which may start or stop routines of
        // this group too: go on from the group's first routine. Those still running, which a
        // restart passes again, are no more than the steps nested on the stack.
        group = fetch();
        slot = group != nullptr ? group->first : kNoSlot;
    }
}

void RoutineScheduler::StopAll(RoutineGroup& group) {
    StopGroup([&group]() -> const RoutineGroup* { return &group; });
}

void RoutineScheduler::StopAll(const void* owner) {
    // The group of an owner address goes once empty, so it is looked up again after each end.
    StopGroup([this, owner]() -> const RoutineGroup* {
        const auto it = owners.find(owner);
        return it == owners.end() ? nullptr : &it->second;
    });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const std::size_t index = Find(handle);
    return index != static_cast<std::size_t>(-1) && !records[index].stopRequested;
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
    ReleaseSlot(records[index].slot);
    records[index].slot = kNoSlot;
    --liveCount;
    ++endedRecords;
    // Destroying the frame runs the routine's local destructors, which may start or stop
    // routines; the record is already cleared, so that is safe.
    h.destroy();
}

void RoutineScheduler::Compact() {
    // Ended records are skipped cheaply by the phases; dropping them once they are a quarter of
    // all keeps one routine ended per frame from costing a pass over every record each frame.
    if (endedRecords == 0 || endedRecords * 4 < records.size()) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].handle) {
            if (kept != i) {
                records[kept] = records[i];
            }
            slots[records[kept].slot].record = static_cast<std::uint32_t>(kept);
            ++kept;
        }
    }
    records.resize(kept);
    endedRecords = 0;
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
