/*
 * Turns a room record into a working room in the scene and handles taps on it. `Setup` picks the
 * room's prototype, then starts or resumes building and adds staff, overlays, doors and the
 * process controller; `SetupEmpty` binds a free place with just a placeholder. What a tap does
 * depends on the static Swap, Assign and Build modes, which all rooms share, and `HitNothing` is
 * the common way out of the last two. Camera focus is a flag per room, cleared when the camera
 * reports that it lost focus.
 */
#include "hospital/scene/HospitalRoom.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCRecords.h"
#include "core/input/CameraControl.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/reset/ResetList.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtension.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataException.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Door.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/RoomProcessController.h"
#include "world_view/PinHandler.h"
#include "world_view/RoomOverlays.h"

#include <algorithm>

namespace QueloHospitalMobile::Hospital {

namespace {

// These are statics and outlive any single scene, so a mode left on or a handler of a destroyed
// object would otherwise carry over into the next run.
const Engine::JoinReset joined([] {
    HospitalRoom::Built.Clear();
    HospitalRoom::Clicked.Clear();
    HospitalRoom::SetHitNothingEnabled(true);
    HospitalRoom::OpenBuildDialog = nullptr;
    HospitalRoom::OpenPharmacyDialog = nullptr;
    HospitalRoom::Characters::CannotPay = nullptr;
    using Assign = HospitalRoom::Assign;
    Assign::expected = false;
    Assign::selectedRoom.Reset();
    Assign::selected.reset();
    for (auto* event : {&Assign::Enabled, &Assign::Disabled, &Assign::Aborted}) {
        event->Clear();
    }
    using Build = HospitalRoom::Build;
    Build::expected = false;
    Build::emptyRoom.Reset();
    for (auto* event : {&Build::Enabled, &Build::Disabled, &Build::Aborted}) {
        event->Clear();
    }
    using Swap = HospitalRoom::Swap;
    Swap::enabled = false;
    Swap::firstRoom.Reset();
    Swap::secondRoom.Reset();
    for (auto* event : {&Swap::Enabled, &Swap::Disabled, &Swap::Aborted, &Swap::FinishedSelection,
                        &Swap::Selected}) {
        event->Clear();
    }
});

constexpr int kRoomLayer = 9;
constexpr const char* kOverlays = "Prefabs/IngameUI/Room/";

/// A copy of the overlay template under `parent`, carrying the template's own name.
Engine::SceneObject* AddOverlay(const std::string& name, Engine::SceneObject& parent) {
    const Engine::Template overlay = PrefabResources::Instance().Get(kOverlays + name);
    // A missing template gives null, which `Below` passes on, so callers simply go without that
    // overlay.
    if (!overlay.Valid()) {
        return nullptr;
    }
    Engine::SceneObject& copy = Engine::Instantiate(overlay, &parent);
    copy.SetName(name);
    return &copy;
}

template <class T>
T* Below(Engine::SceneObject* object) {
    return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

void HospitalRoom::OnCreate() {
    GetSceneObject().SetLayer(kRoomLayer);
    if (auto* camera = Events::CameraControl::Instance()) {
        Listen(camera->OnLostFocus, [this] { OnCameraLostFocus(); });
    }
    if (const auto* collider = GetComponent<Engine::BoxCollider>()) {
        const Engine::Bounds box = collider->Bounds();
        // The box for the visibility test takes its width from the collider's height: a collider 5
        // wide and 3 high gives 6 by 6, 0.5 deep.
        bounds = Engine::Bounds(box.center,
                                Engine::Vector3(box.Size().y * 2.0f, box.Size().y * 2.0f, 0.5f));
    }
    // A size that is already set stands; only a room with neither width nor height is measured
    // here.
    if (width == 0.0f && height == 0.0f) {
        MeasureCollider();
    }
    interactable = true;
}

void HospitalRoom::MeasureCollider() {
    if (const auto* collider = GetComponent<Engine::BoxCollider>()) {
        const Engine::Bounds box = collider->Bounds();
        width = box.Size().x;
        height = box.Size().y;
    }
}

NonPlayerCharacter::NPCHolderData* HospitalRoom::Holder() const {
    return data ? &data->Holder() : nullptr;
}

Engine::Vector3 HospitalRoom::Offset() const {
    return {0.0f, GetTransform().Position().y, 0.0f};
}

HospitalLevel* HospitalRoom::Level() {
    // Only a found floor is kept. A room that is not under a floor yet searches again at the next
    // call.
    if (!level) {
        level = Engine::Ref<HospitalLevel>(GetSceneObject().GetComponentInParent<HospitalLevel>());
    }
    return level.Get();
}

bool HospitalRoom::IsDisplayed() const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const Engine::Vector3 c = bounds.center;
    const Engine::Vector3 e = bounds.extents;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the signs: 5 is binary 101, so +x, -y, +z.
        const Engine::Vector3 p(c.x + ((corner & 1) != 0 ? e.x : -e.x),
                                c.y + ((corner & 2) != 0 ? e.y : -e.y),
                                c.z + ((corner & 4) != 0 ? e.z : -e.z));
        const Engine::Vector3 s = camera->WorldToScreenPoint(p);
        // A point behind the camera can still project into the screen's range, so its depth must
        // be positive as well. One corner on screen is enough.
        if (s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f &&
            s.x <= static_cast<float>(Engine::Screen::Width()) &&
            s.y <= static_cast<float>(Engine::Screen::Height())) {
            return true;
        }
    }
    return false;
}

void HospitalRoom::NameAfter(const Prototype::Room& room, const std::string& side) {
    std::string name = StringExtension::FromUnderscoreToCamelCase(room.Name());
    // Removes every "Room", searching from the start each time: "WaitingRoom" on side "A" becomes
    // "Waiting(A)".
    for (auto at = name.find("Room"); at != std::string::npos; at = name.find("Room")) {
        name.erase(at, 4);
    }
    GetSceneObject().SetName(name + "(" + side + ")");
}

// Binds a record that is not null to this view. The order matters: the prototype is chosen before
// the record is moved into `data`, and the staff and overlays come after both are in place because
// they read them. A repeated call rebinds record, paths and doors, but does not make staff, an
// existing overlay or the process controller again.
void HospitalRoom::Setup(RecordPtr record) {
    const auto& prototypes = Prototype::Prototypes::Instance();
    if (record->IsLobby() || record->IsRoof()) {
        entry = prototypes.Get<Prototype::Room>(record->RoomId());
    } else {
        Hospital* tower = HospitalController::Instance() != nullptr
                              ? HospitalController::Instance()->Active()
                              : nullptr;
        // Counted before a new record is added below, so this room is included only if the tower's
        // data already held it.
        const int built = tower != nullptr && tower->Data() != nullptr
                              ? tower->Data()->Count(record->RoomId())
                              : 0;
        // Level -1 marks a record that has no floor yet. It takes the index of the floor this view
        // sits on, and the tower's data shares the record from then on; without a floor it stays
        // at -1.
        if (record->Level() == -1) {
            HospitalLevel* floor = Level();
            record->SetLevel(floor != nullptr && floor->Data() ? floor->Data()->Index() : -1);
            if (tower != nullptr && tower->Data() != nullptr) {
                tower->Data()->AddRoom(record);
            }
        }
        // The clamp keeps the number from going below zero: 0 built gives 0, and 3 built give 2.
        entry = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
            prototypes, record->RoomId(), std::max(built - 1, 0));
    }
    data = std::move(record);
    // `entry` can be null here, in which case the record's own room id is used. `record` has been
    // moved from, so only `data` may be read from here on.
    paths = Animation::AnimationContainer::Instance().GetAllPathsForRoom(
        entry != nullptr ? entry->Id() : data->RoomId(), data->Side());
    data->SetHolderPaths(paths);

