// The tower of 100 full floors: one running frame of the scene "Game" with it (its rooms under
// construction ticked, its facade standing), and reading its saved entry against nlohmann's
// parse of the same entry and of the texts nested in it. And the world as a new player first
// sees it after Play (the lobby, the first floor, the roof, the lawn and the path): collecting
// its triangles, and a whole frame drawn offscreen at the default window's size.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "engine/app/FrameLoop.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldCollector.h"
#include "engine/render/WorldDrawList.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;

constexpr int kFloors = 100;
const char* const kKinds[] = {"general_medical_practice",
                              "orthopedics",
                              "break",
                              "observation",
                              "dermatology",
                              "pharmacy_01",
                              "waiting",
                              "cardiology"};

/// A running game whose tower has grown to `kFloors` floors with a finished room on each side.
struct TowerGame {
    TowerGame() {
        // Played, as a player sees it: left at the start screen, the game pauses.
        if (!game.LoadAndPlay()) {
            return;
        }
        auto& model = *QueloBench::BenchGame::Tower().Data();
        model.Levels().front()->SetLeft("orthopedics");
        for (int floor = 2, kind = 0; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            for (const bool left : {true, false}) {
                const char* id = kKinds[kind++ % std::size(kKinds)];
                left ? level.SetLeft(id) : level.SetRight(id);
                QueloBench::FinishRoom(left ? *level.Left() : *level.Right());
            }
        }
        game.Frames(60);  // settle: the write of the grown tower, first-use caches
        entry = model.ToText();
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"tower"};
    std::string entry;
};

void BM_TowerFrame(benchmark::State& state) {
    TowerGame tower;
    if (!QueloBench::BenchGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        tower.game.Loop().RunFrame();
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond);

/// The saved entry of the 100-floor tower, made once.
const std::string& Entry() {
    static const std::string entry = [] {
        TowerGame tower;
        return tower.entry;
    }();
    return entry;
}

void BM_TowerLoad(benchmark::State& state) {
    const std::string& text = Entry();
    if (text.empty()) {
        state.SkipWithError("no tower entry");
        return;
    }
    for (auto _ : state) {
        auto model = Data::HospitalData::FromText(text);
        benchmark::DoNotOptimize(model);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TowerLoad)->Unit(benchmark::kMillisecond);

/// nlohmann's parse of the entry and of every JSON text nested in its strings, all the way down.
void BM_TowerLoadNlohmannNested(benchmark::State& state) {
    const std::string& text = Entry();
    if (text.empty()) {
        state.SkipWithError("no tower entry");
        return;
    }
    for (auto _ : state) {
        std::function<void(const nlohmann::json&)> walk = [&walk](const nlohmann::json& node) {
            if (node.is_object() || node.is_array()) {
                for (const auto& child : node) {
                    walk(child);
                }
            } else if (node.is_string()) {
                const auto& s = node.get_ref<const std::string&>();
                if (!s.empty() && (s.front() == '{' || s.front() == '[')) {
                    const auto nested = nlohmann::json::parse(s, nullptr, false);
                    if (!nested.is_discarded()) {
                        walk(nested);
                    }
                }
            }
        };
        const auto root = nlohmann::json::parse(text);
        walk(root);
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_TowerLoadNlohmannNested)->Unit(benchmark::kMillisecond);

/// A new game after Play, drawn offscreen, once the camera's opening flight has ended and the
/// facade has faded (the player's first drag hides it, as in the game).
struct FirstViewGame {
    FirstViewGame() {
        if (!game.LoadAndPlay()) {
            return;
        }
        game.Frames(45);
        QueloBench::BenchGame::Tower().DeactivateFaccade();
        game.Frames(60);
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"first-view", QueloBench::BenchGame::Drawing::Offscreen};
};

/// The world's triangles of the first view, collected as the renderer does at each frame.
void BM_FirstViewWorldCollect(benchmark::State& state) {
    FirstViewGame view;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!QueloBench::BenchGame::Running() || camera == nullptr) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    Engine::WorldDrawList list;
    Engine::WorldCollector::Collect(camera->GetProjection(), list);  // the buffers' first size
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        Engine::WorldCollector::Collect(camera->GetProjection(), list);
        benchmark::DoNotOptimize(list.Triangles().data());
    }
    state.counters["triangles"] = static_cast<double>(list.Triangles().size());
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstViewWorldCollect)->Unit(benchmark::kMicrosecond);

/// A whole frame of the first view: the game's step, the world and the interface drawn into the
/// offscreen picture by SDL's software renderer.
void BM_FirstViewFrameDrawn(benchmark::State& state) {
    FirstViewGame view;
    Engine::SdlPresentation* picture = view.game.Offscreen();
    if (!QueloBench::BenchGame::Running() || picture == nullptr) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    picture->Render();  // first uses: the pictures' textures, the texts' letters
    for (auto _ : state) {
        view.game.Loop().RunFrame();
        picture->Render();
    }
}
BENCHMARK(BM_FirstViewFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
