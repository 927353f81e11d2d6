#include "AllocationCounter.h"

#include "aux_modules/formula_evaluator/FormulaEvaluatorModule.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::FormulaEvaluator::FormulaEvaluatorModule;

// A balancing-sized formula: calls, constants, a parsed function, all four operations.
const char* const kFormula = "max(2,PI)*3-1+pow(2,10)/4-round(level(7)*1.5)+sqrt(abs(-16))";

std::unique_ptr<FormulaEvaluatorModule> MakeModule() {
    auto module = std::make_unique<FormulaEvaluatorModule>();
    module->InitializeDefaultFunctionsAndConstants();
    module->AddFunction("level", "x*x/2+x", {"x"});
    return module;
}

// Every formula is new: parse, compute, remember.
void BM_FormulaParseAndEvaluate(benchmark::State& state) {
    auto module = MakeModule();
    // Distinct formulas made up front, so the loop measures the module alone.
    std::vector<std::string> formulas;
    for (int i = 0; i < 4096; ++i) {
        formulas.push_back(std::string(kFormula) + "+" + std::to_string(i));
    }
    std::size_t next = 0;
    std::size_t round = 0;
    for (auto _ : state) {
        if (next == formulas.size()) {
            // A fresh module has forgotten them all.
            state.PauseTiming();
            module = MakeModule();
            next = 0;
            ++round;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(module->Evaluate(formulas[next]));
        ++next;
    }
    benchmark::DoNotOptimize(round);
}
BENCHMARK(BM_FormulaParseAndEvaluate);

// The same formula again: answered from the remembered values, with spaces to strip.
void BM_FormulaCachedResult(benchmark::State& state) {
    auto module = MakeModule();
    const std::string spaced =
        "max(2, PI) * 3 - 1 + pow(2, 10) / 4 - round(level(7) * 1.5) + "
        "sqrt(abs(-16))";
    benchmark::DoNotOptimize(module->Evaluate(spaced));
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(module->Evaluate(spaced));
    }
    state.counters["allocs_per_lookup"] =
        static_cast<double>(QueloBench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormulaCachedResult);

// The same formula written without spaces: nothing to strip before the lookup.
void BM_FormulaCachedResultUnspaced(benchmark::State& state) {
    auto module = MakeModule();
    const std::string plain = "max(2,PI)*3-1+pow(2,10)/4-round(level(7)*1.5)+sqrt(abs(-16))";
    benchmark::DoNotOptimize(module->Evaluate(plain));
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(module->Evaluate(plain));
    }
    state.counters["allocs_per_lookup"] =
        static_cast<double>(QueloBench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormulaCachedResultUnspaced);

}  // namespace

BENCHMARK_MAIN();
