/*
 * Holds a table of small actions keyed by tutorial, call type and step, and runs the one that
 * matches when a step is switched on or off. The actions share a list of rooms that ignore taps
 * and one connection to the controller's end event. Steps that lock input subscribe to that event,
 * and its handler turns taps and camera input back on and empties the list. What one step changes
 * often stays in force until a later step or the end undoes it, so activations and deactivations
 * have to be read together.
 */
#include "tutorial/scene/Actions.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "characters/scene/Patient.h"
#include "commerce/ShopDialog.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/input/RaycastHandler.h"
#include "dialogs/TransferPatientsDialog.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "world_view/handlers/RoomPinHandler.h"

#include <algorithm>
#include <optional>

namespace Tutorial {

namespace {

using QueloHospitalMobile::Core::CabinetRaycaster;
using QueloHospitalMobile::Core::NPCRaycaster;
using QueloHospitalMobile::Core::RoomRaycaster;
using QueloHospitalMobile::Hospital::Hospital;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;

// Rooms made non-interactive by Ignore, kept as references that yield null once a room is gone.
// The list outlives the step that filled it and is emptied by ClearIgnored or a reset.
std::vector<Engine::Ref<HospitalRoom>> ignored;
Engine::Connection endConnection;
const Engine::JoinReset joinedResetList([] {
    ignored.clear();
    endConnection.Disconnect();
});

// Switches taps on one kind of world object. Without a running game or a handler nothing changes
// and the caller is not told.
template <class T>
void Raycaster(bool on) {
    if (auto* game = QueloHospitalMobile::Game::Current()) {
        if (auto* handler = game->RaycastHandler()) {
            handler->SetEnabled<T>(on);
        }
    }
}

Hospital* Tower() {
    auto* controller = HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

// Subscribes the unlocking before it locks the camera. Listener's own end handler turns the
// raycasters back on but leaves the camera alone, so without this subscription the player could
// not move it after the tutorial. Steps of Main, BuildRooms, Pharmacy, BreakRoom and Training come
// through here; the other tutorials in Build do not.
void InputLock() {
    endConnection = Controller::Instance().Ended.Add([] { Actions::OnTutorialEnd(); });
    if (auto* camera = QueloHospitalMobile::Events::CameraControl::Instance()) {
        camera->SetUserInputEnabled(false);
    }
}

void ZoomIn() {
    if (Hospital* tower = Tower()) {
        tower->HideFaccade();
    }
}

// Adds to the list and then locks everything on it, so rooms from earlier steps stay locked unless
// ClearIgnored ran first. Null entries are skipped, which lets callers pass optional rooms
// unchecked. A room passed twice is stored twice: harmless for locking, but IgnoredCount then
// counts it as 2.
void Ignore(const std::vector<HospitalRoom*>& rooms) {
    for (HospitalRoom* room : rooms) {
        if (room != nullptr) {
            ignored.emplace_back(room);
        }
    }
    for (const auto& ref : ignored) {
        if (HospitalRoom* room = ref.Get()) {
            room->SetInteractable(false);
        }
    }
}

// The result may hold null pointers, which Ignore drops; without a tower it is empty.
std::vector<HospitalRoom*> LobbyAndRoof() {
    std::vector<HospitalRoom*> rooms;
    if (Hospital* tower = Tower()) {
        rooms.push_back(tower->Lobby());
        rooms.push_back(tower->Roof());
    }
    return rooms;
}

HospitalRoom* FirstRightRoom() {
    Hospital* tower = Tower();
    if (tower == nullptr || tower->Levels().empty() || tower->Levels().front() == nullptr) {
        return nullptr;
    }
    return tower->Levels().front()->Right();
}

void RoomPin(bool shown) {
    if (HospitalRoom* room = FirstRightRoom()) {
        if (auto* pins = ComponentExtensions::GetComponentInAnchestor<
                QueloHospitalMobile::Hospital::UI::RoomPinHandler>(room)) {
            pins->SetActive(shown);
        }
    }
}

NonPlayerCharacter::NPCController& Characters() {
    return NonPlayerCharacter::NPCController::Instance();
}

/// The lobby's waiting patients and those of the top floor go; the tutorial's own first patient
/// takes their place.
void PrepareFirstPatient() {
    Hospital* tower = Tower();
    // A room without a holder may put a null in this list. It matches nobody, because the search
    // below first requires the patient's own holder to be non-null.
    std::vector<const NonPlayerCharacter::INonPlayerCharacterHolder*> holders;
    if (tower != nullptr) {
        if (tower->Lobby() != nullptr) {
            holders.push_back(tower->Lobby()->Holder());
        }
        if (!tower->Levels().empty() && tower->Levels().back() != nullptr) {
            for (HospitalRoom* room :
                 {tower->Levels().back()->Left(), tower->Levels().back()->Right()}) {
                if (room != nullptr) {
                    holders.push_back(room->Holder());
                }
            }
        }
    }
    // Gathered first and removed in a second pass, so that the characters are not taken out of the
    // collection while it is being walked.
    std::vector<NonPlayerCharacter::NPC*> leaving;
    for (NonPlayerCharacter::NPC* npc : Characters().All()) {
        if (npc == nullptr || dynamic_cast<NonPlayerCharacter::Patient*>(npc) == nullptr ||
            !npc->HasData()) {
            continue;
        }
        const auto* holder = npc->Data()->Holder();
        if (holder != nullptr &&
            std::find(holders.begin(), holders.end(), holder) != holders.end()) {
            leaving.push_back(npc);
        }
    }
    for (NonPlayerCharacter::NPC* npc : leaving) {
        // The patient leaves its holder and the controller before its scene object is destroyed,
        // because both steps still need the character and its data.
        if (auto* holder = npc->Data()->Holder()) {
            holder->Remove(*npc->Data());
        }
        Characters().Remove(*npc);
        Engine::SceneManager::Current().Destroy(npc->GetSceneObject());
    }
    if (NonPlayerCharacter::NPC* first = Characters().CreateFirstPatient()) {
        first->GetSceneObject().SetName("FirstPatient");
    }
}

void NameSecondPatient() {
    // Takes the first patient who is not on the way out. The cast also yields null for a null
    // entry, so no separate check is needed. Only when nobody qualifies is a new patient created
    // under the same name.
    for (NonPlayerCharacter::NPC* npc : Characters().All()) {
        if (auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
            patient != nullptr && !patient->IsLeaving()) {
            patient->GetSceneObject().SetName("SecondPatient");
            return;
        }
    }
    if (NonPlayerCharacter::NPC* first = Characters().CreateFirstPatient()) {
        first->GetSceneObject().SetName("SecondPatient");
    }
}

// No result is kept between calls: each step that needs the tired doctor searches again and gets
// the first match at that moment, or null when nobody needs recovery.
NonPlayerCharacter::NPC* FirstTiredDoctor() {
    for (NonPlayerCharacter::NPC* npc : Characters().All()) {
        if (npc == nullptr || !npc->HasData()) {
            continue;
        }
        if (auto* doctor = dynamic_cast<NonPlayerCharacter::DoctorData*>(npc->Data().get());
            doctor != nullptr && doctor->NeedsRecovery()) {
            return npc;
        }
    }
    return nullptr;
}

template <class D>
D* DialogOf() {
    return QueloHospitalMobile::UI::DialogContainer::Instance().Get<D>();
}

void BuildTab(QueloHospitalMobile::UI::BuildRoomsDialog::Tabs tab) {
    if (auto* dialog = DialogOf<QueloHospitalMobile::UI::BuildRoomsDialog>()) {
        dialog->SetTab(static_cast<int>(tab), std::string());
    }
}

}  // namespace

void Actions::Collection::TryToInvoke(CallType type, const std::string& step) const {
    const auto calls = Calls.find(type);
    if (calls == Calls.end()) {
        return;
    }
    const auto action = calls->second.find(step);
    // Calling an empty std::function would throw, so a step stored without a callable counts as
    // one without an action.
    if (action != calls->second.end() && action->second) {
        action->second();
    }
}

// Built on the first call and shared from then on. The actions look up the tower, dialogs and
// characters when they run, not when the table is built, so the table stays usable when the
// hospital changes.
const std::vector<Actions::Collection>& Actions::Collections() {
    static const std::vector<Collection> collections = Build();
    return collections;
}

void Actions::Invoke(const std::string& tutorialName, CallType type, const std::string& step) {
    for (const Collection& c : Collections()) {
        if (c.Name == tutorialName) {
            c.TryToInvoke(type, step);
            return;
        }
    }
}

// The state from before Ignore is not remembered: a listed room that still exists becomes
// interactive whatever it was earlier.
void Actions::ClearIgnored() {
    for (const auto& ref : ignored) {
        if (HospitalRoom* room = ref.Get()) {
            room->SetInteractable(true);
        }
    }
    ignored.clear();
}

std::size_t Actions::IgnoredCount() {
    return ignored.size();
}

void Actions::OnTutorialEnd() {
    Raycaster<NPCRaycaster>(true);
    Raycaster<CabinetRaycaster>(true);
    Raycaster<RoomRaycaster>(true);
    if (auto* camera = QueloHospitalMobile::Events::CameraControl::Instance()) {
        camera->SetUserInputEnabled(true);
    }
    QueloHospitalMobile::Events::CameraControl::FocusControl::Leave(true);
    ClearIgnored();
    // Ends the subscription made by InputLock, so this handler does not run again at the end of a
    // later tutorial that never locked input. The next InputLock subscribes anew.
    endConnection.Disconnect();
}

std::vector<Actions::Collection> Actions::Build() {
    using Tabs = QueloHospitalMobile::UI::BuildRoomsDialog::Tabs;
    // Indexing the map creates an empty inner map for each of the three call types, so a
    // collection carries them even when no step is added.
    const auto collection = [](Tutorials t) {
        Collection c{ConfigurationName(t), {}};
        c.Calls[CallType::Activation];
        c.Calls[CallType::Deactivation];
        c.Calls[CallType::Fallback];
        return c;
    };
    // The order in this list matters only if two collections share a name, since Invoke stops at
    // the first one that fits.
    std::vector<Collection> list;

    Collection main = collection(Tutorials::Main);
    // These references point into main's map. Adding steps does not invalidate them, but they must
    // not be used for main once it has been moved into the list.
    auto& mainOn = main.Calls[CallType::Activation];
    auto& mainOff = main.Calls[CallType::Deactivation];
    mainOn["FirstPatient"] = [] {
        InputLock();
        Raycaster<NPCRaycaster>(true);
        Raycaster<RoomRaycaster>(false);
        Raycaster<CabinetRaycaster>(false);
        PrepareFirstPatient();
    };
    mainOff["FirstPatient"] = [] { Raycaster<NPCRaycaster>(false); };
    // Leaves the built rooms as the targets: lobby, roof and empty places are ignored. The
    // deactivation restores the raycaster and the hit-nothing setting but not the ignored rooms,
    // which stay locked until ClearIgnored or the end.
    mainOn["AssignToRoom"] = [] {
        Raycaster<RoomRaycaster>(true);
        HospitalRoom::SetHitNothingEnabled(false);
        std::vector<HospitalRoom*> rooms = LobbyAndRoof();
        if (Hospital* tower = Tower()) {
            rooms.insert(rooms.end(), tower->Placeholders().begin(), tower->Placeholders().end());
        }
        Ignore(rooms);
    };
    mainOff["AssignToRoom"] = [] {
        Raycaster<RoomRaycaster>(false);
        HospitalRoom::SetHitNothingEnabled(true);
    };
    // The pins stay hidden across steps, until DescribeActivityPin is switched off or
    // CollectTreatment is switched on, whichever comes first.
    mainOn["WaitForTreatment"] = [] { RoomPin(false); };
    mainOn["CollectActivity"] = [] { Raycaster<NPCRaycaster>(true); };
    mainOff["CollectActivity"] = [] { Raycaster<NPCRaycaster>(false); };
    mainOff["DescribeActivityPin"] = [] { RoomPin(true); };
    // Cabinet taps have been off since FirstPatient and are let through for this step alone.
    mainOn["OpenMedicineCabinet"] = [] { Raycaster<CabinetRaycaster>(true); };
    mainOff["OpenMedicineCabinet"] = [] { Raycaster<CabinetRaycaster>(false); };
    mainOn["CollectTreatment"] = [] {
        Raycaster<NPCRaycaster>(true);
        // The treatment's end jumps here from any step, also before the page that shows the
        // room's pins again has been turned.
        RoomPin(true);
    };
    mainOff["CollectTreatment"] = [] { Raycaster<NPCRaycaster>(false); };
    list.push_back(std::move(main));

    Collection build = collection(Tutorials::BuildRooms);
    // The reverse of AssignToRoom: built rooms are ignored and the placeholders stay tappable, so
    // the tap has to land on an empty place.
    build.Calls[CallType::Activation]["ClickEmptyRoom"] = [] {
        InputLock();
        Raycaster<NPCRaycaster>(false);
        Raycaster<CabinetRaycaster>(false);
        Raycaster<RoomRaycaster>(true);
        std::vector<HospitalRoom*> rooms = LobbyAndRoof();
        if (Hospital* tower = Tower()) {
            rooms.insert(rooms.end(), tower->Rooms().begin(), tower->Rooms().end());
        }
        Ignore(rooms);
        ZoomIn();
        NameSecondPatient();
    };
    build.Calls[CallType::Activation]["ClickOnCurrentRoom"] = [] {
        // Needed because Ignore only adds. With 3 rooms the step before left 5 entries, counting
        // lobby and roof; they are freed here, and with 4 placeholders the new list has 7: lobby,
        // roof, first right room and the placeholders. Without clearing, the other built rooms
        // would stay locked too.
        ClearIgnored();
        std::vector<HospitalRoom*> rooms = LobbyAndRoof();
        rooms.push_back(FirstRightRoom());
        if (Hospital* tower = Tower()) {
            rooms.insert(rooms.end(), tower->Placeholders().begin(), tower->Placeholders().end());
        }
        Ignore(rooms);
    };
    list.push_back(std::move(build));

    // Shared start of the tutorials that send the player to a room. It captures nothing and is
    // copied into the actions; those that wrap it capture it by value, because they run long after
    // Build has returned and a reference would dangle.
    const auto lockForRooms = [] {
        InputLock();
        Raycaster<NPCRaycaster>(false);
        Raycaster<CabinetRaycaster>(false);
        Raycaster<RoomRaycaster>(true);
        ZoomIn();
    };

    Collection pharmacy = collection(Tutorials::Pharmacy);
    pharmacy.Calls[CallType::Activation]["YouNeedMedicine"] = lockForRooms;
    // Chooses the tab as the step ends and stops room taps, which stay off until OpenPharmacy is
    // switched on.
    pharmacy.Calls[CallType::Deactivation]["YouNeedMedicine"] = [] {
        BuildTab(Tabs::Pharmacy);
        Raycaster<RoomRaycaster>(false);
    };
    pharmacy.Calls[CallType::Activation]["OpenPharmacy"] = [] { Raycaster<RoomRaycaster>(true); };
    pharmacy.Calls[CallType::Deactivation]["OpenPharmacy"] = [] {
        Raycaster<RoomRaycaster>(false);
    };
    pharmacy.Calls[CallType::Fallback][""] = [] {};
    list.push_back(std::move(pharmacy));

    Collection rest = collection(Tutorials::BreakRoom);
    rest.Calls[CallType::Activation]["DoctorsAreTired"] = [lockForRooms] {
        lockForRooms();
        // Three outcomes go to the controller: true for a room on the left, false for one on the
        // right, and empty when there is no tired doctor or the doctor is in no room with data.
        // The clean-up is called in each of them.
        std::optional<bool> left;
        if (NonPlayerCharacter::NPC* doctor = FirstTiredDoctor()) {
            if (HospitalRoom* room = doctor->CurrentRoom();
                room != nullptr && room->Data() != nullptr) {
                left = room->Data()->IsLeft();
            }
        }
        Controller::Instance().CleanUpRequierements(left);
    };
    rest.Calls[CallType::Deactivation]["DoctorsAreTired"] = [] {
        BuildTab(Tabs::Other);
        Raycaster<RoomRaycaster>(false);
    };
    rest.Calls[CallType::Activation]["CollectBreakRoom"] = [] { Raycaster<RoomRaycaster>(true); };
    rest.Calls[CallType::Deactivation]["CollectBreakRoom"] = [] {
        Raycaster<RoomRaycaster>(false);
    };
    // The doctor gets the name first and only then can be tapped. Without a tired doctor nobody is
    // renamed, yet character taps are still let through.
    rest.Calls[CallType::Activation]["SendDoctorToBreakRoom"] = [] {
        if (NonPlayerCharacter::NPC* doctor = FirstTiredDoctor()) {
            doctor->GetSceneObject().SetName("DoctorToRest");
        }
        Raycaster<NPCRaycaster>(true);
    };
    rest.Calls[CallType::Deactivation]["SendDoctorToBreakRoom"] = [] {
        Raycaster<NPCRaycaster>(false);
    };
    rest.Calls[CallType::Fallback][""] = [] {};
    list.push_back(std::move(rest));

    Collection training = collection(Tutorials::Training);
    training.Calls[CallType::Activation]["IntroduceTraining"] = [lockForRooms] {
        lockForRooms();
        // Uses the list behind the dialog's training tab, so the named doctor is the first one
        // that list gives. An empty list leaves the names as they are.
        const auto doctors = NonPlayerCharacter::NPCControllerExtension::GetDoctorsForTab(
            Characters(), DoctorTabTypes::Training);
        if (!doctors.empty() && doctors.front() != nullptr) {
            doctors.front()->GetSceneObject().SetName("DoctorToTrain");
        }
    };
    training.Calls[CallType::Deactivation][""] = [] {};
    training.Calls[CallType::Fallback][""] = [] {};
    list.push_back(std::move(training));

    Collection power = collection(Tutorials::PowerPin);
    // Frees the rooms an earlier tutorial may have left ignored. This tutorial does not lock
    // input, so it needs no matching unlock.
    power.Calls[CallType::Activation]["DescribeFirstPowerPin"] = [] {
        ClearIgnored();
        Raycaster<NPCRaycaster>(true);
    };
    list.push_back(std::move(power));

    Collection booster = collection(Tutorials::Booster);
    // The free booster is taken: the shop closes, and the world takes taps again.
    booster.Calls[CallType::Deactivation]["ViewShop"] = [] {
        ClearIgnored();
        if (auto* shop = DialogOf<QueloHospitalMobile::UI::ShopDialog>();
            shop != nullptr && shop->IsOpen()) {
            shop->Close();
        }
    };
    list.push_back(std::move(booster));

    Collection transfer = collection(Tutorials::TransferPatients);
    transfer.Calls[CallType::Activation]["OpenTransferDialog"] = [] {
        if (auto* dialog = DialogOf<QueloHospitalMobile::UI::TransferPatientsDialog>()) {
            dialog->SetItems(true);
        }
    };
    transfer.Calls[CallType::Deactivation]["DescribeTransferDialog"] = [] {
        // Done before the dialog check, so that the rooms are freed even if the player has closed
        // the dialog already.
        ClearIgnored();
        if (auto* dialog = DialogOf<QueloHospitalMobile::UI::TransferPatientsDialog>();
            dialog != nullptr && dialog->IsOpen()) {
            dialog->Close();
        }
    };
    list.push_back(std::move(transfer));

    Collection swap = collection(Tutorials::SwapRooms);
    swap.Calls[CallType::Activation]["InvokeSwapRooms"] = [] { ZoomIn(); };
    swap.Calls[CallType::Activation]["OpenMainMenu"] = [] {
        if (auto* hud = QueloHospitalMobile::UI::HUD::Instance()) {
            hud->RefreshMainButtons();
            hud->DisableButtons(false);
        }
    };
    list.push_back(std::move(swap));
    return list;
}

}  // namespace Tutorial
