#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/events/Connection.h"

#include <filesystem>
#include <memory>

namespace Engine {
class IPresentation;
}

namespace Quelo {

/// Makes every scene component known to scene files and templates, and installs the drawing of
/// the interface and of skeletons.
void RegisterComponents();

/// The game as the program runs it, with or without a window: its folders and settings, every
/// scene component, the scene manager and the frame loop with the program's frame-start polls
/// (web requests, the games service, a quit asked for by the game). The program, the tests and
/// the benchmarks run their frames through it, so a frame is the same everywhere.
///
/// Destroying it tears the whole game down: the scenes, then every single instance, catalogue,
/// cache and registry of the engine and the game (Engine::ResetList), so another game can start
/// in the same process.
class GameHarness {
public:
    /// Where the game keeps and finds its files. An empty path keeps the default.
    struct Folders {
        /// Saves and preferences (default $XDG_DATA_HOME/quelo-hospital); made when missing.
        std::filesystem::path data;
        /// The settings file (default $XDG_CONFIG_HOME/quelo-hospital/settings.json).
        std::filesystem::path settings;
        /// The resources (default: $QH_RESOURCES, then the source tree's).
        std::filesystem::path resources;
    };

    /// Points the game at its folders, reads the settings, makes the data folder, registers
    /// the scene components and makes the scene manager, which reads scene files through
    /// `sceneFiles` (none: from the resources). Throws when the settings cannot be read or the
    /// data folder cannot be made.
    explicit GameHarness(const Folders& folders, Engine::SceneManager::JsonSource sceneFiles = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Makes the frame loop on `presentation`, which must outlive the harness, and hooks the
    /// frame-start polls to it.
    void Start(Engine::IPresentation& presentation, Engine::FrameLoop::Options options = {});
    /// Starts without a window, as the program's --headless does.
    void StartHeadless(Engine::FrameLoop::Options options = {});

    [[nodiscard]] Engine::SceneManager& Scenes() { return *scenes; }
    /// The frame loop; Start first.
    [[nodiscard]] Engine::FrameLoop& Loop() { return *loop; }

    void LoadScene(std::string_view name);
    /// Free play from the first frame: the tutorial scripts are not loaded, so no tutorial
    /// starts (as before any script shipped). Call before the scene "Game" loads.
    void LeaveOutTutorialScripts();
    /// One whole frame.
    void RunFrame() { loop->RunFrame(); }
    /// Frames until the game quits or the frame limit is reached.
    void Run() { loop->Run(); }
    /// What the program does once its frames are over, however they ended: raises the quit
    /// notification (the game saves), lets the games service answer the cloud save's two
    /// steps, and writes the preferences.
    void Quit();

private:
    std::unique_ptr<Engine::SceneManager> scenes;
    std::unique_ptr<Engine::IPresentation> ownedPresentation;
    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::Connection frameStart;
};

}  // namespace Quelo