    // A build that was already running goes on with its remaining time; one not yet started gets
    // the prototype's full duration, and without a prototype none is set.
    if (!data->Builded()) {
        if (data->HasStarted()) {
            data->Build(data->RemainingTime());
        } else if (entry != nullptr) {
            data->InitializeBuild(entry->BuildDuration());
        }
    }
    if (entry != nullptr) {
        NameAfter(*entry, data->Side());
    }
    if (!staffCreated && CreateStaff &&
        (data->IsObservation() || data->IsSpecialTreatment() || data->IsPharmacy())) {
        // Set before the call, so a `Setup` reached from within `CreateStaff` cannot make the
        // staff twice.
        staffCreated = true;
        CreateStaff(*this);
    }
    // If the canvas template was missing, `uiInstance` is still empty and the next `Setup` tries
    // again.
    if (!uiInstance) {
        CreateOverlays();
    }
    if (auto* collider = GetComponent<Engine::BoxCollider>()) {
        MeasureCollider();
        // The old depth has to be read before `SetSize` replaces it with 0.25. The new centre is
        // half the old depth plus half the new one: a depth of 2 gives 1.125, so the thin box
        // reaches from 1.0 to 1.25.
        const Engine::Bounds box = collider->Bounds();
        collider->SetSize(Engine::Vector3(width, height, 0.25f));
        const Engine::Vector3 centre = collider->Center();
        collider->SetCenter(Engine::Vector3(centre.x, centre.y, box.Size().z * 0.5f + 0.125f));
    }
    if (!data->IsBreak()) {
        std::vector<Door*> doors;
        GetSceneObject().GetComponentsInChildren(doors, true);
        for (Door* door : doors) {
            door->Setup(this);
        }
    }
    // One controller serves the room for good, since a later `Setup` finds the pointer set.
    if (!data->IsLobby() && !data->IsEmpty() && processController == nullptr) {
        processController = &GetSceneObject().AddComponent<RoomProcessController>();
        processController->Setup(*this);
    }
}

