#include "hospital/processes/GameTime.h"

#include "core/game/Game.h"

namespace Orvane::Modules::Processes {

Engine::UtcTime GameTime::Now() {
    return QueloHospitalMobile::Game::GlobalTime();
}

bool GameTime::HasController() {
    if (controllerForTests) {
        return *controllerForTests;
    }
    return QueloHospitalMobile::Game::Current() != nullptr;
}

}  // namespace Orvane::Modules::Processes
