#include "core/sound/SoundWiring.h"

#include "core/game/GameWiring.h"
#include "core/sound/SoundManager.h"

namespace QueloHospitalMobile {

void RegisterSound(GameWiring& wiring) {
    wiring.Subscribe(Game::Initialized, [] { SoundManager::Instance().Initialize(); });
}

}  // namespace QueloHospitalMobile
