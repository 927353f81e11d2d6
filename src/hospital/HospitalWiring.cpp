#include "hospital/HospitalWiring.h"

#include "core/game/GameWiring.h"
#include "hospital/Medicines.h"
#include "hospital/processes/ProcessMediator.h"

namespace QueloHospitalMobile {

void RegisterHospital(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { Medicine::Medicines::Instance().Load(); });
    wiring.SubscribeTick(Game::TutorialTick,
                         [](float dt) { Medicine::Medicines::Instance().Tick(dt); });
    wiring.Subscribe(Game::Built, [] { Processes::ProcessMediator::InitializeListeningToRooms(); });
}

}  // namespace QueloHospitalMobile
