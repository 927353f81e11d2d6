/*
 * Opens, fills and closes a room's medicine popup and keeps it facing the way its room does.
 * OnCreate finds the two row parents and ties Close to the camera's events; Setup then binds the
 * room and leaves the popup closed. Open makes the rows once and later only sets them up again,
 * while Close starts the clip whose "OutEnd" event comes back through OnAnimationEvent to Hide.
 * Open and Close both test isOpen first, so a repeated call does nothing. The row template and the
 * two events are static and shared between popups.
 */
#include "world_view/overlays/CabinetMedicines.h"

#include "characters/NPCRecords.h"
#include "core/game/Game.h"
#include "core/input/CabinetRaycaster.h"
#include "core/input/CameraControl.h"
#include "core/input/RaycastHandler.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Canvas.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/OverlayParts.h"

#include <memory>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

constexpr const char* kPointer = "img_CabinetPointer";
// Quality number of the premium row; the normal rows take the numbers below it: 2, 1 and 0.
constexpr int kPremium = 3;
/// How far an open popup's overlay draws after the world's other canvases (room names, the
/// other rooms' overlays, which keep their own order, and the characters' pins, whose canvases
/// stand one over the rooms').
constexpr int kOpenSortingRaise = 2;

// One template for every popup of the run.
Engine::Template& RowTemplate() {
    static Engine::Template prefab;
    return prefab;
}

// Drops the static handlers and the cached template together; the next OnCreate finds the template
// invalid and loads it again.
const Engine::JoinReset joined([] {
    CabinetMedicines::Opened.Clear();
    CabinetMedicines::Closed.Clear();
    RowTemplate() = {};
});

std::shared_ptr<NonPlayerCharacter::PatientData> FirstPatient(const HospitalRoom& room) {
    return room.Holder() != nullptr
               ? room.Holder()->Slots().First<NonPlayerCharacter::PatientData>()
               : nullptr;
}

// Empty for a patient without a disease, which SetupRows and CreateRow take as "leave the rows
// alone".
std::string DiseaseRoom(const NonPlayerCharacter::PatientData& patient) {
    const auto disease = patient.Disease();
    return disease != nullptr ? disease->Room() : std::string();
}

}  // namespace

void CabinetMedicines::OnCreate() {
    UIItem::OnCreate();
    const std::string_view premium = "panel_MedPrem";
    const std::string_view normal = "panel_MedNormal";
    // A parent that is not found is logged and its reference stays empty; Open then makes no rows
    // for it.
    if (auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this, premium)) {
        premiumMedicines = Engine::Ref<Engine::SceneObject>(&found->GetSceneObject());
    } else {
        Overlays::Missing(*this, "CabinetMedicines", premium);
    }
    if (auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this, normal)) {
        normalMedicines = Engine::Ref<Engine::SceneObject>(&found->GetSceneObject());
    } else {
        Overlays::Missing(*this, "CabinetMedicines", normal);
    }
    if (auto* camera = Events::CameraControl::Instance()) {
        connections.push_back(camera->OnDrag.Add([this] { Close(); }));
        connections.push_back(camera->OnZoom.Add([this] { Close(); }));
        connections.push_back(camera->OnLostFocus.Add([this] { Close(); }));
    }
    // The first popup loads the template for the others. If that gave nothing valid, the next
    // popup made tries again.
    if (!RowTemplate().Valid()) {
        RowTemplate() = PrefabResources::Instance().Get(kRowTemplate);
    }
}

void CabinetMedicines::OnDestroy() {
    // The stored callbacks capture `this`, so their connections go before the base class cleans
    // up.
    connections.clear();
    UIItem::OnDestroy();
}

// Meant to run once per popup: connections are appended and nothing from an earlier room is taken
// back. Room::Setup keeps to this by calling it only in its first pass.
void CabinetMedicines::Setup(HospitalRoom* value) {
    room = Engine::Ref<HospitalRoom>(value);
    if (value == nullptr || !value->Data()) {
        return;
    }
    auto& data = *value->Data();
    // A left room gets its half turn here; isFlipped records it so that OnSwapped does not turn
    // the popup a second time.
    if (data.IsLeft() && !isFlipped) {
        Turn(180.0f);
        isFlipped = true;
    }
    connections.push_back(value->Swapped.Add([this](HospitalRoom& r) { OnSwapped(r); }));
    // Only where the medicines depend on the patient can a change of the record alter the rows, so
    // other rooms do not listen.
    if (FollowsPatient()) {
        connections.push_back(data.Changed.Add([this](Data::HospitalDataRoom& d) { Refresh(d); }));
    }
    // Close returns at once on a closed popup, so the flag is set first to force one full pass,
    // which hides the popup and raises Closed.
    isOpen = true;
    Close();
}

