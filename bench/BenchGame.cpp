/*
 * Runs a whole game inside a benchmark process, on a folder named after the benchmark and the
 * process id. The constructor empties that folder and hands over to Restart, which builds the game
 * and, for offscreen drawing, the presentation it draws into. Loading and pressing Play then
 * advance the game frame by frame through its loop, polling global instances for progress.
 */
#include "BenchGame.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/presentation/SdlPresentation.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalController.h"
#include "ui/StartScreen.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace QueloBench {

namespace {
constexpr int kPatience = 600;
}

BenchGame::BenchGame(std::string_view name, Drawing how)
    : data(std::filesystem::temp_directory_path() /
           ("quelo-bench-" + std::string(name) + "-" + std::to_string(::getpid()))),
      drawing(how) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Restart();
}

void BenchGame::Restart() {
    // The old game ends before the new one opens the same folder, and before the presentation it
    // draws into. The folder is not emptied here, so saves survive.
    game.reset();
    presentation.reset();
    game = std::make_unique<Quelo::GameHarness>(
        Quelo::GameHarness::Folders{data, data / "settings.json", {}});
    game->LeaveOutTutorialScripts();
    if (drawing == Drawing::Offscreen) {
        presentation =
            std::make_unique<Engine::SdlPresentation>(Engine::SdlPresentation::Mode::Offscreen);
        game->Start(*presentation);
    } else {
        game->StartHeadless();
    }
}

BenchGame::~BenchGame() {
    // The game's last writes go into the folder: it goes after the game, and the picture it
    // draws into after it too.
    game.reset();
    presentation.reset();
    // With an error code a failed removal does not throw, which in a destructor would end the
    // process.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

Engine::FrameLoop& BenchGame::Loop() {
    return game->Loop();
}

bool BenchGame::LoadAndRun() {
    game->LoadScene("Game");
    for (int i = 0; i < kPatience && !Running(); ++i) {
        game->Loop().RunFrame();
    }
    return Running();
}

bool BenchGame::PressPlay() {
    for (int i = 0; i < kPatience; ++i) {
        // The frame comes before the check, so at least one runs even if Play is already offered.
        game->Loop().RunFrame();
        auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            screen->OnPlay();
            return true;
        }
    }
    return false;
}

bool BenchGame::LoadAndPlay() {
    LoadAndRun();
    PressPlay();
    // Both waits may use up their frames, 1,200 in all; only the controller's state at the end
    // counts.
    return Running();
}

void BenchGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        game->Loop().RunFrame();
    }
}

bool BenchGame::Running() {
    auto* controller = QueloHospitalMobile::GameController::Instance();
    return controller != nullptr && controller->IsRunning();
}

QueloHospitalMobile::Hospital::Hospital& BenchGame::Tower() {
    // Needs a loaded scene with an active hospital, as neither pointer is checked.
    return *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
}

void FinishRoom(QueloHospitalMobile::Hospital::Data::HospitalDataRoom& room) {
    room.BuildEnd();
    room.SetBuildFinished();
}

}  // namespace QueloBench
