/*
 * Ties the start of counting to the game's Built event; Initialize ignores repeats.
 */
#include "core/statistics/StatisticsWiring.h"

#include "core/game/GameWiring.h"
#include "core/statistics/GameLogger.h"

namespace QueloHospitalMobile {

void RegisterStatistics(GameWiring& wiring) {
    wiring.Subscribe(Game::Built, [] { Core::GameLogger::Initialize(); });
}

}  // namespace QueloHospitalMobile
