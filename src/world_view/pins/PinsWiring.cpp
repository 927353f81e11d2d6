/*
 * Connects the pins to the game's other systems by filling static function slots, so that
 * boosters, assign mode, effects and the tower are reached through lambdas set here. RegisterPins
 * installs these services first and then declares the pin pictures for preloading, while
 * RegisterPinComponents separately enters the pin classes in the component registry. The slots are
 * plain assignments, so a second installation replaces the functions instead of stacking them.
 */
#include "world_view/pins/PinsWiring.h"

#include "commerce/BoosterController.h"
#include "core/game/GameWiring.h"
#include "core/resources/ResourcePreload.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/IRewardedAds.h"
#include "ui/EffectFactory.h"
#include "world_view/PinHandler.h"
#include "world_view/pins/PinFactory.h"
#include "world_view/pins/PinKinds.h"

namespace QueloHospitalMobile {

// Each string is the key its class is registered under and has to match the name a template
// carries, so renaming a class must leave the string alone.
void RegisterPinComponents() {
    using namespace Hospital::UI;
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<ActivityPin>("ActivityPin");
    registry.Register<VideoPin>("VideoPin");
    registry.Register<PowerPin>("PowerPin");
    registry.Register<BonusPin>("BonusPin");
    registry.Register<DiseasePin>("DiseasePin");
    registry.Register<EnclosedPin>("EnclosedPin");
    registry.Register<AngryPin>("AngryPin");
    registry.Register<BreakPin>("BreakPin");
    registry.Register<CabinetPin>("CabinetPin");
    registry.Register<PharmaPin>("PharmaPin");
    registry.Register<RoomFinPin>("RoomFinPin");
    registry.Register<ObservationPin>("ObservationPin");
    registry.Register<RecoverdPin>("RecoverdPin");
    registry.Register<RecoveredPin>("RecoveredPin");
}

void InstallPinServices() {
    using Services = Hospital::UI::PinHandler::Services;
    using Boosters::BoosterController;
    using Boosters::Boosts;
    using Assign = Hospital::HospitalRoom::Assign;
    // The factory returns a reference and the slot hands out a pointer, so the result of this
    // function is never null.
    Services::Create = [](Hospital::UI::PinTypes kind, Engine::Transform& parent) {
        return &Hospital::UI::PinFactory::Create(kind, parent);
    };
    // Clicking receives false when assign mode starts and true when it ends, by completion or by
    // abort; without the Aborted entry an abort would not report true here. The three connections
    // go to the caller, and nothing here keeps them.
    Services::AssignMode = [](std::function<void(bool)> clicking) {
        std::vector<Engine::Connection> connections;
        connections.push_back(Assign::Enabled.Add([clicking] { clicking(false); }));
        connections.push_back(Assign::Disabled.Add([clicking] { clicking(true); }));
        connections.push_back(Assign::Aborted.Add([clicking] { clicking(true); }));
        return connections;
    };
    Services::AutoPinActive = [] {
        return BoosterController::Instance().HasActive(Boosts::AutoPin);
    };
    Services::ReduceAutoPin = [] {
        return BoosterController::Instance().Reduce(Boosts::AutoPin, 1);
    };
    Services::BoosterAdded = [](std::function<void()> added) {
        return BoosterController::Instance().Added.Add(std::move(added));
    };
    Services::Star = [](Engine::RectTransform* rect) {
        if (rect != nullptr) {
            (void)EffectFactory::Create(EffectFactory::Types::StarSimple, rect,
                                        Engine::Vector3(0.2f, 0.2f, 0.2f), Engine::Vector3());
        }
    };
    // Yields 0 while there is no controller or no active hospital, so the factory can ask before a
    // tower exists.
    Hospital::UI::PinFactory::TowerRooms = []() -> std::size_t {
        auto* controller = Hospital::HospitalController::Instance();
        Hospital::Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
        return tower != nullptr ? tower->Rooms().size() : 0;
    };
    Hospital::UI::VideoPin::gameId = Platform::IRewardedAds::ConfiguredGameId();
}

void RegisterPins(GameWiring& wiring) {
    (void)wiring;
    InstallPinServices();
    // What pins show is read while the game loads, not when the first pin of a kind shows.
    ResourcePreload::Instance().Declare(&Hospital::UI::PinFactory::DeclarePictures);
}

}  // namespace QueloHospitalMobile