void CabinetMedicines::Turn(float degrees) {
    Overlays::TurnY(GetSceneObject(), degrees);
    // The pointer's parent is turned in addition to the popup. Lying below it, the parent gets
    // both turns, 180 + 180 = 360 degrees, and faces as it did before.
    if (auto* pointer = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            this, kPointer)) {
        if (Engine::Transform* parent = pointer->Parent()) {
            Overlays::TurnY(parent->GetSceneObject(), degrees);
        }
    }
}

void CabinetMedicines::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != room.Get() || !trigger.Data()) {
        return;
    }
    // Only a change of side turns the popup: a swap from left to left finds isFlipped already true
    // and does nothing. The -180 takes back exactly the earlier 180.
    const bool left = trigger.Data()->IsLeft();
    if (left && !isFlipped) {
        Turn(180.0f);
        isFlipped = true;
    } else if (!left && isFlipped) {
        Turn(-180.0f);
        isFlipped = false;
    }
}

bool CabinetMedicines::FollowsPatient() const {
    const HospitalRoom* r = room.Get();
    return r != nullptr && r->Data() &&
           (r->Data()->IsIntensiveCareUnit() || r->Data()->IsSpecialTreatment());
}

std::string CabinetMedicines::MedicineRoom() const {
    const HospitalRoom* r = room.Get();
    if (r == nullptr || !r->Data()) {
        return {};
    }
    if (!FollowsPatient()) {
        // The prototype's id comes first; the record's room id serves only when the room has no
        // entry.
        return r->Entry() ? r->Entry()->Id() : r->Data()->RoomId();
    }
    const auto patient = FirstPatient(*r);
    return patient != nullptr ? DiseaseRoom(*patient) : std::string();
}

// The switch sits on the current game's handler, not on the popup, so the false from Open has to
// be matched by the true from Close or the cabinets stay without taps.
void CabinetMedicines::SetCabinetTaps(bool enabled) {
    Game* game = Game::Current();
    if (auto* handler = game != nullptr ? game->RaycastHandler() : nullptr) {
        handler->SetEnabled<Core::CabinetRaycaster>(enabled);
    }
}

void CabinetMedicines::Open() {
    if (isOpen) {
        return;
    }
    GetSceneObject().SetActive(true);
    DrawOnTop(true);
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(SoundManager::Sounds::CabinetMedicinesIn);
    }
    if (auto* animator = GetComponent<Engine::Animator>()) {
        animator->Play(kOpenClip);
    }
    isOpen = true;
    // Rows are made in the order 3, 2, 1, 0, which Rows() hands on. The flag is set after this one
    // attempt, whatever it yielded, so later openings only set up the rows that exist.
    if (!initialized) {
        if (auto* premium = premiumMedicines.Get()) {
            CreateRow(kPremium, *premium);
        }
        if (auto* normal = normalMedicines.Get()) {
            for (int quality = kPremium - 1; quality >= 0; --quality) {
                CreateRow(quality, *normal);
            }
        }
        initialized = true;
    } else {
        RefreshRows();
    }
    RefreshMaterials();
    SetCabinetTaps(false);
    Opened.Raise(*this);
}

void CabinetMedicines::Close() {
    if (!isOpen) {
        return;
    }
    auto* animator = GetComponent<Engine::Animator>();
    // The clip counts only if the animator can run and knows the state; otherwise no "OutEnd"
    // would ever arrive to hide the popup.
    const bool animated =
        animator != nullptr && animator->IsActiveAndEnabled() && animator->HasState(kCloseClip);
    if (animated) {
        animator->Play(kCloseClip);
    }
    // Cleared before the clip has ended, because OnTransitionEvent hides the popup only when it
    // finds it closed.
    isOpen = false;
    SetCabinetTaps(true);
    if (HospitalRoom* r = room.Get(); r != nullptr && r->HasFocus()) {
        r->SetFocus();
    }
    // A handler may open the popup again from here, which is why isOpen is tested once more below.
    Closed.Raise(*this);
    // Without its closing clip nothing would report the end: the popup hides now.
    if (!isOpen && !animated) {
        Hide();
    }
}

