/*
 * Keeps a room's doctor overlay in step with the room it is bound to. Setup binds the room and
 * subscribes to its changes. Those events, the end of assign mode and the unlocking of the
 * doctors' features lead to RefreshPanel, which lets RefreshFaces choose between the doctor's face
 * and the add-doctor face and then applies the visibility it returns. SetupDoctor fills in the
 * level, the gauge and the marks. Whether taps are caught is tracked apart from visibility: swap
 * mode and cabinet events update the shared holds, and RefreshCatching passes the result to the
 * canvas group.
 */
#include "world_view/widgets/RoomDoctor.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/widgets/WidgetParts.h"

#include <algorithm>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

namespace Parts = WidgetParts;
using NonPlayerCharacter::DoctorData;

/// The first doctor's record among the room's occupants, or none.
std::shared_ptr<DoctorData> FirstDoctor(const HospitalRoom* room) {
    if (room == nullptr || room->Holder() == nullptr) {
        return nullptr;
    }
    // Occupants that are not doctors fail the cast and are passed over. The returned pointer
    // shares ownership, so the record stays valid while the caller uses it.
    for (const auto& record : room->Holder()->AllNPCs()) {
        if (auto doctor = std::dynamic_pointer_cast<DoctorData>(record)) {
            return doctor;
        }
    }
    return nullptr;
}

}  // namespace

void RoomDoctor::OnCreate() {
    UIItem::OnCreate();
    Prepare();
}

void RoomDoctor::Prepare() {
    // Both OnCreate and Setup come through here, whichever runs first. The flag keeps the second
    // call from adding the click listener and the event handlers again.
    if (prepared) {
        return;
    }
    prepared = true;
    stamina = Parts::Find<Engine::Image>(*this, "img_StaminaFull");
    level = Parts::Find<Engine::Text>(*this, "txt_DoctorLevel");
    panelLevel = Parts::FindObject(*this, "panel_DoctorLevel");
    panelAdd = Parts::FindObject(*this, "panel_AddDoctor");
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    } else {
        Parts::ReportMissing(*this, "Button");
    }
    isListeningToPlayer = false;
    CheckUnlockedDoctorFeatures();
    AssignModeWidgets::Instance().Register(*this);
    // A finished and an aborted placing are handled alike. The flag must drop before the refresh,
    // because RefreshFaces reads it and would otherwise keep the widget hidden.
    const auto assignEnded = [this] {
        isInAssignMode = false;
        RefreshPanel();
    };
    connections.push_back(HospitalRoom::Assign::Disabled.Add(assignEnded));
    connections.push_back(HospitalRoom::Assign::Aborted.Add(assignEnded));
    connections.push_back(
        CabinetMedicines::Opened.Add([this](CabinetMedicines& c) { Deactivate(c); }));
    connections.push_back(
        CabinetMedicines::Closed.Add([this](CabinetMedicines& c) { Activate(c); }));
    connections.push_back(HospitalRoom::Swap::Enabled.Add([this] { Deactivate(); }));
    connections.push_back(HospitalRoom::Swap::Disabled.Add([this] { Activate(); }));
}

void RoomDoctor::CheckUnlockedDoctorFeatures() {
    isUnlocked = Parts::SavedFlag("UnlockedDoctorFeatures");
    // The player is followed only while the features are locked, and a repeated call does not
    // subscribe twice.
    if (!isUnlocked && !isListeningToPlayer) {
        ListenToPlayer();
    }
}

void RoomDoctor::ListenToPlayer() {
    if (Game* game = Game::Current()) {
        playerConnection = game->Player().UnlockedDoctorFeatures.Add(
            [this](Core::Player& player) { OnPlayerUnlockedDoctorFeatures(player); });
    }
    isListeningToPlayer = true;
}

void RoomDoctor::OnPlayerUnlockedDoctorFeatures(Core::Player& player) {
    (void)player;
    // One notification is enough, so the subscription ends here. The new state is set directly,
    // without reading the saved flag again, and the refresh lets a doctor's face appear at once.
    playerConnection.Disconnect();
    isUnlocked = true;
    isListeningToPlayer = false;
    RefreshPanel();
}

void RoomDoctor::Setup(HospitalRoom* value) {
    Prepare();
    if (value == nullptr) {
        return;
    }
    room = value;
    // Drops the handlers of the room bound before, so that a repeated Setup does not refresh twice
    // for one change or react to the former room.
    roomConnections.clear();
    if (auto* holder = room->Holder()) {
        roomConnections.push_back(holder->HasChanged.Add([this] { RefreshPanel(); }));
    }
    roomConnections.push_back(room->Swapped.Add([this](HospitalRoom& r) { OnSwapped(r); }));
    // isFlipped records that the half turn has been made, so binding again to a room on the left
    // does not turn the widget a second time.
    if (room->Data() != nullptr && room->Data()->IsLeft() && !isFlipped) {
        Parts::Turn(GetTransform(), 180.0f);
        isFlipped = true;
    }
    RefreshPanel();
}

