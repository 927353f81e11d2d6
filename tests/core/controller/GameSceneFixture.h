#pragma once

#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "core/controller/CoreComponents.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace QueloTest {

/// A headless run of the scene "Game" on the shipped resources, with a fake clock and a fresh
/// data folder. The game's single instances live for the process, so CTest runs each case in a
/// process of its own.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::Settings::UseFile(data / "settings.json");
        Engine::Prefs::Reset();
        Engine::Resources::SetRoot(ResourcesDir());
        Engine::Random::Seed(7);
        QueloHospitalMobile::RegisterCoreComponents();
        scenes = std::make_unique<Engine::SceneManager>(
            [](std::string_view path) { return Engine::Resources::LoadJson(path); });
        loop = std::make_unique<Engine::FrameLoop>(*scenes, presentation);
    }

    void TearDown() override {
        loop.reset();
        scenes.reset();
        Engine::ResetList::ResetAll();
    }

    void LoadGame() { scenes->LoadScene("Game"); }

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

    static QueloHospitalMobile::GameController& Controller() {
        return *QueloHospitalMobile::GameController::Instance();
    }

    TempDir data;
    Engine::FakeClock clock;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::HeadlessPresentation presentation;
    std::unique_ptr<Engine::FrameLoop> loop;
    /// The frame being run: 0 before the first, 1 during the first.
    long long frame = 0;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloTest
