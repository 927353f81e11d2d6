#include "engine/events/Event.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

// Counts every allocation in this program, so the benchmark can show that a raise allocates
// nothing once the handler list stands.
namespace {
std::atomic<long long> allocations{0};
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that they replace new/delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// One raise reaching 10,000 subscribers, the size of a large running tower's tick list.
void BM_EventRaise10000Handlers(benchmark::State& state) {
    Engine::Event<float> tick;
    std::vector<Engine::Connection> connections;
    std::vector<float> sink(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < sink.size(); ++i) {
        connections.push_back(tick.Add([&sink, i](float dt) { sink[i] += dt; }));
    }
    const long long before = allocations.load();
    for (auto _ : state) {
        tick.Raise(0.033f);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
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
