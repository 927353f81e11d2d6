// The cost of one running frame of the scene "Game" with nothing built yet: the baseline the
// tower, characters and interface are held to as they land.

#include "AllocationCounter.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace {

/// A fresh data folder for one game, removed once that game is gone: declared before the game,
/// it outlives the game's last writes (removing it under a running game's writes failed).
struct DataFolder {
    DataFolder()
        : path(std::filesystem::temp_directory_path() /
               ("quelo-bench-" + std::to_string(::getpid()))) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::filesystem::path path;
};

void BM_RunningGameFrame(benchmark::State& state) {
    const DataFolder data;
    Engine::FakeClock clock;
    Quelo::GameHarness game({data.path, data.path / "settings.json", {}});
    game.StartHeadless();
    game.LoadScene("Game");
    Engine::FrameLoop& loop = game.Loop();
    for (int i = 0; i < 600; ++i) {
        loop.RunFrame();
        auto* controller = QueloHospitalMobile::GameController::Instance();
        if (controller != nullptr && controller->IsRunning()) {
            break;
        }
    }
    auto* controller = QueloHospitalMobile::GameController::Instance();
    if (controller == nullptr || !controller->IsRunning()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        loop.RunFrame();  // settle: first-use caches
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    // A frame must fit the 30 fps budget many times over; the counter shows the share used.
}
BENCHMARK(BM_RunningGameFrame)->Unit(benchmark::kMicrosecond);

// 3,000 running frames of the game (paced at 30 a second, 100 s) holding a save of 5,000 records
// (about 2 MB), with a save trigger every 30 frames: the longest frame, the trigger's own frame
// included, against the 33 ms of a frame at 30 frames a second.
void BM_FramesWithASaveTriggerEvery30Frames(benchmark::State& state) {
    const DataFolder data;
    Engine::FakeClock clock;
    Quelo::GameHarness game({data.path, data.path / "settings.json", {}});
    game.StartHeadless();
    game.LoadScene("Game");
    Engine::FrameLoop& loop = game.Loop();
    for (int i = 0; i < 600; ++i) {
        loop.RunFrame();
        auto* controller = QueloHospitalMobile::GameController::Instance();
        if (controller != nullptr && controller->IsRunning()) {
            break;
        }
    }
    auto* store = SaveHandler::Module();
    auto* controller = QueloHospitalMobile::GameController::Instance();
    if (controller == nullptr || !controller->IsRunning() || store == nullptr) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    for (int i = 0; i < 5000; ++i) {
        std::string record = "{\"id\":" + std::to_string(i) + ",\"slots\":[";
        while (record.size() < 320) {
            record += "{\"npc\":" + std::to_string(record.size()) + "},";
        }
        record += "{}]}";
        store->Set("Record" + std::to_string(i), record);
    }
    store->Save();
    store->WaitForWrites();
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    double longestTrigger = 0;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 3000; ++frame) {
            const auto start = Clock::now();
            if (frame % 30 == 0) {
                store->Set("Frame", frame);
                store->Save("Process.Ended");
            }
            loop.RunFrame();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, ms);
            if (frame % 30 == 0) {
                longestTrigger = std::max(longestTrigger, ms);
            }
            total += ms;
            ++frames;
            // Paced as the program runs, so the writer has the time between triggers it has
            // there.
            std::this_thread::sleep_until(start + std::chrono::microseconds(33333));
        }
    }
    store->WaitForWrites();
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_trigger_frame_ms"] = longestTrigger;
    state.counters["mean_frame_ms"] = total / frames;
    state.SetLabel("longest frame held to 33 ms");
}
BENCHMARK(BM_FramesWithASaveTriggerEvery30Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
