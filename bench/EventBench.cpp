#include "engine/events/Event.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

// One raise reaching 10,000 subscribers, the size of a large running tower's tick list.
void BM_EventRaise10000Handlers(benchmark::State& state) {
    Engine::Event<float> tick;
    std::vector<Engine::Connection> connections;
    std::vector<float> sink(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < sink.size(); ++i) {
        connections.push_back(tick.Add([&sink, i](float dt) { sink[i] += dt; }));
    }
    for (auto _ : state) {
        tick.Raise(0.033f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventRaise10000Handlers)->Arg(10000);

// The same raise while every tenth handler replaces itself with a new subscription each time
// (characters coming and going), so removal and compaction are part of the cost.
void BM_EventRaiseWithChurn(benchmark::State& state) {
    Engine::Event<> tick;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Engine::Connection> connections(n);
    std::vector<int> counts(n);
    std::function<void(std::size_t)> subscribe = [&](std::size_t i) {
        connections[i] = tick.Add([&, i] {
            ++counts[i];
            if (i % 10 == 0) {
                subscribe(i);
            }
        });
    };
    for (std::size_t i = 0; i < n; ++i) {
        subscribe(i);
    }
    for (auto _ : state) {
        tick.Raise();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["handlers"] = static_cast<double>(tick.Count());
}
BENCHMARK(BM_EventRaiseWithChurn)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
