/*
 * Connects the tutorial code to the running game through callbacks, so the tutorial classes can
 * ask about players, doctors and rooms without holding them. At start, and only when a preference
 * enables tutorials, one function fills the runner's scene hooks, hands the checker a set of world
 * queries and subscribes to game events. Those events take two paths: doctor events, the level-up
 * dialog's closing and facade changes ask the checker whether a tutorial is due, while ended
 * processes move a tutorial that is already running. The checker's connections sit at file scope
 * so that a reset can drop them. Component registration is separate and does not depend on the
 * preference.
 */
#include "tutorial/scene/TutorialSceneWiring.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "characters/scene/Patient.h"
#include "core/game/GameWiring.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "dialogs/TransferPatientsDialog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Prefs.h"
#include "engine/reset/ResetList.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "tutorial/scene/Actions.h"
#include "tutorial/scene/Listener.h"
#include "tutorial/scene/TutorialEventMediator.h"
#include "tutorial/scene/TutorialOverlay.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/LevelUpDialog.h"

#include <memory>
#include <vector>

namespace QueloHospitalMobile {

namespace {

using NonPlayerCharacter::NPCController;
using Tutorial::Controller;
using Tutorial::Tutorials;

/// The handlers the checker keeps on the doctors' records, for as long as the records live.
struct DoctorWatch {
    // Weak, so watching a doctor does not keep its record alive; WatchDoctor removes entries whose
    // record has gone.
    std::weak_ptr<NonPlayerCharacter::NPCData> record;
    std::vector<Engine::Connection> connections;
};
std::vector<DoctorWatch> doctorWatches;
// Filled by the checker's Subscribe callback below and held at file scope so the reset handler can
// disconnect them.
Engine::Connection checkerCreated;
Engine::Connection checkerDialogClosed;
// Besides undoing the checker's state, this object's address is passed along when the process
// handler is registered, so it needs to outlive that registration; static storage ensures it.
const Engine::JoinReset joinedResetList([] {
    Tutorial::TutorialEventMediator::IsLoggingEnabled = false;
    doctorWatches.clear();
    checkerCreated.Disconnect();
    checkerDialogClosed.Disconnect();
});

// A dialog that the container does not have counts as closed.
bool LevelUpDialogOpen() {
    auto* dialog = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
    return dialog != nullptr && dialog->IsOpen();
}

// Events that arrive while the level-up dialog is open are dropped here, not queued. Nothing is
// lost by that, because closing the dialog runs the checker again.
void OnDoctorEvent() {
    if (!LevelUpDialogOpen()) {
        Tutorial::TutorialChecker::InvokeTutorial();
    }
}

// Runs for each created character and ignores those that are not doctors or have no data yet. The
// handlers go on the record, not on the character, so two characters that share one record still
// get a single set of handlers.
void WatchDoctor(NonPlayerCharacter::NPC& npc) {
    auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(&npc);
    if (doctor == nullptr || !npc.HasData()) {
        return;
    }
    // The cast shares ownership with the character's pointer, which lets the watch hold a weak
    // reference to the same record. It gives null when the data is of another type.
    auto record = std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(npc.Data());
    if (record == nullptr) {
        return;
    }
    // Pruning on each new doctor keeps the list from growing as records come and go.
    std::erase_if(doctorWatches, [](const DoctorWatch& w) { return w.record.expired(); });
    for (const DoctorWatch& w : doctorWatches) {
        // Without this check a second set of handlers would make one recovery run the checker
        // twice.
        if (w.record.lock() == record) {
            return;
        }
    }
    DoctorWatch watch{record, {}};
    watch.connections.push_back(record->Recovered.Add([](auto&&...) { OnDoctorEvent(); }));
    watch.connections.push_back(record->Exhausted.Add([](auto&&...) { OnDoctorEvent(); }));
    watch.connections.push_back(record->Treated.Add([](auto&&...) { OnDoctorEvent(); }));
    doctorWatches.push_back(std::move(watch));
}

// The queries read the game when they are called and capture nothing, so they can be installed
// before a game exists. Until then the level reads as 1 and the books as 0.
Tutorial::TutorialChecker::World TheGame() {
    Tutorial::TutorialChecker::World world;
    world.playerLevel = [] {
        return Game::Current() != nullptr ? Game::Current()->Player().Level() : 1;
    };
    world.unlockedRooms = [] {
        std::vector<std::string> ids;
        const int level = Game::Current() != nullptr ? Game::Current()->Player().Level() : 1;
        for (const auto& room : Prototype::PrototypesExtension::GetUnlockedRooms(
                 Prototype::Prototypes::Instance(), level)) {
            if (room != nullptr) {
                ids.push_back(room->Id());
            }
        }
        return ids;
    };
    world.anyDialogOpen = [] { return UI::DialogContainer::Instance().IsDialogOpen(); };
    world.anyDoctorNeedsRecovery = [] {
        for (auto* npc : NPCController::Instance().All()) {
            if (npc == nullptr || !npc->HasData()) {
                continue;
            }
            if (auto* d = dynamic_cast<NonPlayerCharacter::DoctorData*>(npc->Data().get());
                d != nullptr && d->NeedsRecovery()) {
                return true;
            }
        }
        return false;
    };
    world.books = [] {
        return Game::Current() != nullptr ? Game::Current()->Player().Get(Currencies::Books) : 0;
    };
    // True when at least one doctor stands in a treatment room, is not treating anyone and has no
    // patient in the same room.
    world.idleDoctorInTreatmentRoom = [] {
        const auto& all = NPCController::Instance().All();
        for (auto* npc : all) {
            auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(npc);
            if (doctor == nullptr || !npc->HasData()) {
                continue;
            }
            auto* record = dynamic_cast<NonPlayerCharacter::DoctorData*>(npc->Data().get());
            Hospital::HospitalRoom* room = npc->CurrentRoom();
            if (record == nullptr || room == nullptr || room->Data() == nullptr ||
                !room->Data()->IsTreatment() || record->IsInTreatment()) {
                continue;
            }
            // A patient who is in the room before the treatment starts already makes its doctors
            // busy. With two doctors and one patient in a room, neither doctor counts as idle.
            bool patientThere = false;
            for (auto* other : all) {
                if (dynamic_cast<NonPlayerCharacter::Patient*>(other) != nullptr &&
                    other->CurrentRoom() == room) {
                    patientThere = true;
                    break;
                }
            }
            if (!patientThere) {
                return true;
            }
        }
        return false;
    };
    world.powerPinPatientAvailable = [] {
        return NonPlayerCharacter::NPCControllerExtension::IsPowerPinPatientAvailable(
            NPCController::Instance());
    };
    return world;
}

/// The game moves a running tutorial on: the first treatment's end ends the first tutorial, a
/// finished construction or production goes to the step that collects it.
void OnProcessCommand(const Processes::ProcessMediator::Sender& sender,
                      const std::string& command) {
    using Processes::ProcessMediator;
    Controller& runner = Controller::Instance();
    // Only the end of a process matters, and only while a tutorial runs; other commands leave the
    // step alone.
    if (command != ProcessMediator::EndProcess || !runner.IsRunning()) {
        return;
    }
    // The sender holds either a room or a process. The return below covers every room, matching or
    // not, because std::get for a process would throw if the variant held a room.
    if (const auto* room = std::get_if<Hospital::HospitalRoom*>(&sender)) {
        // The lobby is excluded, so finishing work on it does not move the tutorial to the
        // collecting step.
        if (runner.Current() == Tutorials::BuildRooms && *room != nullptr &&
            (*room)->Data() != nullptr && !(*room)->Data()->IsLobby()) {
            runner.SetToStep("CollectFinishedRoom");
        }
        return;
    }
    auto* process = std::get<ProcessMediator::Process*>(sender);
    // A null process fails both casts and changes nothing. Each kind of process affects just one
    // tutorial: a treatment that ends during Pharmacy, for example, has no effect.
    if (dynamic_cast<Processes::Treatment*>(process) != nullptr &&
        runner.Current() == Tutorials::Main) {
        runner.SetToEnd();
    } else if (dynamic_cast<Processes::Production*>(process) != nullptr &&
               runner.Current() == Tutorials::Pharmacy) {
        runner.SetToStep("CollectProduction");
    }
}

}  // namespace

// The callbacks keep a reference to the wiring, so it must outlive them.
void RegisterTutorialScene(GameWiring& wiring) {
    wiring.AtStart([&wiring] {
        // A missing preference reads as 0, which leaves every hook and subscription below unset.
        if (Engine::Prefs::GetInt("TutorialsEnabled", 0) == 0) {
            return;
        }
        Tutorial::TutorialEventMediator::IsLoggingEnabled = true;
        Controller& runner = Controller::Instance();
        Controller::Scene& scene = runner.SceneHooks();
        scene.invokeAction = &Tutorial::Actions::Invoke;
        scene.enableRequiredTriggers = [](const Tutorial::Step& step) {
            Tutorial::Listener::Instance().EnableRequiredTriggers(&step);
        };
        // Listening is switched on before the handler is added, and the connection goes back to
        // the caller, who decides how long the handler stays. The event's sender is not passed on.
        scene.listenToGate = [](std::function<void(const Tutorial::ListenerEventArgs&)> handler) {
            Tutorial::Listener& gate = Tutorial::Listener::Instance();
            gate.InitializeEventListening(true);
            return gate.Interaction.Add(
                [handler = std::move(handler)](
                    const void*, const Tutorial::ListenerEventArgs& args) { handler(args); });
        };
        // Does nothing when the overlay or guide is absent; findGuide is the hook that reports
        // this, by throwing.
        scene.showGuide = [] {
            if (auto* overlay = Tutorial::TutorialOverlay::Instance()) {
                if (Tutorial::Guide* guide = overlay->GetGuide()) {
                    guide->GetSceneObject().SetActive(true);
                }
            }
        };
        // The guide must be active in the hierarchy, so showGuide has to run first, and an
        // inactive parent still makes this throw. The returned event belongs to the guide, so the
        // reference is valid only while the guide lives.
        scene.findGuide = []() -> Engine::Event<>& {
            auto* overlay = Tutorial::TutorialOverlay::Instance();
            Tutorial::Guide* guide = overlay != nullptr ? overlay->GetGuide() : nullptr;
            if (guide == nullptr || guide->GetSceneObject().Name() != "panel_Guide" ||
                !guide->GetSceneObject().ActiveInHierarchy()) {
                throw Tutorial::TutorialException("Unable to find panel_Guide for tutorial guide!");
            }
            return guide->MovedIn;
        };
        scene.stopGate = [] { Tutorial::Listener::Instance().InitializeEventListening(false); };
        scene.guideArrived = [](Tutorials tutorial, const Tutorial::Step& step) {
            auto* controller = Hospital::HospitalController::Instance();
            Hospital::Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
            if (tower == nullptr) {
                return;
            }
            if (tutorial == Tutorials::TransferPatients && step.Name() == "OpenTransferDialog") {
                // The suffixed name is tried first, and the search stops at the first button found
                // so that only one takes the focus.
                for (const char* name : {"btn_Transfer(Clone)", "btn_Transfer"}) {
                    if (auto* button =
                            ComponentExtensions::GetComponentInAnchestorsByName<UI::TransferButton>(
                                tower, name)) {
                        button->Focus();
                        break;
                    }
                }
            }
            if (tutorial == Tutorials::Training &&
                (step.Name() == "IntroduceTraining" || step.Name() == "ReopenDoctorsDialog")) {
                // A roof that already has the focus is left alone, so going from one of these
                // steps to the other does not focus it again.
                if (auto* roof = tower->Roof(); roof != nullptr && !roof->HasFocus()) {
                    roof->Focus();
                }
            }
        };
        // The world queries and the Subscribe callback are set before InitializeEventListening is
        // called at the end of this function; keep that order.
        Tutorial::TutorialChecker::SetWorld(TheGame());
        Tutorial::TutorialChecker::Subscribe = [] {
            checkerCreated = NonPlayerCharacter::NPC::Created.Add(
                [](NonPlayerCharacter::NPC& npc) { WatchDoctor(npc); });
            // The event is shared by all dialogs, so the cast picks out the level-up dialog, whose
            // closing makes up for the doctor events ignored while it was open.
            checkerDialogClosed = UI::Dialog::Closed.Add([](UI::Dialog& dialog) {
                if (dynamic_cast<UI::LevelUpDialog*>(&dialog) != nullptr) {
                    Tutorial::TutorialChecker::InvokeTutorial();
                }
            });
        };
        Processes::ProcessMediator::AddRegisterdEvent(&joinedResetList, &OnProcessCommand);
        // The tower's facade shown or hidden may make a tutorial due.
        wiring.Subscribe(Game::Built, [&wiring] {
            // The tower is looked up when the event fires, not when the tutorial is wired, since
            // the controller or its active hospital may not exist at that point.
            auto* controller = Hospital::HospitalController::Instance();
            if (Hospital::Hospital* tower =
                    controller != nullptr ? controller->Active() : nullptr) {
                wiring.Keep(tower->FaccadeChanged.Add(
                    [](auto&&...) { Tutorial::TutorialChecker::InvokeTutorial(); }));
            }
        });
        Tutorial::TutorialChecker::InitializeEventListening();
    });
}

// The strings are independent of the C++ class names, so renaming a class does not change the name
// it is registered under.
void RegisterTutorialComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<Tutorial::TutorialOverlay>("TutorialOverlay");
    registry.Register<Tutorial::Guide>("Guide");
    registry.Register<Tutorial::Hand>("Hand");
    registry.Register<Tutorial::TutorialEventMediator>("TutorialEventMediator");
}

}  // namespace QueloHospitalMobile
