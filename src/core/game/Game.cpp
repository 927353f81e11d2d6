#include "core/game/Game.h"

namespace QueloHospitalMobile {

Game::~Game() {
    if (current == this) {
        current = nullptr;
    }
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
