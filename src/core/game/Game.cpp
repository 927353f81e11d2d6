#include "core/game/Game.h"

#include <chrono>
#include <utility>

namespace QueloHospitalMobile {

Game::~Game() {
    if (current == this) {
        current = nullptr;
    }
}

Game::GameProcessTable& Game::GameProcesses() {
    static GameProcessTable table;
    return table;
}

void Game::AddGameProcess(Engine::UtcTime time, std::function<void()> action) {
    GameProcesses().emplace(time, std::move(action));
}

void Game::AddGameProcess(int durationSeconds, std::function<void()> action) {
    AddGameProcess(GlobalTime() + std::chrono::seconds(durationSeconds), std::move(action));
}

void Game::Fire(GameDelegate& ge) {
    if (ge.Empty()) {
        return;
    }
    if (&ge == &Save && (current == nullptr || !current->IsSaveEnabled)) {
        return;
    }
    ge.Raise();
}

void Game::FireFrom(LoadDelegate& ge) {
    if (!ge.Empty()) {
        ge.Raise(std::string("States.Loading"));
    }
}

void Game::FireTick(GameTickDelegate& gte, float time) {
    if (!gte.Empty()) {
        gte.Raise(time);
    }
}

}  // namespace QueloHospitalMobile
