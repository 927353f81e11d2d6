/*
 * Keeps a tappable badge in step with the room it is bound to. Creation wires the tap and the
 * game-wide signals once, and Setup then ties the badge to one room and follows that room's swaps.
 * Two separate switches decide whether a tap arrives: assign mode turns the whole object off,
 * while an open medicine cabinet only stops the canvas group from blocking raycasts. The turn is
 * tracked in isFlipped, so each change of side is applied once.
 */
#include "world_view/overlays/RoomHeadOfDepartment.h"

#include "dialogs/MedicalRecordDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/OverlayParts.h"

namespace QueloHospitalMobile::UI {

using Hospital::HospitalRoom;
using Hospital::UI::CabinetMedicines;

void RoomHeadOfDepartment::OnCreate() {
    UIItem::OnCreate();
    Listen(HospitalRoom::Assign::Enabled, [this] { OnAssignEnabled(); });
    Listen(HospitalRoom::Assign::Disabled, [this] { OnAssignDisabled(); });
    // An aborted assignment ends the mode just as a finished one does; without this the badge
    // would stay hidden after an abort.
    Listen(HospitalRoom::Assign::Aborted, [this] { OnAssignDisabled(); });
    Listen(CabinetMedicines::Opened, [this](CabinetMedicines& c) { Deactivate(c); });
    Listen(CabinetMedicines::Closed, [this](CabinetMedicines& c) { Activate(c); });
    auto* button = GetComponent<Engine::Button>();
    if (button == nullptr) {
        button = ComponentExtensions::GetComponentInAnchestor<Engine::Button>(this);
    }
    if (button != nullptr) {
        button->onClick.AddListener(*this, [this] { OnClicked(); });
    } else {
        Hospital::UI::Overlays::Missing(*this, "RoomHeadOfDepartment", "a button");
    }
}

void RoomHeadOfDepartment::Setup(HospitalRoom* value) {
    room = Engine::Ref<HospitalRoom>(value);
    if (value == nullptr || !value->Data()) {
        return;
    }
    if (value->Data()->IsLeft() && !isFlipped) {
        Hospital::UI::Overlays::TurnY(GetSceneObject(), 180.0f);
        isFlipped = true;
    }
    // Dropping the former connection first leaves exactly one swap handler after a repeated Setup.
    connections.clear();
    connections.push_back(value->Swapped.Add([this](HospitalRoom& r) { OnSwapped(r); }));
}

void RoomHeadOfDepartment::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != room.Get() || !trigger.Data()) {
        return;
    }
    const bool left = trigger.Data()->IsLeft();
    // Turns only when the side really changes. Going from right to left adds 180 degrees and going
    // back takes them off again, while a swap within the same side turns nothing.
    if (left != isFlipped) {
        Hospital::UI::Overlays::TurnY(GetSceneObject(), left ? 180.0f : -180.0f);
        isFlipped = left;
    }
}

void RoomHeadOfDepartment::OnAssignEnabled() {
    isInAssignMode = true;
    Refresh();
}

void RoomHeadOfDepartment::OnAssignDisabled() {
    isInAssignMode = false;
    Refresh();
}

void RoomHeadOfDepartment::Refresh() {
    GetSceneObject().SetActive(!isInAssignMode);
}

void RoomHeadOfDepartment::Deactivate(CabinetMedicines& /*cabinet*/) {
    // The canvas group is optional; a badge without one goes on taking taps, and CatchesTaps
    // reports it that way.
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        group->SetBlocksRaycasts(false);
    }
}

void RoomHeadOfDepartment::Activate(CabinetMedicines& /*cabinet*/) {
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        group->SetBlocksRaycasts(true);
    }
}

HospitalRoom* RoomHeadOfDepartment::Room() const {
    return room.Get();
}

bool RoomHeadOfDepartment::CatchesTaps() const {
    const auto* group = GetComponent<Engine::CanvasGroup>();
    return GetSceneObject().ActiveInHierarchy() && (group == nullptr || group->BlocksRaycasts());
}

void RoomHeadOfDepartment::OnClicked() {
    auto& dialogs = DialogContainer::Instance();
    // The check comes before the lookup, so a tap never stacks this dialog on one that is already
    // open.
    if (dialogs.IsDialogOpen()) {
        return;
    }
    if (auto* dialog = dialogs.Get<HeadOfDepartmentInfoDialog>()) {
        dialog->Open();
    }
}

}  // namespace QueloHospitalMobile::UI
