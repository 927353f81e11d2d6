// The HUD's cost in the running scene "Game" after Play: a frame at rest (with the allocations of
// the whole game frame, and how many frames allocated at all) and a busy frame with the three
// counters counting, the main menu flying out and in, and 200 reward icons in flight;
// "interface_ms" is the busy frame's time above the resting one's.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "characters/scene/NPCController.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "ui/EffectLayer.h"
#include "ui/HUD.h"
#include "ui/MainMenu.h"
#include "ui/StartScreen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;

/// The game after Play, with its HUD on.
struct PlayedGame {
    PlayedGame() {
        game.LoadAndPlay();
        game.Frames(60);  // the hand-over, and first-use caches
    }
    [[nodiscard]] bool Ready() const {
        return UI::StartScreen::Instance() == nullptr && UI::HUD::Instance() != nullptr &&
               UI::EffectLayer::Instance() != nullptr;
    }
    /// The mean time of `frames` frames in milliseconds.
    double TimeFrames(int frames, const std::function<void(int)>& before = {}) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            if (before) {
                before(i);
            }
            game.Frames(1);
        }
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        return spent.count() / frames;
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"hud"};
};

void BM_HudAtRest(benchmark::State& state) {
    PlayedGame played;
    if (!played.Ready()) {
        state.SkipWithError("Play did not hand over to the HUD");
        return;
    }
    (void)played.TimeFrames(300);  // every counter at rest
    // Each frame's allocations. Making or removing a character allocates (the lobby takes a
    // patient every 5 seconds while it has a free place, and its patients give up when its time
    // runs out); "allocating_frames" counts the frames that allocated at all, and
    // "character_frames" those in which a character was made or removed.
    const auto& characters = NonPlayerCharacter::NPCController::Instance().All();
    long long total = 0;
    double allocatingFrames = 0.0;
    double characterFrames = 0.0;
    for (auto _ : state) {
        const std::size_t people = characters.size();
        const long long before = QueloBench::AllocationCount();
        played.game.Loop().RunFrame();
        const long long made = QueloBench::AllocationCount() - before;
        total += made;
        allocatingFrames += made > 0 ? 1.0 : 0.0;
        characterFrames += characters.size() != people ? 1.0 : 0.0;
    }
    // The whole game frame's: the characters and the tower allocate in it too.
    state.counters["allocs/frame"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["character_frames"] = characterFrames;
}

BENCHMARK(BM_HudAtRest)->Unit(benchmark::kMicrosecond);

void BM_HudBusy(benchmark::State& state) {
    PlayedGame played;
    if (!played.Ready()) {
        state.SkipWithError("Play did not hand over to the HUD");
        return;
    }
    auto& player = QueloHospitalMobile::GameController::Instance()->Player();
    auto* hud = UI::HUD::Instance();
    auto* layer = UI::EffectLayer::Instance();
    auto* menu = ComponentExtensions::GetComponentInAnchestor<UI::MainMenuButton>(hud);
    auto* source = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
        hud, "btn_Quests");
    (void)played.TimeFrames(300);
    const double rest = played.TimeFrames(300);
    long long frame = 0;
    const auto busy = [&](int) {
        ++frame;
        if (frame % 90 == 1) {
            // Three counters counting: coins and diamonds up, experience towards the next level.
            player.Add(Currencies::SoftCurrency, 25000);
            player.Add(Currencies::HardCurrency, 3000);
            player.Add(Currencies::Experience, 1);
        }
        if (frame % 12 == 1 && menu != nullptr) {
            menu->OpenOrClose();
        }
        // 200 icons made at once: they leave one a frame and each lives about a second.
        if (frame % 200 == 1) {
            layer->Generate(200, "med_orthopedics", source);
        }
    };
    double busyMean = 0.0;
    double frames = 0.0;
    double icons = 0.0;
    for (auto _ : state) {
        busyMean += played.TimeFrames(1, busy);
        icons += static_cast<double>(layer->GetSceneObject().ChildCount());
        frames += 1.0;
    }
    busyMean /= frames;
    state.counters["rest_ms"] = rest;
    state.counters["busy_ms"] = busyMean;
    // Held to 1 ms a frame on one core.
    state.counters["interface_ms"] = busyMean - rest;
    state.counters["icons_mean"] = icons / frames;
}
BENCHMARK(BM_HudBusy)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
