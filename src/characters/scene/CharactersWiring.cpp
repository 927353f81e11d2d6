#include "characters/scene/CharactersWiring.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NamesContainer.h"
#include "characters/doctors/DoctorController.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"
#include "hospital/scene/Hospital.h"

namespace QueloHospitalMobile {

void RegisterCharacters(GameWiring& wiring) {
    wiring.Request(Animation::AnimationContainer::Instance(), "Config/Animations");
    wiring.Subscribe(Game::Loaded, [] { NonPlayerCharacter::DoctorController::Instance().Load(); });
    wiring.SubscribeTick(Game::Tick, [](float dt) {
        NonPlayerCharacter::NPCController::Instance().CheckPossibleSpawn(dt);
    });
    wiring.SubscribeTick(Game::TutorialTick, [](float dt) {
        NonPlayerCharacter::NPCController::Instance().RefreshCurrentProcesses(dt);
    });
    wiring.Initialize(NonPlayerCharacter::NamesContainer::Instance());
    wiring.Initialize(Animation::AnimationContainer::Instance());
    wiring.Initialize(NonPlayerCharacter::NPCController::Instance());
    Hospital::Hospital::GenerateCharacters = [](Hospital::Hospital& tower) {
        NonPlayerCharacter::NPCController::Instance().GenerateFromTower(tower);
    };
}

void RegisterCharacterAnimation(GameWiring& wiring) {
    for (Game::GameTickDelegate* tick : {&Game::Tick, &Game::TutorialTick}) {
        wiring.SubscribeTick(*tick, [](float dt) {
            Animation::AnimationController::Instance().PerformAnimationStep(dt);
        });
    }
}

void RegisterCharacterComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<NonPlayerCharacter::Patient>("Patient");
    registry.Register<NonPlayerCharacter::Doctor>("Doctor");
}

}  // namespace QueloHospitalMobile
