#pragma once

#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace QueloTest {

/// A headless run of the scene "Game" on the shipped resources, with a fake clock and a fresh
/// data folder, framed as the program frames it. Each case tears the whole game down at its end.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Random::Seed(7);
        StartHarness();
    }

    void TearDown() override { EndHarness(); }

    /// Starts a headless game on the case's data folder (no scene loaded yet).
    void StartHarness() {
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data.Path(), data / "settings.json", ResourcesDir()});
        if (!withTutorials) {
            game->LeaveOutTutorialScripts();
        }
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
    }
    /// Tears the whole game down; the data folder stays, so `StartHarness` plays on with it.
    void EndHarness() {
        scenes = nullptr;
        loop = nullptr;
        game.reset();
    }

    void LoadGame() { scenes->LoadScene("Game"); }

    /// One frame of 1/30 s on the case's clock.
    void Step() {
        clock.Advance(std::chrono::milliseconds{frame % 3 == 2 ? 34 : 33});
        Frames(1);
    }
    /// Frames of 1/30 s for `seconds` of the case's clock.
    void Run(double seconds) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            Step();
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            loop->RunFrame();
        }
    }

    /// Runs frames until the controller is running (at most `limit`); the frames it took.
    int RunUntilRunning(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            ++frame;
            loop->RunFrame();
            auto* controller = QueloHospitalMobile::GameController::Instance();
            if (controller != nullptr && controller->IsRunning()) {
                return i;
            }
        }
        return -1;
    }

    /// Runs frames until the start screen offers Play (at most `limit`), presses it and runs
    /// the quarter-second hand-over: world input, camera and HUD are on, the screen is gone.
    /// The frames it took, or -1 when Play was never offered.
    int PressPlay(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            ++frame;
            loop->RunFrame();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Frames(kHandOverFrames);
                return i + kHandOverFrames;
            }
        }
        return -1;
    }
    /// Runs frames until the start screen offers Play and has paused the game (at most
    /// `limit`), then resumes the game behind the screen without pressing Play, as when the
    /// pause is refused: the ticks go on while world input, camera and HUD stay off. The frames
    /// it took, or -1.
    int ResumeBehindStartScreen(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            ++frame;
            loop->RunFrame();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                Controller().PerformResume();
                return i;
            }
        }
        return -1;
    }
    /// The frames from Play to the hand-over (0.25 s at 30 frames a second, and one more).
    static constexpr int kHandOverFrames = 9;

    static QueloHospitalMobile::GameController& Controller() {
        return *QueloHospitalMobile::GameController::Instance();
    }

    /// The tutorials run as in the program; by default the game is played freely, without them.
    bool withTutorials = false;
    TempDir data;
    Engine::FakeClock clock;
    std::unique_ptr<Quelo::GameHarness> game;
    Engine::SceneManager* scenes = nullptr;
    Engine::FrameLoop* loop = nullptr;
    /// The frame being run: 0 before the first, 1 during the first.
    long long frame = 0;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloTest
