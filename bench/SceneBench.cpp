#include "AllocationCounter.h"

#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

constexpr double kFrameSeconds = 1.0 / 30.0;

// "share_of_frame" is the time per iteration as a share of one 30 fps frame (1/30 s), held to
// below 0.05 (a 5% slice of the frame); "allocs_per_iteration" is held to 0 in steady state.
void ReportFrameShare(benchmark::State& state, long long allocationsBefore) {
    state.counters["share_of_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iteration"] =
        static_cast<double>(QueloBench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

Routine Sleeper() {
    for (;;) {
        co_await WaitForSeconds{1000.0f};
    }
}

Routine Ticker(long long& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForNextFrame{};
    }
}

Routine Waiter(const bool& flag) {
    for (;;) {
        co_await WaitUntil{[&flag] { return flag; }};
    }
}

// One frame of the routine phases with 10,000 routines waiting on timers that are not due.
void BM_RoutinesWaitingOnTimers(benchmark::State& state) {
    RoutineScheduler scheduler;
    for (int i = 0; i < state.range(0); ++i) {
        scheduler.Start(Sleeper(), nullptr);
    }
    double t = 0.0;
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        t += kFrameSeconds;
        scheduler.BeginFrame(t, t);
        scheduler.RunDue();
        scheduler.RunEndOfFrame();
    }
    ReportFrameShare(state, before);
}
BENCHMARK(BM_RoutinesWaitingOnTimers)->Arg(10000);

// One frame in which each of 10,000 routines resumes and waits for the next frame again.
void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
    RoutineScheduler scheduler;
    long long ticks = 0;
    for (int i = 0; i < state.range(0); ++i) {
        scheduler.Start(Ticker(ticks), nullptr);
    }
    double t = 0.0;
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        t += kFrameSeconds;
        scheduler.BeginFrame(t, t);
        scheduler.RunDue();
        scheduler.RunEndOfFrame();
    }
    benchmark::DoNotOptimize(ticks);
    ReportFrameShare(state, before);
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Arg(10000);

// One frame with 10,000 routines polling a predicate that stays false.
void BM_RoutinesPollingPredicates(benchmark::State& state) {
    RoutineScheduler scheduler;
    bool flag = false;
    for (int i = 0; i < state.range(0); ++i) {
        scheduler.Start(Waiter(flag), nullptr);
    }
    double t = 0.0;
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        t += kFrameSeconds;
        scheduler.BeginFrame(t, t);
        scheduler.RunDue();
    }
    ReportFrameShare(state, before);
}
BENCHMARK(BM_RoutinesPollingPredicates)->Arg(10000);

// Starting and stopping 10,000 routines (the coroutine frames are allocated here, once each).
void BM_RoutinesStartAndStop(benchmark::State& state) {
    RoutineScheduler scheduler;
    std::vector<RoutineHandle> handles(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& h : handles) {
            h = scheduler.Start(Sleeper(), &handles);
        }
        scheduler.StopAll(&handles);
        scheduler.BeginFrame(0.0, 0.0);
        scheduler.RunDue();  // drops the ended records
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesStartAndStop)->Arg(10000);

class Idle : public Component {};

class Busy : public Component {
public:
    float value = 0.0f;

protected:
    void OnUpdate() override { value += 1.0f; }
};

// A whole headless frame over 10,000 objects, each with one component of type C.
template <class C>
void FrameOver(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Time::Reset();
    SceneManager scenes;
    HeadlessPresentation presentation;
    FrameLoop loop(scenes, presentation);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject::Create("object").AddComponent<C>();
    }
    loop.RunFrame();  // starts, and takes components without a per-frame step off the list
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        loop.RunFrame();
    }
    ReportFrameShare(state, before);
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    FrameOver<Idle>(state);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    FrameOver<Busy>(state);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
