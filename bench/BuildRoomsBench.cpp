// The build-rooms catalogue in the running scene "Game" after Play, on a tower of 100 floors at
// level 8 with the shipped data: the frame that opens it (its first rows are made at once) and
// each following frame that makes rows, on the treatment tab; the first opening of a game is the
// worst. And the game's load up to Play, which prepares what the catalogue shows.

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;
namespace Data = QueloHospitalMobile::Hospital::Data;

constexpr int kFloors = 100;

struct TallGame {
    TallGame()
        : data(std::filesystem::temp_directory_path() /
               ("quelo-build-rooms-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data, data / "settings.json", {}});
        game->LeaveOutTutorialScripts();
        const auto start = std::chrono::steady_clock::now();
        game->StartHeadless();
        game->LoadScene("Game");
        for (int i = 0; i < 600; ++i) {
            const auto frameStart = std::chrono::steady_clock::now();
            game->Loop().RunFrame();
            slowestLoadingFrame =
                std::max(slowestLoadingFrame, std::chrono::steady_clock::now() - frameStart);
            ++loadingFrames;
            auto* screen = UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                untilPlay = std::chrono::steady_clock::now() - start;
                screen->OnPlay();
                break;
            }
        }
        Frames(30);
        auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
        if (controller == nullptr || controller->Active() == nullptr) {
            return;
        }
        auto& model = *controller->Active()->Data();
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight(floor % 2 == 0 ? "waiting" : "observation");
            for (auto* room : {level.Left().get(), level.Right().get()}) {
                room->BuildEnd();
                room->SetBuildFinished();
            }
        }
        QueloHospitalMobile::GameController::Instance()->Player().SetLevel(8);
        Frames(60);  // the new rooms' views and overlays, first-use caches, the tower's write
        floors = static_cast<int>(model.Levels().size());
        dialog = UI::DialogContainer::Instance().Get<UI::BuildRoomsDialog>();
    }
    ~TallGame() {
        game.reset();
        std::filesystem::remove_all(data);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Loop().RunFrame();
        }
    }
    /// The catalogue closed and gone from the screen.
    void CloseDialog() {
        dialog->Close();
        Frames(20);
    }

    Engine::FakeClock clock;
    std::filesystem::path data;
    std::unique_ptr<Quelo::GameHarness> game;
    UI::BuildRoomsDialog* dialog = nullptr;
    int floors = 0;
    // The game's load: from the start to the start screen's Play.
    std::chrono::steady_clock::duration untilPlay{};
    std::chrono::steady_clock::duration slowestLoadingFrame{};
    int loadingFrames = 0;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The game's load up to the start screen's Play, with its slowest frame; a tall tower comes
// only after it, so this is the load of a new game. The process's first load (nothing read yet)
// is reported on its own: later ones find the system's files cached.
void BM_GameLoadUntilPlay(benchmark::State& state) {
    double first = -1.0;
    double firstSlowest = 0.0;
    double slowest = 0.0;
    int frames = 0;
    for (auto _ : state) {
        TallGame played;
        if (played.untilPlay == Clock::duration{}) {
            state.SkipWithError("the start screen never offered Play");
            return;
        }
        state.SetIterationTime(Seconds(played.untilPlay));
        if (first < 0.0) {
            first = Seconds(played.untilPlay);
            firstSlowest = Seconds(played.slowestLoadingFrame);
        } else {
            slowest = std::max(slowest, Seconds(played.slowestLoadingFrame));
        }
        frames = played.loadingFrames;
    }
    state.counters["first_ms"] = first * 1000.0;
    state.counters["first_slowest_frame_ms"] = firstSlowest * 1000.0;
    state.counters["later_slowest_frame_ms"] = slowest * 1000.0;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GameLoadUntilPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// Opens the catalogue and runs the frame it opened in; apart so that a profiler can be limited
// to it (callgrind --toggle-collect='*OpenCatalogueFrame*').
[[gnu::noinline]] double OpenCatalogueFrame(TallGame& played) {
    const auto start = Clock::now();
    played.dialog->Open();
    played.Frames(1);
    return Seconds(Clock::now() - start);
}

// Opening the catalogue on the treatment tab and running the frame it opened in; the game's
// first opening is also reported on its own.
void BM_BuildRoomsOpeningFrame(benchmark::State& state) {
    TallGame played;
    if (played.dialog == nullptr || played.floors < kFloors) {
        state.SkipWithError("no catalogue on a tower of 100 floors");
        return;
    }
    played.dialog->SetTab(0, {});
    double worst = 0.0;
    double first = -1.0;
    for (auto _ : state) {
        const double took = OpenCatalogueFrame(played);
        state.SetIterationTime(took);
        worst = std::max(worst, took);
        if (first < 0.0) {
            first = took;
        }
        played.Frames(10);
        played.CloseDialog();
    }
    state.counters["worst_ms"] = worst * 1000.0;
    state.counters["first_ms"] = first * 1000.0;
}
BENCHMARK(BM_BuildRoomsOpeningFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Each frame after the opening one that makes rows, until all are made; the time of an
// iteration is its slowest such frame.
void BM_BuildRoomsRowFrame(benchmark::State& state) {
    TallGame played;
    if (played.dialog == nullptr || played.floors < kFloors) {
        state.SkipWithError("no catalogue on a tower of 100 floors");
        return;
    }
    played.dialog->SetTab(0, {});
    double worst = 0.0;
    std::size_t rows = 0;
    for (auto _ : state) {
        played.dialog->Open();
        played.Frames(1);
        double slowest = 0.0;
        for (int i = 0; i < 20 && !played.dialog->Filled(); ++i) {
            const auto start = Clock::now();
            played.Frames(1);
            slowest = std::max(slowest, Seconds(Clock::now() - start));
        }
        state.SetIterationTime(slowest);
        worst = std::max(worst, slowest);
        rows = played.dialog->CreatedItems().size();
        played.CloseDialog();
    }
    state.counters["worst_ms"] = worst * 1000.0;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildRoomsRowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
