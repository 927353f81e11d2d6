#include "characters/scene/CharactersWiring.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NamesContainer.h"
#include "characters/Pharmacist.h"
#include "characters/doctors/DoctorController.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Nurse.h"
#include "characters/scene/Patient.h"
#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalRoom.h"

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
    Hospital::HospitalRoom::CreateStaff = [](Hospital::HospitalRoom& room) {
        auto& registry = NonPlayerCharacter::NPCController::Instance();
        const auto& record = *room.Data();
        if (record.IsObservation()) {
            registry.CreateNurse(room.GetTransform(), record.RoomId());
        } else if (record.IsSpecialTreatment()) {
            registry.CreateHeadOfDepartment(room.GetTransform(), record.RoomId());
        }
        if (record.IsPharmacy()) {
            room.SetPharmacist(registry.CreatePharmacist(room));
        }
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
    registry.Register<NonPlayerCharacter::Nurse>("Nurse");
    registry.Register<NonPlayerCharacter::HeadOfDepartment>("HeadOfDepartment");
    registry.Register<NonPlayerCharacter::Pharmacist>("Pharmacist");
}

}  // namespace QueloHospitalMobile
