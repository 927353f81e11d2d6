// The cost of one running frame of the scene "Game" with nothing built yet: the baseline the
// tower, characters and interface are held to as they land.

#include "AllocationCounter.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/time/Clock.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_RunningGameFrame(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("quelo-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine::FakeClock clock;
    Quelo::GameHarness game({data, data / "settings.json", {}});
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
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RunningGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
