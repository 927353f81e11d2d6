#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {
class FrameLoop;
class SdlPresentation;
}  // namespace Engine

namespace Quelo {
class GameHarness;
}

namespace QueloHospitalMobile::Hospital {
class Hospital;
namespace Data {
class HospitalDataRoom;
}
}  // namespace QueloHospitalMobile::Hospital

namespace QueloBench {

/// A headless game for a benchmark, on a fresh data folder of its own under the temporary folder
/// ("quelo-bench-<name>-<process id>"), which is removed once the game has ended. A fake clock,
/// when a benchmark wants one, is made before the game.
class BenchGame {
public:
    /// Headless draws nothing; offscreen draws every frame into a picture of the default
    /// window's size, as a window would.
    enum class Drawing { Headless, Offscreen };

    /// Makes the folder and starts the game; no scene is loaded yet.
    explicit BenchGame(std::string_view name, Drawing drawing = Drawing::Headless);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    /// Loads the scene "Game", runs frames until the game runs and its start screen offers Play
    /// (at most 600 frames each), and presses Play. Whether the game runs.
    bool LoadAndPlay();
    /// Loads the scene "Game" and runs frames until the game runs (at most 600); whether it does.
    bool LoadAndRun();
    /// Runs frames until the start screen offers Play (at most 600) and presses it; whether it
    /// was offered.
    bool PressPlay();
    void Frames(int count);
    /// Ends the game and starts a new one (drawn as before) on the same folder, as a player
    /// opening the game again finds it: what the first one saved is there.
    void Restart();

    [[nodiscard]] Quelo::GameHarness& Harness() { return *game; }
    [[nodiscard]] Engine::FrameLoop& Loop();
    /// The offscreen picture's presentation; null when headless. The frame loop draws no
    /// frame of an offscreen game by itself: its Render draws one.
    [[nodiscard]] Engine::SdlPresentation* Offscreen() { return presentation.get(); }
    [[nodiscard]] const std::filesystem::path& Data() const { return data; }
    /// Whether the game controller runs.
    [[nodiscard]] static bool Running();
    /// The tower of the game that runs.
    [[nodiscard]] static QueloHospitalMobile::Hospital::Hospital& Tower();

private:
    std::filesystem::path data;
    Drawing drawing;
    std::unique_ptr<Engine::SdlPresentation> presentation;
    std::unique_ptr<Quelo::GameHarness> game;
};

/// Ends a room's building at once, as the player collecting it does.
void FinishRoom(QueloHospitalMobile::Hospital::Data::HospitalDataRoom& room);

}  // namespace QueloBench
