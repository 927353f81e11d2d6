// Loading the shipped walking paths ("Config/Animations") against nlohmann's parse of the same
// text: the container's work beyond the parse (resolving, mirroring, sharing and turning the
// points) as a ratio to the parse alone.
#include "characters/AnimationContainer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string& ShippedText() {
    static const std::string text = [] {
        std::ifstream in(std::string(QH_RESOURCES_DIR) + "/Config/Animations.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = ShippedText();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOnly);

void BM_LoadWalkingPaths(benchmark::State& state) {
    using QueloHospitalMobile::Animation::AnimationContainer;
    const std::string& text = ShippedText();
    auto& container = AnimationContainer::Instance();
    for (auto _ : state) {
        container.Reset();
        container.SetRawData(text);
        container.Initialize();
        benchmark::DoNotOptimize(container.PathCount());
    }
    state.counters["paths"] = static_cast<double>(container.PathCount());
    state.counters["points"] = static_cast<double>(container.PointCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadWalkingPaths);

}  // namespace

BENCHMARK_MAIN();
