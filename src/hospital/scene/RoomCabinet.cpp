/*
 * Opens and closes a treatment room's medicine panel in answer to taps. Everything starts from the
 * room's overlay, reached through the cabinet's grandparent: the owning room is found upwards from
 * it and the panel downwards, so without an overlay a tap does nothing. A tap must first find a
 * patient whose current treatment can take a medicine. After that the panel's own state decides
 * between closing and opening.
 */
#include "hospital/scene/RoomCabinet.h"

#include "characters/NPCRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/RoomOverlays.h"

#include <vector>

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::ICabinetPopup;

namespace {

// The hook is static and belongs to no single cabinet, so the reset has to clear it.
const Engine::JoinReset joined([] { RoomCabinet::TutorialRuns = nullptr; });

// Without a save module, or without a stored value, the camera counts as enabled.
bool CameraDisabled() {
    auto* store = SaveHandler::Module();
    return store != nullptr && store->Get<bool>("DisabledCamera", false);
}

/// The room holds a patient whose current process is a treatment.
std::shared_ptr<NonPlayerCharacter::PatientData> PatientOf(const HospitalRoom& room) {
    return room.Holder() != nullptr
               ? room.Holder()->Slots().First<NonPlayerCharacter::PatientData>()
               : nullptr;
}

}  // namespace

void RoomCabinet::OnCreate() {
    GetSceneObject().SetLayer(kLayer);
}

Engine::SceneObject* RoomCabinet::Overlay() {
    // Only a successful search is kept. While the room has no overlay yet, each call walks up the
    // hierarchy again.
    if (!ui) {
        Engine::Transform* parent = GetTransform().Parent();
        Engine::Transform* grandparent = parent != nullptr ? parent->Parent() : nullptr;
        const auto* room = grandparent != nullptr
                               ? grandparent->GetSceneObject().GetComponent<HospitalRoom>()
                               : nullptr;
        if (room != nullptr && room->Overlay() != nullptr) {
            ui = Engine::Ref<Engine::SceneObject>(room->Overlay());
        }
    }
    return ui.Get();
}

HospitalRoom* RoomCabinet::OwnRoom() {
    auto* overlay = Overlay();
    return overlay != nullptr ? overlay->GetComponentInParent<HospitalRoom>() : nullptr;
}

ICabinetPopup* RoomCabinet::Panel() {
    auto* overlay = Overlay();
    // Passing true includes inactive objects, so a panel that is switched off is still found.
    return overlay != nullptr ? overlay->GetComponentInChildren<ICabinetPopup>(true) : nullptr;
}

bool RoomCabinet::IsOpen() {
    const ICabinetPopup* panel = Panel();
    return panel != nullptr && panel->IsOpen();
}

void RoomCabinet::OnClick(Engine::Vector3 /*position*/) {
    // The room's cabinet pin: until the world view draws the room's pins, a tap on the cabinet
    // is a tap on the pin it shows while the treatment can take a medicine.
    Click();
}

void RoomCabinet::Click() {
    HospitalRoom* room = OwnRoom();
    const auto patient = room != nullptr ? PatientOf(*room) : nullptr;
    if (!patient) {
        return;
    }
    // The cast also turns away a patient whose current process is missing or of another kind.
    const auto* treatment = dynamic_cast<const QueloHospitalMobile::Processes::Treatment*>(
        patient->Processor().Current());
    if (treatment == nullptr || !treatment->IsMedicineAvailable()) {
        return;
    }
    ICabinetPopup* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    const bool keepCamera = CameraDisabled();
    if (panel->IsOpen()) {
        // An unset hook counts as no tutorial; calling an empty std::function would throw.
        if (TutorialRuns && TutorialRuns()) {
            return;
        }
        panel->Close();
        if (room->HasFocus() && !keepCamera) {
            room->SetFocus();
        }
        return;
    }
    auto* controller = HospitalController::Instance();
    auto* tower = controller != nullptr ? controller->Active() : nullptr;
    if (tower == nullptr) {
        return;
    }
    // The player is looking at another patient's treatment room.
    for (HospitalRoom* other : tower->Rooms()) {
        // Only a focused treatment room that holds a patient blocks the opening; an empty one does
        // not.
        if (other != room && other->HasFocus() && other->Data() && other->Data()->IsTreatment() &&
            PatientOf(*other)) {
            return;
        }
    }
    if (!room->HasFocus() && !keepCamera) {
        room->SetFocus();
    }
    // Closing every open panel under the tower first leaves this room's panel as the one showing.
    std::vector<ICabinetPopup*> panels;
    tower->GetSceneObject().GetComponentsInChildren(panels, true);
    for (ICabinetPopup* open : panels) {
        if (open->IsOpen()) {
            open->Close();
        }
    }
    panel->Open();
}