void RoomDoctor::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != room || room->Data() == nullptr) {
        return;
    }
    // Only a change of side turns the widget. A room moved from left to right gets -180 degrees,
    // which takes back the earlier turn; one that stays on its side matches the flag and is left
    // alone.
    const bool left = room->Data()->IsLeft();
    if (left && !isFlipped) {
        Parts::Turn(GetTransform(), 180.0f);
        isFlipped = true;
    } else if (!left && isFlipped) {
        Parts::Turn(GetTransform(), -180.0f);
        isFlipped = false;
    }
}

void RoomDoctor::RefreshPanel() {
    // An empty result means there is no room to judge by, and the object's active state is then
    // left as it is; false, by contrast, hides it.
    if (const std::optional<bool> shown = RefreshFaces()) {
        GetSceneObject().SetActive(*shown);
    }
}

void RoomDoctor::OnAssignStart(AssignModeWidgets::Start& start) {
    // Set even when no room is bound. If the occupants change during the placing, RefreshPanel
    // still runs, but this flag makes RefreshFaces answer false.
    isInAssignMode = true;
    // Hidden for the whole placing, whoever the room holds: the faces and the stamina marks are
    // brought up to date when it ends, not made again now for a widget nobody sees.
    if (IsAlive() && room != nullptr && room->Data() != nullptr) {
        start.Hide(GetSceneObject());
    }
}

std::optional<bool> RoomDoctor::RefreshFaces() {
    if (!IsAlive() || room == nullptr || room->Data() == nullptr) {
        return std::nullopt;
    }
    // The gauge is emptied first, so a room without a doctor does not keep the last one's stamina;
    // SetupDoctor fills it again when there is a doctor.
    if (stamina != nullptr) {
        stamina->SetFillAmount(0.0f);
    }
    const auto doctor = FirstDoctor(room);
    if (doctor == nullptr) {
        ClearMarks();
        if (panelAdd != nullptr) {
            panelAdd->SetActive(true);
        }
        // The add-doctor face depends on the room being unlocked, while a doctor's face below
        // depends on the doctors' features being unlocked.
        return room->Data()->Unlocked() && !isInAssignMode;
    }
    SetupDoctor(doctor);
    if (panelLevel != nullptr) {
        panelLevel->SetActive(true);
    }
    if (panelAdd != nullptr) {
        panelAdd->SetActive(false);
    }
    return isUnlocked && !isInAssignMode;
}

int RoomDoctor::GaugePoints(const DoctorData& doctor) {
    int upgrades = 0;
    // Without the attribute or its prototype the upgrades count as 0 and the maximum stamina alone
    // decides. With 8 upgrades and a maximum of 5 the gauge has 8 points.
    if (auto* attribute =
            doctor.Attributes().Get(NonPlayerCharacter::Doctors::Attributes::Stamina)) {
        if (const auto& record = attribute->Prototype()) {
            upgrades = record->MaxUpgrades();
        }
    }
    return std::max(upgrades, doctor.MaxStamina());
}

int RoomDoctor::MarkStep(int points) {
    // 8 points give 45 degrees. Above 360 points the whole-number division gives 0, and the lower
    // bound of 1 keeps the loop in SetupDoctor advancing.
    return points > 0 ? std::max(1, 360 / points) : 0;
}

