// How the engine's per-item steps grow with the number of items: objects that each run a routine
// made and destroyed, routines stopped one handle at a time, and one object replaced per frame
// among many. Each must cost the same per item at 1,000, 10,000 and 100,000 items.

#include "AllocationCounter.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

using namespace Engine;

constexpr double kFrameSeconds = 1.0 / 30.0;

Routine Sleeper() {
    for (;;) {
        co_await WaitForSeconds{1000.0f};
    }
}

/// Starts a routine that outlives the frame as soon as it is created.
class Sleepy : public Component {
protected:
    void OnEnable() override { StartRoutine(Sleeper()); }
};

void Frame(SceneManager& scenes, double& time) {
    time += kFrameSeconds;
    scenes.BeginFrame(time, time);
    scenes.RunUpdates();
    scenes.RunRoutines();
    scenes.RunLateUpdates();
    scenes.RunEndOfFrame();
    scenes.EndFrame();
}

void PerItem(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// Makes N sibling objects that each run a routine, then in one frame destroys them all in the
// order made; they are freed at the frame's end.
void BM_CreateAndDestroyObjectsWithRoutines(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Time::Reset();
    SceneManager scenes;
    SceneObject& parent = SceneObject::Create("parent");
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<SceneObject*> made(n);
    double time = 0.0;
    for (auto _ : state) {
        for (auto& object : made) {
            object = &SceneObject::Create("object", &parent);
            object->AddComponent<Sleepy>();
        }
        time += kFrameSeconds;
        scenes.BeginFrame(time, time);
        for (SceneObject* object : made) {
            Engine::Destroy(object);
        }
        scenes.RunUpdates();
        scenes.RunRoutines();
        scenes.RunLateUpdates();
        scenes.RunEndOfFrame();
        scenes.EndFrame();
    }
    PerItem(state);
}
BENCHMARK(BM_CreateAndDestroyObjectsWithRoutines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Starts N routines, then stops them one handle at a time, in the order started. Only the
// stops are timed.
void BM_StopRoutinesOneByOne(benchmark::State& state) {
    RoutineScheduler scheduler;
    std::vector<RoutineHandle> handles(static_cast<std::size_t>(state.range(0)));
    double time = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& h : handles) {
            h = scheduler.Start(Sleeper(), nullptr);
        }
        state.ResumeTiming();
        for (RoutineHandle h : handles) {
            scheduler.Stop(h);
        }
        benchmark::DoNotOptimize(scheduler.IsRunning(handles.back()));
        state.PauseTiming();
        time += kFrameSeconds;
        scheduler.BeginFrame(time, time);
        scheduler.RunDue();  // drops the ended records
        state.ResumeTiming();
    }
    PerItem(state);
}
BENCHMARK(BM_StopRoutinesOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// One whole frame among N sibling objects that each run a routine, in which the oldest object
// is destroyed and a new one made. The frame itself looks at every waiting routine once; the
// replacement must add no more than a constant to that.
void BM_FrameReplacingOneObject(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Time::Reset();
    SceneManager scenes;
    SceneObject& parent = SceneObject::Create("parent");
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject::Create("object", &parent).AddComponent<Sleepy>();
    }
    double time = 0.0;
    Frame(scenes, time);
    for (auto _ : state) {
        Engine::Destroy(&parent.GetChild(0));
        SceneObject::Create("object", &parent).AddComponent<Sleepy>();
        Frame(scenes, time);
    }
    PerItem(state);
}
BENCHMARK(BM_FrameReplacingOneObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// The same frames without any replacement: what the frame costs by itself at each size.
void BM_FrameAmongObjects(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Time::Reset();
    SceneManager scenes;
    SceneObject& parent = SceneObject::Create("parent");
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject::Create("object", &parent).AddComponent<Sleepy>();
    }
    double time = 0.0;
    Frame(scenes, time);
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        Frame(scenes, time);
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(QueloBench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    PerItem(state);
}
BENCHMARK(BM_FrameAmongObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
