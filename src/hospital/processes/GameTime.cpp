#include "hospital/processes/GameTime.h"

#include "core/game/Game.h"
#include "engine/reset/ResetList.h"

namespace Orvane::Modules::Processes {

namespace {
// What this file keeps for the whole run goes back to its start when the game is torn down.
const Engine::JoinReset joined([] { GameTime::SetControllerForTests(std::nullopt); });
}  // namespace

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
