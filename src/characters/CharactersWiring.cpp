/*
 * Connects the character singletons to the game's events and frame ticks. RegisterCharacters
 * requests the animation configuration, ties the doctor load to the Loaded event, gives the NPC
 * controller its work on the two ticks and hands three singletons over for initialization. The
 * event and tick handlers fetch their instance when they run, not at registration.
 */
#include "characters/CharactersWiring.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCController.h"
#include "characters/NamesContainer.h"
#include "characters/doctors/DoctorController.h"
#include "core/game/GameWiring.h"

namespace QueloHospitalMobile {

void RegisterCharacters(GameWiring& wiring) {
    wiring.Request(Animation::AnimationContainer::Instance(), "Config/Animations");
    wiring.Subscribe(Game::Loaded, [] { NonPlayerCharacter::DoctorController::Instance().Load(); });
    wiring.SubscribeTick(Game::Tick, [](float dt) {
        NonPlayerCharacter::NPCController::Instance().CheckPossibleSpawn(dt);
    });
    // This tick refreshes running processes without CheckPossibleSpawn, which is subscribed to the
    // ordinary tick alone.
    wiring.SubscribeTick(Game::TutorialTick, [](float dt) {
        NonPlayerCharacter::NPCController::Instance().RefreshCurrentProcesses(dt);
    });
    wiring.Initialize(NonPlayerCharacter::NamesContainer::Instance());
    wiring.Initialize(Animation::AnimationContainer::Instance());
    wiring.Initialize(NonPlayerCharacter::NPCController::Instance());
}

void RegisterCharacterAnimation(GameWiring& wiring) {
    for (Game::GameTickDelegate* tick : {&Game::Tick, &Game::TutorialTick}) {
        wiring.SubscribeTick(*tick, [](float dt) {
            Animation::AnimationController::Instance().PerformAnimationStep(dt);
        });
    }
}

}  // namespace QueloHospitalMobile