Engine::SceneObject* HospitalRoom::Overlay() const {
    return uiInstance.Get();
}

void HospitalRoom::CreateOverlays() {
    // Without a prototype the room gets the ordinary canvas.
    const bool pharmacy = entry != nullptr && entry->IsPharmacy();
    Engine::SceneObject* canvas =
        AddOverlay(pharmacy ? "canvas_PharmaUI" : "canvas_RoomUI", GetSceneObject());
    if (canvas == nullptr) {
        return;
    }
    // Stored before the parts are bound, so `Overlay` already answers while their `Setup` runs.
    uiInstance = Engine::Ref<Engine::SceneObject>(canvas);
    canvas->SetAsLastSibling();
    if (auto* overlay = canvas->GetComponent<UI::IRoomBound>()) {
        overlay->Setup(this);
    }
    if (auto* pins = Below<UI::PinHandler>(canvas)) {
        pins->Bind(*this);
    }
    if (!data->IsLobby() && (data->IsTreatment() || data->IsPharmacy())) {
        if (auto* standby = Below<UI::IRoomBound>(AddOverlay("panel_RoomStandby", *canvas))) {
            standby->Setup(this);
        }
    }
    if (data->IsObservation()) {
        if (auto* row = Below<UI::IRoomBound>(AddOverlay("panel_Observation", *canvas))) {
            row->Setup(this);
        }
    }
    if (data->IsSpecialTreatment()) {
        if (auto* head = Below<UI::IRoomBound>(AddOverlay("panel_HeadOfDepartment", *canvas))) {
            head->Setup(this);
        }
        if (auto* rest = Below<UI::IRoomBound>(AddOverlay("panel_DoctorBreak", *canvas))) {
            rest->Setup(this);
        }
        // Runs whether or not the two panels above could be made.
        data->CheckForRestPeriod();
    }
    if (!data->IsLobby() && !data->IsRoof()) {
        // The swap canvas hangs on the room itself, not on the room canvas like the panels above.
        Engine::SceneObject* swap = AddOverlay("canvas_SwapUI", GetSceneObject());
        if (swap != nullptr) {
            swap->SetAsLastSibling();
            if (auto* swapUi = Below<UI::IRoomBound>(swap)) {
                swapUi->Setup(this);
            }
        }
    }
}

void HospitalRoom::SetupEmpty(RecordPtr empty) {
    // Checked before anything changes, so a refused record leaves the view as it was. The record
    // must not be null.
    if (!empty->IsEmpty()) {
        throw Data::HospitalDataException("Data doesn't represent an empty room!");
    }
    data = std::move(empty);
    if (auto* placeholder =
            Below<UI::IRoomBound>(AddOverlay("canvas_RoomPlaceholder", GetSceneObject()))) {
        placeholder->Setup(this);
    }
}

