#include "hospital/HospitalWiring.h"

#include "core/game/GameWiring.h"
#include "hospital/HospitalRoom.h"
#include "hospital/Medicines.h"
#include "hospital/processes/ProcessMediator.h"
#include "ui/Dialog.h"

namespace QueloHospitalMobile {

void RegisterHospital(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { Medicine::Medicines::Instance().Load(); });
    wiring.SubscribeTick(Game::TutorialTick,
                         [](float dt) { Medicine::Medicines::Instance().Tick(dt); });
    wiring.Subscribe(Game::Built, [] { Processes::ProcessMediator::InitializeListeningToRooms(); });
    // Opening any dialog ends assign mode.
    wiring.Keep(UI::Dialog::Opened.Add(
        [](UI::Dialog&) { Hospital::HospitalRoom::Assign::Disable(false); }));
}

}  // namespace QueloHospitalMobile
