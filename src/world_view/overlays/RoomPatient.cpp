/*
 * Shows a button over a room whenever another patient can be added, and opens the assign dialog
 * for that room on a tap. Setup binds it to a room and subscribes to what can change the answer;
 * these signals lead to RefreshPanel, which decides visibility afresh from the room's data. Taking
 * taps is a separate matter: swap mode and open cabinets each set a flag, and RefreshCatching
 * combines the two on the image. The start of assign mode arrives through the shared widget
 * registry, its end through the room's signals.
 */
#include "world_view/overlays/RoomPatient.h"

#include "characters/NPCRecords.h"
#include "dialogs/AssignPatientDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "world_view/RoomOverlays.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/OverlayParts.h"

namespace QueloHospitalMobile::Hospital::UI {

void RoomPatient::OnCreate() {
    UIItem::OnCreate();
    auto* tap = GetComponent<Engine::Button>();
    if (tap == nullptr) {
        tap = ComponentExtensions::GetComponentInAnchestor<Engine::Button>(this);
    }
    if (tap != nullptr) {
        tap->onClick.AddListener(GetSceneObject(), [this] { OnClick(); });
    } else {
        Overlays::Missing(*this, "RoomPatient", "a button");
    }
    // The image may sit on this very object or elsewhere, so the object's own name is tested
    // before the search by name.
    button = Engine::Ref<Engine::Image>(
        GetSceneObject().Name() == "btn_AddPatient"
            ? GetComponent<Engine::Image>()
            : ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this,
                                                                                 "btn_AddPatient"));
    if (!button) {
        Overlays::Missing(*this, "RoomPatient", "btn_AddPatient");
    }
    AssignModeWidgets::Instance().Register(*this);
    Listen(HospitalRoom::Assign::Disabled, [this] { OnAssignDisabled(); });
    Listen(HospitalRoom::Assign::Aborted, [this] { OnAssignDisabled(); });
}

void RoomPatient::OnDestroy() {
    UIItem::OnDestroy();
    // Find may give no registry, in which case there is nothing to leave.
    if (AssignModeWidgets* widgets = AssignModeWidgets::Find()) {
        widgets->Unregister(*this);
    }
}

void RoomPatient::Setup(HospitalRoom* value) {
    if (value == nullptr || !value->Data()) {
        return;
    }
    auto& data = *value->Data();
    // These rooms never take a patient through this button, so it removes itself before it stores
    // the room or subscribes to anything here.
    if (data.IsLobby() || data.IsBreak()) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    room = Engine::Ref<HospitalRoom>(value);
    connections.clear();
    connections.push_back(
        data.BuildFinished.Add([this](Data::HospitalDataRoom& d) { RefreshPanel(d); }));
    // A room without a holder gets no signal about its slots; its button then refreshes on the
    // other events only.
    if (auto* holder = value->Holder()) {
        connections.push_back(holder->HasChanged.Add([this] { RefreshPanel(); }));
    }
    connections.push_back(value->Swapped.Add([this](HospitalRoom& r) { OnSwapped(r); }));
    if (data.IsLeft()) {
        Overlays::TurnY(GetSceneObject(), 180.0f);
        isFlipped = true;
    }
    // Sets the first state, since the signals above report only later changes.
    RefreshPanel();
    Listen(CabinetMedicines::Opened, [this](CabinetMedicines& c) { Deactivate(c); });
    Listen(CabinetMedicines::Closed, [this](CabinetMedicines& c) { Activate(c); });
    Listen(HospitalRoom::Swap::Enabled, [this] { Deactivate(); });
    Listen(HospitalRoom::Swap::Disabled, [this] { Activate(); });
}

void RoomPatient::RefreshPanel(Data::HospitalDataRoom& /*data*/) {
    RefreshPanel();
}

void RoomPatient::RefreshPanel() {
    HospitalRoom* parent = room.Get();
    if (parent == nullptr || !parent->Data()) {
        return;
    }
    Engine::SceneObject& self = GetSceneObject();
    // The tutorial outranks the room's state: while it is active the button stays hidden even over
    // an empty room.
    if (Tutorial::Controller::Instance().IsActive()) {
        self.SetActive(false);
        return;
    }
    const auto& data = *parent->Data();
    const int patients = data.Holder().Slots().CountOfType<NonPlayerCharacter::PatientData>();
    // Only patients count, not the doctors in the same slots. An observation room with 2 patients
    // still shows the button and hides it at 3, a waiting room hides it at 4, and any other room
    // with its first patient.
    const bool full = data.IsObservation() ? patients == 3
                      : data.IsWaiting()   ? patients == 4
                                           : patients > 0;
    if (full) {
        self.SetActive(false);
        return;
    }
    // A free place is not enough: the room must be unlocked and no placing may be running. The
    // flag matters because a change in the holder can call this in the middle of a placing.
    self.SetActive(data.Unlocked() && !isInAssignMode);
}

void RoomPatient::OnClick() {
    auto& dialogs = QueloHospitalMobile::UI::DialogContainer::Instance();
    if (dialogs.IsDialogOpen()) {
        return;
    }
    if (auto* dialog = dialogs.Get<QueloHospitalMobile::UI::AssignPatientDialog>()) {
        dialog->Open();
        dialog->Setup(room.Get());
    }
}

// The two holds are independent. If a cabinet closes while swap mode is still on, cabinetHolds
// falls but swapHolds keeps the image off, and taps return only when swap mode ends as well.
void RoomPatient::RefreshCatching() {
    if (auto* image = button.Get()) {
        image->SetRaycastTarget(!swapHolds && !cabinetHolds);
    }
}

bool RoomPatient::CatchesTaps() const {
    const auto* image = button.Get();
    return image != nullptr && image->RaycastTarget();
}

// The button takes taps only while neither swap mode nor an open cabinet holds it off.
void RoomPatient::Activate() {
    swapHolds = false;
    RefreshCatching();
}

void RoomPatient::Deactivate() {
    swapHolds = true;
    RefreshCatching();
}

// The overloads with a cabinet move only the cabinet's flag, those without an argument only the
// flag of swap mode, so neither can lift the other's hold.
void RoomPatient::Activate(CabinetMedicines& /*trigger*/) {
    cabinetHolds = false;
    RefreshCatching();
}

void RoomPatient::Deactivate(CabinetMedicines& /*trigger*/) {
    cabinetHolds = true;
    RefreshCatching();
}

void RoomPatient::OnAssignStart(AssignModeWidgets::Start& start) {
    // Set before the room is looked at, so a later RefreshPanel during the placing keeps the
    // button hidden.
    isInAssignMode = true;
    // While a character is being placed the button is hidden, whatever the room holds: no need
    // to count its patients.
    if (HospitalRoom* parent = room.Get(); parent != nullptr && parent->Data()) {
        start.Hide(GetSceneObject());
    }
}

void RoomPatient::OnAssignDisabled() {
    // The flag has to fall before the refresh, which would otherwise hide the button again.
    isInAssignMode = false;
    RefreshPanel();
}

void RoomPatient::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != room.Get()) {
        return;
    }
    const bool left = trigger.Data()->IsLeft();
    // isFlipped makes each turn happen once: a swap to the left adds 180 degrees, a swap back
    // removes them, and a swap that keeps the side does nothing.
    if (left && !isFlipped) {
        Overlays::TurnY(GetSceneObject(), 180.0f);
        isFlipped = true;
    } else if (!left && isFlipped) {
        Overlays::TurnY(GetSceneObject(), -180.0f);
        isFlipped = false;
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