// Decides what a tap means, first match wins: swap mode ignores it, an open facade is closed, a
// free place leads to building, and a real room leads to assigning, the pharmacy or `HitNothing`.
// `FireClicked` is reached only on the paths that do not return early.
void HospitalRoom::Click(Engine::Vector3 position) {
    (void)position;
    if (Swap::IsEnabled()) {
        return;
    }
    if (HospitalLevel* floor = Level();
        floor != nullptr && floor->Tower() != nullptr && floor->Tower()->IsFaccedeVisible()) {
        floor->Tower()->HideFaccade();
        return;
    }
    if (!data) {
        return;
    }
    if (data->IsEmpty()) {
        if (Assign::Expected()) {
            // The kind that cures the chosen patient's disease is shown; a doctor has none.
            std::string cure;
            // The cast gives null for a doctor or when nobody is selected, and `cure` then stays
            // empty.
            if (const auto* patient = dynamic_cast<const NonPlayerCharacter::PatientData*>(
                    Assign::Selected().get())) {
                if (const auto disease = patient->Disease()) {
                    cure = disease->Room();
                }
            }
            // The selection was read above, before assign mode ends. Build mode follows with this
            // place as its room, so the two modes do not overlap.
            Assign::Disable(false);
            Build::Enable(this);
            if (OpenBuildDialog) {
                OpenBuildDialog(*this, cure);
            }
            return;
        }
        if (Build::Expected()) {
            (void)BuildRoom();
        } else if (OpenBuildDialog) {
            // Build mode is on before the dialog opens, so the dialog can rely on it. Without a
            // dialog handler the mode is not entered.
            Build::Enable(this);
            OpenBuildDialog(*this, {});
        }
        FireClicked();
        return;
    }
    if (Assign::Expected()) {
        if (!Assign::AlreadySelectedARoom()) {
            const auto& chosen = Assign::Selected();
            // A tap on the room the chosen patient is already in changes nothing: assign mode
            // stays on and the selection is kept.
            if (chosen && chosen->IsPatient() && chosen->Holder() != nullptr &&
                chosen->Holder() == Holder()) {
                return;
            }
            // A room that takes neither doctors nor patients is not selected, so unless one was
            // chosen earlier the tap ends in `HitNothing` below, which leaves assign mode.
            if (data->IsDoctorAssignable() || data->IsPatientAssignable()) {
                Assign::SelectRoom(this);
            }
        }
        if (Assign::AlreadySelectedARoom() && Assign::AlreadySelectedANPC()) {
            AssignNPC();
        } else {
            HitNothing();
        }
    } else if (data->IsPharmacy() && OpenPharmacyDialog) {
        // Reached only outside assign mode, so a pharmacy can still be picked as the target of an
        // assignment.
        OpenPharmacyDialog(*this);
    } else {
        HitNothing();
    }
    FireClicked();
}

void HospitalRoom::DoubleClick(Engine::Vector3 position) {
    (void)position;
    auto* camera = Events::CameraControl::Instance();
    if (camera == nullptr) {
        return;
    }
    if (focused) {
        // `focused` is not cleared here; that is left to `OnCameraLostFocus`, which also raises
        // `LostFocus`.
        camera->LeaveFocusMode(true);
    } else {
        const Engine::Vector3 at = GetTransform().Position();
        // Aims half a height above the room's origin: a room at y 10 with height 4 is focused at y
        // 12.
        camera->EnterFocusMode(at.x, at.y + height * 0.5f);
        focused = true;
    }
    // Raised for both directions of the toggle, so a handler must ask for the focus state to tell
    // them apart.
    Focused.Raise(*this);
}

void HospitalRoom::OnDoubleClickInterrupted(Engine::Vector3 position) {
    (void)position;
    HitNothing();
}

// The same toggle as `DoubleClick`, but without raising `Focused`.
void HospitalRoom::SetFocus() {
    auto* camera = Events::CameraControl::Instance();
    if (camera == nullptr) {
        return;
    }
    if (focused) {
        camera->LeaveFocusMode(true);
    } else {
        const Engine::Vector3 at = GetTransform().Position();
        camera->EnterFocusMode(at.x, at.y + height * 0.5f);
        focused = true;
    }
}

void HospitalRoom::OnCameraLostFocus() {
    // Rooms listen to the same camera event, and the flag lets only the focused one react. It is
    // cleared first, so a `LostFocus` handler already sees the room without focus.
    if (focused) {
        focused = false;
        LostFocus.Raise(*this);
    }
}

void HospitalRoom::HitNothing() {
    if (!isHitNothingEnabled) {
        return;
    }
    // Ends one mode per call, build mode before assign mode. `ResetBuildMode` runs while build
    // mode is still on.
    if (Build::Expected()) {
        if (auto* controller = HospitalController::Instance()) {
            controller->ResetBuildMode();
        }
        Build::Disable();
    } else if (Assign::Expected()) {
        if (Characters::DropBuffer) {
            Characters::DropBuffer();
        }
        Assign::Disable(false);
    }
}

}  // namespace QueloHospitalMobile::Hospital
