/*
 * Opens and closes the idle marker of one room as its state changes. Setup binds the room,
 * registers with the assign mode widgets and subscribes to the events that matter for that kind of
 * room; most of them lead to Check or one of its two branches, which compare the room's data with
 * what an idle room looks like. Opening a medicine cabinet does not close the marker but switches
 * its input off through the canvas group.
 */
#include "world_view/overlays/RoomStandby.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "world_view/overlays/CabinetMedicines.h"

namespace QueloHospitalMobile::Hospital::UI {

namespace {

// Walks from the child up through its parents. The child itself is compared first, so a transform
// counts as inside itself.
bool IsInside(const Engine::Transform& child, const Engine::Transform& root) {
    for (const Engine::Transform* at = &child; at != nullptr; at = at->Parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void RoomStandby::Setup(HospitalRoom* room) {
    if (room == nullptr || !room->Data()) {
        return;
    }
    parent = Engine::Ref<HospitalRoom>(room);
    // Dropping the old connections first keeps a second Setup from reacting to the previous room
    // or handling each event twice.
    connections.clear();
    GetSceneObject().SetAsFirstSibling();
    AssignModeWidgets::Instance().Register(*this);
    connections.push_back(HospitalRoom::Assign::Disabled.Add([this] { Check(); }));
    connections.push_back(HospitalRoom::Assign::Aborted.Add([this] { Check(); }));
    auto& data = *room->Data();
    if (data.IsPharmacy() && pharmacyPosition) {
        if (auto* rect = GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition(*pharmacyPosition);
        }
    }
    // Each kind of room listens to what can end its idleness: a pharmacy to the medicines, a
    // treatment room to its holder and the end of a rest. Other kinds get only the assign mode,
    // build and cabinet events.
    if (data.IsPharmacy()) {
        connections.push_back(QueloHospitalMobile::Medicine::Medicines::Instance().HasChanged.Add(
            [this] { Check(); }));
    } else if (data.IsTreatment()) {
        connections.push_back(data.Holder().HasChanged.Add([this] { OnHolderHasChanged(); }));
        connections.push_back(
            data.RestEnded.Add([this](Data::HospitalDataRoom& d) { OnRoomFinished(d); }));
    }
    connections.push_back(
        data.BuildFinished.Add([this](Data::HospitalDataRoom& d) { OnRoomFinished(d); }));
    // Closing first gives a known state, since Check may change nothing: it ignores other kinds of
    // room, and Open refuses during a tutorial.
    Close();
    Check();
    ListenToCabinet();
}

HospitalRoom* RoomStandby::Parent() const {
    return parent.Get();
}

void RoomStandby::Open() {
    // A running tutorial only blocks opening; a marker that is already open is left as it is.
    if (Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    isOpen = true;
    GetSceneObject().SetActive(true);
}

void RoomStandby::Close() {
    isOpen = false;
    GetSceneObject().SetActive(false);
}

void RoomStandby::OnAssignStart(AssignModeWidgets::Start& start) {
    // Only the flag is set here, as the hiding goes through the start object. When assign mode
    // ends or is aborted, Check decides afresh whether to open.
    isOpen = false;
    start.Hide(GetSceneObject());
}

void RoomStandby::OnDestroy() {
    UIItem::OnDestroy();
    // Find may return null, unlike the Instance call in Setup, so destruction copes with a
    // registry that does not exist.
    if (AssignModeWidgets* widgets = AssignModeWidgets::Find()) {
        widgets->Unregister(*this);
    }
}

void RoomStandby::Check() {
    const HospitalRoom* room = parent.Get();
    if (room == nullptr || !room->Data()) {
        return;
    }
    const auto& data = *room->Data();
    if (data.IsTreatment() || data.IsIntensiveCareUnit() || data.IsSpecialTreatment()) {
        CheckTreatmentRoom();
    } else if (data.IsPharmacy()) {
        CheckPharmacy();
    }
}

void RoomStandby::CheckTreatmentRoom() {
    const HospitalRoom* room = parent.Get();
    if (room == nullptr || !room->Data()) {
        return;
    }
    const auto& data = *room->Data();
    const auto& slots = data.Holder().Slots();
    const bool patient = slots.Contains<NonPlayerCharacter::PatientData>();
    // A special treatment room needs no doctor here: a patient closes the marker, and an empty
    // room leaves it unchanged.
    if (data.IsSpecialTreatment()) {
        if (patient) {
            Close();
        }
        return;
    }
    // Both must be present to close. A patient without a doctor, a doctor without a patient and an
    // empty room all open the marker.
    if (patient && slots.Contains<NonPlayerCharacter::DoctorData>()) {
        Close();
    } else {
        Open();
    }
}

void RoomStandby::CheckPharmacy() {
    const HospitalRoom* room = parent.Get();
    if (room == nullptr || !room->Data()) {
        return;
    }
    if (room->Data()->IsProducing()) {
        Close();
    } else {
        Open();
    }
}

void RoomStandby::OnHolderHasChanged() {
    CheckTreatmentRoom();
}

void RoomStandby::OnRoomFinished(Data::HospitalDataRoom& /*trigger*/) {
    // Opens without looking at the slots. For a special treatment room this matters, because
    // CheckTreatmentRoom can only close its marker.
    Open();
}

void RoomStandby::ListenToCabinet() {
    connections.push_back(
        CabinetMedicines::Opened.Add([this](CabinetMedicines& c) { Deactivate(c); }));
    connections.push_back(
        CabinetMedicines::Closed.Add([this](CabinetMedicines& c) { Activate(c); }));
}

void RoomStandby::Deactivate(CabinetMedicines& trigger) {
    const HospitalRoom* room = parent.Get();
    // A cabinet within this marker's own room does not switch its input off; only one elsewhere
    // does. The marker stays visible either way.
    if (room == nullptr || IsInside(trigger.GetTransform(), room->GetTransform())) {
        return;
    }
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void RoomStandby::Activate(CabinetMedicines& /*trigger*/) {
    // Restores input whichever cabinet closed, which changes nothing if it was not switched off.
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

bool RoomStandby::CatchesTaps() const {
    const auto* group = GetComponent<Engine::CanvasGroup>();
    return group != nullptr && group->Interactable() && group->BlocksRaycasts();
}

}  // namespace QueloHospitalMobile::Hospital::UI