void RoomDoctor::SetupDoctor(const std::shared_ptr<DoctorData>& doctor) {
    // Callers may pass any doctor, so one who is not among this room's occupants is ignored and
    // the widget keeps what it shows.
    if (doctor == nullptr || room == nullptr || room->Holder() == nullptr ||
        !room->Holder()->Contains(*doctor)) {
        return;
    }
    data = doctor;
    RefreshStamina(*doctor);
    if (level != nullptr) {
        level->SetText(std::to_string(doctor->Level()));
    }
    // The marks depend on the gauge's step alone: those made for the same step stay (every
    // placing's end refreshes every doctor's widget).
    const int step = MarkStep(GaugePoints(*doctor));
    // A mark whose reference has become empty forces a new set. With no marks at all the test
    // holds, so a step of 0 after ClearMarks counts as kept and nothing is made.
    const bool kept =
        step == marksStep && std::all_of(marks.begin(), marks.end(),
                                         [](const auto& mark) { return static_cast<bool>(mark); });
    if (!kept) {
        ClearMarks();
    }
    if (!kept && step > 0) {
        const Engine::Template mark = PrefabResources::Instance().Get(kMarkTemplate);
        if (mark.Valid()) {
            // A step of 45 makes marks at 0, 45 and so on up to 315; 360 is left out because it
            // would fall on the first one.
            for (int angle = 0; angle < 360; angle += step) {
                Engine::SceneObject& made = Engine::Instantiate(mark, &GetSceneObject());
                made.GetTransform().SetLocalRotation(
                    Engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(angle)}));
                marks.emplace_back(&made);
            }
            // Recorded only once marks were made. With an invalid template it stays 0, and the
            // next refresh tries again.
            marksStep = step;
        }
    }
    // New marks are added as children of this widget, so both panels are moved to the end of the
    // child order again, after the marks.
    if (panelLevel != nullptr) {
        panelLevel->SetAsLastSibling();
    }
    if (panelAdd != nullptr) {
        panelAdd->SetAsLastSibling();
    }
}

void RoomDoctor::RefreshStamina(const NonPlayerCharacter::NPCData& npc) {
    const auto* doctor = dynamic_cast<const DoctorData*>(&npc);
    if (doctor == nullptr || stamina == nullptr) {
        return;
    }
    const int points = GaugePoints(*doctor);
    // Both numbers are converted before dividing, since whole-number division would drop the
    // fraction: 4 of 8 points fill 0.5. The check for 0 points avoids dividing by zero.
    stamina->SetFillAmount(points > 0 ? static_cast<float>(doctor->CurrentStamina()) /
                                            static_cast<float>(points)
                                      : 0.0f);
}

void RoomDoctor::ClearMarks() {
    for (auto& mark : marks) {
        if (mark) {
            Engine::Destroy(mark.Get());
        }
    }
    marks.clear();
    // Resetting the step together with the list makes the next doctor's marks be built anew, even
    // if his step is the same.
    marksStep = 0;
}

std::vector<Engine::SceneObject*> RoomDoctor::Marks() const {
    std::vector<Engine::SceneObject*> made;
    for (const auto& mark : marks) {
        if (mark) {
            made.push_back(mark.Get());
        }
    }
    return made;
}

void RoomDoctor::OnClick() {
    if (room == nullptr || room->Data() == nullptr) {
        return;
    }
    auto& dialogs = QueloHospitalMobile::UI::DialogContainer::Instance();
    // The room is asked at the moment of the tap, so the dialog follows who is there now and not
    // what was last drawn.
    if (FirstDoctor(room) != nullptr) {
        if (auto* info = dialogs.Get<QueloHospitalMobile::UI::DoctorInfoDialog>()) {
            info->Setup(room);
            info->Open();
        }
        return;
    }
    // The room is selected before the dialog is looked up, so the choice stands even when the
    // doctors dialog is already open and the method returns early below.
    HospitalRoom::Assign::SelectRoom(room);
    auto* doctors = dialogs.Get<QueloHospitalMobile::UI::DoctorsDialog>();
    if (doctors == nullptr) {
        return;
    }
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(SoundManager::Sounds::AddDoctorButton);
    }
    if (doctors->IsOpen()) {
        return;
    }
    doctors->Open();
    doctors->SetActiveTab(DoctorTabTypes::Assign, room->Data()->RoomId(), 0);
}

void RoomDoctor::Activate() {
    holds.SwapModeEnded();
    RefreshCatching();
}

void RoomDoctor::Deactivate() {
    holds.SwapModeStarted();
    RefreshCatching();
}

void RoomDoctor::Activate(CabinetMedicines& /*trigger*/) {
    holds.CabinetClosed();
    RefreshCatching();
}

void RoomDoctor::Deactivate(CabinetMedicines& trigger) {
    holds.CabinetOpened(trigger);
    RefreshCatching();
}

void RoomDoctor::RefreshCatching() {
    // Only the catching of taps changes here; whether the widget is active remains RefreshPanel's
    // business.
    Parts::GroupOf(*this, group).SetBlocksRaycasts(holds.CatchesTaps());
}

void RoomDoctor::OnDestroy() {
    UIItem::OnDestroy();
    if (AssignModeWidgets* widgets = AssignModeWidgets::Find()) {
        widgets->Unregister(*this);
    }
    // The handlers capture this widget, and the assign, swap and cabinet events do not belong to
    // it, so the links must go before the object does.
    connections.clear();
    roomConnections.clear();
    playerConnection.Disconnect();
}

}  // namespace QueloHospitalMobile::Hospital::UI