void CabinetMedicines::Hide() {
    GetSceneObject().SetActive(false);
    DrawOnTop(false);
}

void CabinetMedicines::DrawOnTop(bool onTop) {
    // The popup stands over its room's name, timers and counters and over the pins in front of
    // the room: last among its overlay's widgets (made before and after it), and its overlay's
    // canvas drawn after the others while it is open.
    auto* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>();
    // The order is changed relative to its present value, so `raised` must keep the steps paired:
    // 5 becomes 7 on opening and 5 again in Hide. Opening again during the closing clip finds it
    // still raised and must not make it 9.
    if (onTop) {
        GetSceneObject().SetAsLastSibling();
        if (canvas != nullptr && !raised) {
            canvas->SetSortingOrder(canvas->SortingOrder() + kOpenSortingRaise);
            raised = true;
        }
    } else if (canvas != nullptr && raised) {
        canvas->SetSortingOrder(canvas->SortingOrder() - kOpenSortingRaise);
        raised = false;
    }
}

void CabinetMedicines::OnTransitionEvent(std::string_view transitionType) {
    // A popup opened again while its closing clip played stays shown.
    if (transitionType == "OutEnd" && !isOpen) {
        Hide();
    }
}

void CabinetMedicines::OnAnimationEvent(std::string_view function, std::string_view argument) {
    if (function == "OnTransitionEvent") {
        OnTransitionEvent(argument);
    }
}

void CabinetMedicines::CreateRow(int quality, Engine::SceneObject& parent) {
    if (!RowTemplate().Valid()) {
        return;
    }
    Engine::SceneObject& made = Engine::Instantiate(RowTemplate(), &parent);
    made.SetParent(&parent, false);
    auto* row = made.GetComponent<ICabinetRow>();
    if (row == nullptr) {
        Overlays::Missing(*this, "CabinetMedicines", "a medicine row in its row template");
        return;
    }
    // Recorded before the room is looked at, so a row made without a patient can still be set up
    // later by Refresh or RefreshRows.
    rows.emplace_back(Engine::Ref<Engine::SceneObject>(&made), quality);
    const HospitalRoom* r = room.Get();
    if (r == nullptr || !r->Data()) {
        return;
    }
    // Without a patient the patient's rooms leave the row as the template made it.
    const std::string medicine = MedicineRoom();
    if (!medicine.empty()) {
        row->SetupForCabinetMedicines(0, medicine, quality);
    }
}

void CabinetMedicines::RefreshRows() {
    const HospitalRoom* r = room.Get();
    const auto patient = r != nullptr ? FirstPatient(*r) : nullptr;
    // Without a patient the rows keep what they last showed.
    if (patient == nullptr) {
        return;
    }
    SetupRows(DiseaseRoom(*patient));
}

void CabinetMedicines::SetupRows(const std::string& medicineRoom) {
    if (medicineRoom.empty()) {
        return;
    }
    for (auto& [object, quality] : rows) {
        if (auto* row =
                object.Get() != nullptr ? object.Get()->GetComponent<ICabinetRow>() : nullptr) {
            row->SetupForCabinetMedicines(0, medicineRoom, quality);
        }
    }
}

void CabinetMedicines::Refresh(Data::HospitalDataRoom& data) {
    // Before the first opening there are no rows to update; Open will make them from the patient
    // present then.
    if (!initialized || data.Holder().Slots().PlaceCount() < 1) {
        return;
    }
    if (const auto patient = data.Holder().Slots().First<NonPlayerCharacter::PatientData>()) {
        SetupRows(DiseaseRoom(*patient));
    }
}

HospitalRoom* CabinetMedicines::Room() const {
    return room.Get();
}

std::vector<ICabinetRow*> CabinetMedicines::Rows() const {
    std::vector<ICabinetRow*> shown;
    for (const auto& [object, quality] : rows) {
        // Rows whose object is gone are skipped, so the result can be shorter than the stored
        // list.
        if (auto* row =
                object.Get() != nullptr ? object.Get()->GetComponent<ICabinetRow>() : nullptr) {
            shown.push_back(row);
        }
    }
    return shown;
}

}  // namespace QueloHospitalMobile::Hospital::UI
