/*
 * Connects the characters to the hospital, the game's ticks, the tutorial and the statistics. The
 * hospital's classes expose function hooks and events; the lambdas assigned or added here forward
 * them, mostly to the NPCController singleton. Subscriptions to events are handed to the wiring or
 * to the logger's list, which hold the connections. Two smaller functions register the animation
 * step and the component types.
 */
#include "characters/scene/CharactersWiring.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/NamesContainer.h"
#include "characters/Pharmacist.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "characters/scene/Nurse.h"
#include "characters/scene/Patient.h"
#include "core/game/GameWiring.h"
#include "core/resources/ResourcePreload.h"
#include "core/statistics/GameLogger.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalFlag.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "world_view/types/PinTypes.h"

namespace QueloHospitalMobile {

// The hooks are plain assignments, so a later one replaces an earlier one, whereas the event
// subscriptions add up. Calling this twice would therefore leave the hooks as they are but handle
// events twice, for instance counting one hire two times.
void RegisterCharacters(GameWiring& wiring) {
    // The characters' skeletons are read while the game loads, not at the first of a kind.
    ResourcePreload::Instance().Declare(&NonPlayerCharacter::NPCFactory::DeclareSkeletons);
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
    // What the room modes ask of the characters.
    using Modes = Hospital::HospitalRoom::Characters;
    // Matches by the record's address, not by equality: an equal copy of a record finds nobody.
    // The search runs through the whole registry and gives null when no character carries the
    // record, so callers have to test the result.
    Modes::Find = [](const NonPlayerCharacter::NPCData& record) -> NonPlayerCharacter::NPC* {
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (npc->HasData() && npc->Data().get() == &record) {
                return npc;
            }
        }
        return nullptr;
    };
    Modes::Fits = [](NonPlayerCharacter::NPC& npc, Hospital::HospitalRoom& room) {
        return npc.FitsTo(&room);
    };
    // Chooses AttachToRoom by the character's runtime type; a character that is neither patient
    // nor doctor is left where it is. For a doctor the call can throw NPCException, when a room
    // other than the lobby, the roof or a break room has no free slot.
    Modes::Attach = [](NonPlayerCharacter::NPC& npc, Hospital::HospitalRoom& room) {
        if (auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(&npc)) {
            patient->AttachToRoom(&room);
        } else if (auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(&npc)) {
            doctor->AttachToRoom(&room);
        }
    };
    Modes::CanBeHired = [](NonPlayerCharacter::NPC& npc) {
        return NonPlayerCharacter::NPCController::Instance().CanBeHired(npc);
    };
    Modes::DropBuffer = [] { NonPlayerCharacter::NPCController::Instance().DropBuffer(); };
    // A bought doctor placed is hired; one whose placing was given up is dropped.
    wiring.Keep(Hospital::HospitalRoom::Assign::Disabled.Add(
        [] { NonPlayerCharacter::NPCController::Instance().OnAssignDisabled(); }));
    wiring.Keep(Hospital::HospitalRoom::Assign::Aborted.Add(
        [] { NonPlayerCharacter::NPCController::Instance().OnAssignAborted(); }));
    Modes::HideForSwap = [](bool hide) {
        auto& registry = NonPlayerCharacter::NPCController::Instance();
        if (hide) {
            registry.DisableNPCs();
        } else {
            registry.EnableNPCs();
        }
    };
    // Puts the characters back in place after their room has moved: the path of a record's place
    // is asked from the holder again, the character is snapped to it and its driver restarted.
    // Records without a character in the scene are skipped. The pharmacist is reached through the
    // room's own pointer, where CreateStaff stored it, and is positioned separately.
    Modes::AfterMove = [](Hospital::HospitalRoom& room) {
        if (room.Holder() != nullptr) {
            for (const auto& record : room.Holder()->AllNPCs()) {
                if (NonPlayerCharacter::NPC* npc = Modes::Find(*record)) {
                    npc->SnapTo(&room.Holder()->GetPath(*record));
                    npc->RestartDriver();
                }
            }
        }
        if (auto* pharmacist = dynamic_cast<NonPlayerCharacter::Pharmacist*>(room.Pharmacist())) {
            pharmacist->SetPosition();
        }
    };
    // A doctor sent to rest shows his break pin; then a tutorial may be due (the break room's).
    wiring.Keep(
        NonPlayerCharacter::DoctorData::SentToRest.Add([](NonPlayerCharacter::DoctorData& record) {
            // Find may return null, and the cast passes null through, so a record without a
            // character in the scene shows no pin; the tutorial check runs in either case.
            if (auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(Modes::Find(record))) {
                doctor->ForcePin(Hospital::UI::PinTypes::Break);
            }
            Tutorial::TutorialChecker::InvokeTutorial();
        }));
    // The roof's flag rises while a doctor's ended training waits to be collected.
    Hospital::HospitalFlag::Characters::FinishedTrainingWaits = [] {
        return NonPlayerCharacter::NPCControllerExtension::ContainsDoctorWithFinishedTraining(
            NonPlayerCharacter::NPCController::Instance());
    };
    wiring.Keep(
        NonPlayerCharacter::NPCController::Instance().Changed.Add([](NonPlayerCharacter::NPC& npc) {
            // Changes of patients and staff stop here, because the flag's condition depends on
            // doctors alone.
            if (dynamic_cast<NonPlayerCharacter::Doctor*>(&npc) != nullptr) {
                Hospital::HospitalFlag::Characters::DoctorChanged.Raise();
            }
        }));
    // The statistics count hired, trained, rested and dismissed doctors and the patients
    // observed and cured.
    Core::GameLogger::AddSource([](std::vector<Engine::Connection>& out) {
        using Core::GameLogger;
        using NonPlayerCharacter::NPC;
        // One hire feeds two counters, "DoctorsOwn" and "DoctorsHire", through two separate
        // subscriptions.
        out.push_back(NonPlayerCharacter::NPCController::Hired.Add(
            [](NPC&) { GameLogger::Log("DoctorsOwn"); }));
        out.push_back(NonPlayerCharacter::NPCController::Hired.Add(
            [](NPC&) { GameLogger::Log("DoctorsHire"); }));
        // Trained and Recovered are raised when the player collects the finished process, so a
        // training or rest that has ended but is uncollected is not counted yet.
        out.push_back(NonPlayerCharacter::Doctor::Trained.Add(
            [](std::type_index) { GameLogger::Log("DoctorsTrain"); }));
        out.push_back(NonPlayerCharacter::Doctor::Recovered.Add(
            [](std::type_index) { GameLogger::Log("DoctorsCare"); }));
        out.push_back(NPC::Removed.Add([](NPC& npc) {
            if (npc.HasData() && npc.Data()->IsDoctor()) {
                GameLogger::Log("DoctorsFire");
            }
        }));
        out.push_back(NonPlayerCharacter::Patient::Cured.Add(
            [](NPC&) { GameLogger::Log("diseaseTreated"); }));
        out.push_back(NonPlayerCharacter::Patient::Observed.Add(
            [](NPC&) { GameLogger::Log("diseaseObserved"); }));
    });
    Hospital::HospitalRoom::CreateStaff = [](Hospital::HospitalRoom& room) {
        auto& registry = NonPlayerCharacter::NPCController::Instance();
        const auto& record = *room.Data();
        // Observation and special treatment exclude each other here, with observation winning,
        // while the pharmacy is tested on its own. Only the pharmacist is stored in the room,
        // since AfterMove needs it there.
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
    // The step hangs on both ticks, so characters also move while only the tutorial's tick runs.
    // The lambda captures nothing from the loop and may outlive it.
    for (Game::GameTickDelegate* tick : {&Game::Tick, &Game::TutorialTick}) {
        wiring.SubscribeTick(*tick, [](float dt) {
            Animation::AnimationController::Instance().PerformAnimationStep(dt);
        });
    }
}

void RegisterCharacterComponents() {
    // The strings are the keys the types are registered under; whoever asks the registry for one
    // has to spell it the same way.
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<NonPlayerCharacter::Patient>("Patient");
    registry.Register<NonPlayerCharacter::Doctor>("Doctor");
    registry.Register<NonPlayerCharacter::Nurse>("Nurse");
    registry.Register<NonPlayerCharacter::HeadOfDepartment>("HeadOfDepartment");
    registry.Register<NonPlayerCharacter::Pharmacist>("Pharmacist");
}

}  // namespace QueloHospitalMobile
