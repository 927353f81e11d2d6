/*
 * Connects the hospital to the game's events and makes its components known by name. The two
 * functions are independent: one subscribes callbacks that fetch the medicine stock when the event
 * fires, the other fills the component registry and registers the process types.
 */
#include "hospital/HospitalWiring.h"

#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonValues.h"
#include "hospital/Hospital.h"
#include "hospital/HospitalController.h"
#include "hospital/HospitalRoof.h"
#include "hospital/Medicines.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"

namespace QueloHospitalMobile {

void RegisterHospital(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { Medicine::Medicines::Instance().Load(); });
    wiring.SubscribeTick(Game::TutorialTick,
                         [](float dt) { Medicine::Medicines::Instance().Tick(dt); });
    wiring.Subscribe(Game::Built, [] { Processes::ProcessMediator::InitializeListeningToRooms(); });
}

void RegisterHospitalComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<Hospital::HospitalController>("HospitalController");
    registry.Register<Hospital::Hospital>("Hospital");
    // The "height" setter turns the JSON value into the number that HospitalRoof::Focus halves to
    // raise the camera's target.
    registry.Register<Hospital::HospitalRoof>("HospitalRoof")
        .Setter("height", [](Hospital::HospitalRoof& roof, const nlohmann::ordered_json& v) {
            roof.SetHeight(Engine::JsonValues::Number(v));
        });
    Processes::RegisterProcessTypes();
}

}  // namespace QueloHospitalMobile
