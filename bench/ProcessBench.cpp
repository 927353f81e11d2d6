// The process engine under a full hospital's load: a frame of 10,000 running activity
// processes (their countdowns on the pre-tick and one tick each), and the save and restore of
// the same processes in process lists against nlohmann's dump and parse of the same document.

#include "AllocationCounter.h"

#include "core/game/Game.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"
#include "hospital/processes/Processor.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Treatment.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using Orvane::Modules::Processes::Processor;
using QueloHospitalMobile::Game;
using namespace QueloHospitalMobile::Processes;

constexpr int kProcesses = 10000;

/// The shipped constants, a controller present, a fake clock and no processes left over.
struct Setting {
    Setting() {
        Engine::Log::SetStderrEnabled(false);
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        RegisterProcessTypes();
        ProcessMediator::Reset();
        ConfigAssetResources::Instance().SetSources(
            {{}, [](const std::string& path) -> std::optional<std::string> {
                 std::ifstream in(std::string(QH_RESOURCES_DIR) + "/" + path + ".json");
                 if (!in) {
                     return std::nullopt;
                 }
                 std::stringstream text;
                 text << in.rdbuf();
                 return text.str();
             }});
        auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();
        constants.Reset();
        constants.EnableInitialisation();
        constants.Initialize();
    }
    ~Setting() { ProcessMediator::Reset(); }
    Engine::FakeClock clock;
};

template <class Kind>
void BM_ActivityFrame(benchmark::State& state) {
    Setting setting;
    std::vector<std::shared_ptr<Kind>> processes;
    processes.reserve(kProcesses);
    for (int i = 0; i < kProcesses; ++i) {
        processes.push_back(Process::Make<Kind>(86400 + i, true));
        processes.back()->Start();
    }
    const auto frame = [&processes] {
        Game::PreTick.Raise(1.0f / 30.0f);
        const Engine::UtcTime now = Orvane::Modules::Processes::GameTime::Now();
        for (const auto& process : processes) {
            process->Tick(now);
        }
    };
    for (int i = 0; i < 30; ++i) {
        frame();  // settle
    }
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        // A cooldown lasts 300 frames; restart them (not measured) before they run out, so
        // every measured frame counts all 10,000 down.
        if (++frames % 250 == 0) {
            state.PauseTiming();
            for (const auto& process : processes) {
                process->StartActivityCooldown(*process);
            }
            state.ResumeTiming();
        }
        const long long before = QueloBench::AllocationCount();
        frame();
        allocations += QueloBench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_TEMPLATE(BM_ActivityFrame, Recovery)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ActivityFrame, Treatment)->Unit(benchmark::kMicrosecond);

/// 5,000 patients' lists, each an observation and a treatment: 10,000 processes.
std::vector<std::unique_ptr<Processor>> Lists() {
    std::vector<std::unique_ptr<Processor>> lists;
    for (int i = 0; i < kProcesses / 2; ++i) {
        auto list = std::make_unique<Processor>();
        list->AddProcess(Process::Make<Observation>(90 + i % 50, i % 4, true));
        list->AddProcess(Process::Make<Treatment>(600 + i % 300, true));
        lists.push_back(std::move(list));
    }
    return lists;
}

std::string SaveAll(const std::vector<std::unique_ptr<Processor>>& lists) {
    nlohmann::ordered_json document = nlohmann::ordered_json::array();
    for (const auto& list : lists) {
        document.push_back(list->ToJson());
    }
    return document.dump();
}

void RestoreAll(const std::string& text, std::vector<std::unique_ptr<Processor>>& into) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    for (std::size_t i = 0; i < document.size(); ++i) {
        into[i]->Read(document[i]);
    }
}

void BM_SaveAndRestoreLists(benchmark::State& state) {
    Setting setting;
    auto lists = Lists();
    std::vector<std::unique_ptr<Processor>> restored;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        restored.push_back(std::make_unique<Processor>());
    }
    for (auto _ : state) {
        const std::string text = SaveAll(lists);
        RestoreAll(text, restored);
        benchmark::DoNotOptimize(restored.front()->Count());
        state.PauseTiming();
        ProcessMediator::Reset();  // the restored processes would pile up in the live list
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveAndRestoreLists)->Unit(benchmark::kMillisecond);

/// The yardstick: the same nested document, contents included, dumped and parsed by nlohmann.
void BM_NlohmannDumpAndParse(benchmark::State& state) {
    Setting setting;
    auto lists = Lists();
    nlohmann::ordered_json document = nlohmann::ordered_json::array();
    for (const auto& list : lists) {
        document.push_back(list->ToJson());
    }
    for (auto _ : state) {
        const std::string text = document.dump();
        auto back = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(back.size());
    }
}
BENCHMARK(BM_NlohmannDumpAndParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
