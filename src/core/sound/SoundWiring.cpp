#include "core/sound/SoundWiring.h"

#include "core/game/GameWiring.h"
#include "core/resources/ResourcePreload.h"
#include "core/sound/SoundManager.h"

namespace QueloHospitalMobile {

void RegisterSound(GameWiring& wiring) {
    wiring.Subscribe(Game::Initialized, [] { SoundManager::Instance().Initialize(); });
    // The clips are read while the game loads, not at their first play.
    ResourcePreload::Instance().Declare(&SoundManager::DeclareClips);
}

}  // namespace QueloHospitalMobile
