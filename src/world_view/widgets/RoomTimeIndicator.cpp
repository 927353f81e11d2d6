/*
 * Shows a doctor's walk to a room as a radial fill that fades in and out, and runs a training
 * button on the roof that steps aside meanwhile. A change in the room's occupancy picks the doctor
 * to follow, and the path event shared by all characters then starts the fade if that doctor's
 * current room is the bound one. From there the frame step copies his animation time to the fill
 * and begins the fade out once it reaches 1. The fade events join the two halves: the button hides
 * its normal panel on FadedIn and brings it back on FadedOut.
 */
#include "world_view/widgets/RoomTimeIndicator.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/sound/SoundManager.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "world_view/widgets/WidgetParts.h"

#include <algorithm>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

namespace Parts = WidgetParts;
using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::DoctorData;

// `Find` is a replaceable hook that turns a saved record into its character in the scene. Without
// one the answer is null, which `Follow` accepts.
NonPlayerCharacter::NPC* CharacterOf(const NonPlayerCharacter::NPCData& record) {
    return HospitalRoom::Characters::Find ? HospitalRoom::Characters::Find(record) : nullptr;
}

}  // namespace

// The room's walk indicator.

RoomTimeIndicator::RoomTimeIndicator() = default;
// Defined here, where Doctor is a complete type; the header only forward-declares it.
RoomTimeIndicator::~RoomTimeIndicator() = default;

// Null until a doctor has been picked, and again after `Follow` was given something that is not a
// Doctor.
NonPlayerCharacter::Doctor* RoomTimeIndicator::Followed() const {
    return myDoctor.Get();
}

void RoomTimeIndicator::OnCreate() {
    UIItem::OnCreate();
    // The event is static and reports the walks of all characters, so the handler has to sort out
    // its own doctor. It is bound here and not in `AttachToRoom`, so a change of room leaves it
    // alone.
    pathStarted = NonPlayerCharacter::NPC::PathStarted.Add(
        [this](NonPlayerCharacter::NPC& npc) { OnAnimationPathStarted(npc); });
}

void RoomTimeIndicator::Setup(HospitalRoom* value) {
    if (value != nullptr) {
        AttachToRoom(*value);
    }
}

void RoomTimeIndicator::AttachToRoom(HospitalRoom& value) {
    GetSceneObject().SetAsFirstSibling();
    room = &value;
    // The old connections go before new ones are stored, so the list belongs to the present room
    // alone.
    roomConnections.clear();
    if (auto* holder = room->Holder()) {
        roomConnections.push_back(holder->HasChanged.Add([this] { OnHolderHasChanged(); }));
    }
    // Hidden until `Fade(true)` activates the object. Binding picks no doctor either; that waits
    // for the holder's next change.
    GetSceneObject().SetActive(false);
}

void RoomTimeIndicator::OnHolderHasChanged() {
    if (room == nullptr || room->Holder() == nullptr) {
        return;
    }
    for (const auto& record : room->Holder()->AllNPCs()) {
        // The cast of an empty record gives null as well, so `*record` below is reached only with
        // a real one. The first doctor wins; if there is none, the one followed so far stays.
        if (std::dynamic_pointer_cast<DoctorData>(record) != nullptr) {
            Follow(CharacterOf(*record));
            return;
        }
    }
}

void RoomTimeIndicator::Follow(NonPlayerCharacter::NPC* character) {
    // A null or a character of another kind ends the following, since the cast then gives null.
    myDoctor = Engine::Ref<Doctor>(dynamic_cast<Doctor*>(character));
}

void RoomTimeIndicator::OnAnimationPathStarted(NonPlayerCharacter::NPC& npc) {
    // The room test matters because the followed doctor may also set out for another room, and
    // this indicator must stay hidden then.
    if (&npc != myDoctor.Get() || room == nullptr || npc.CurrentRoom() != room) {
        return;
    }
    Fade(true);
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(SoundManager::Sounds::WalkingDoctor);
    }
}

// Sets the direction and tells the listeners; the alpha itself moves in `FrameStep`. Both events
// are therefore raised when a fade begins, not when it is complete.
void RoomTimeIndicator::Fade(bool fade) {
    if (fade) {
        GetSceneObject().SetActive(true);
        fadeIn = true;
        FadedIn.Raise();
    } else {
        fadeIn = false;
        FadedOut.Raise();
    }
}

void RoomTimeIndicator::SetValue(float progress) {
    // The given value lasts only while no doctor is followed: the frame step below replaces it
    // with the doctor's own progress. Each call also moves the fade on by one frame's time.
    value = std::clamp(progress, 0.0f, 1.0f);
    FrameStep(Engine::Time::DeltaTime());
}

void RoomTimeIndicator::OnUpdate() {
    FrameStep(Engine::Time::DeltaTime());
}

// Moves the fade timer, then the alpha, then the fill. The order matters at the end: the arrival
// test must see the value read in this same frame, not the 1 left over from the previous walk.
void RoomTimeIndicator::FrameStep(float deltaTime) {
    if (fadeIn) {
        if (fadeTimer < 1.0f) {
            fadeTimer += deltaTime;
        }
    } else if (fadeTimer > 0.0f) {
        fadeTimer -= deltaTime;
        // Once the timer drops below zero the object is switched off and the rest of the frame is
        // skipped. The timer keeps its small negative rest, and the next fade in counts up from
        // there.
        if (fadeTimer < 0.0f) {
            GetSceneObject().SetActive(false);
            return;
        }
    }
    // The alpha runs four times as fast as the timer: 0.1 s gives 0.4, and from 0.25 s on it is 1.
    // Fading out from a timer of 1 thus keeps the indicator fully visible for about 0.75 s before
    // it dims.
    Parts::GroupOf(*this, group).SetAlpha(std::min(1.0f, 4.0f * fadeTimer));
    if (Doctor* doctor = myDoctor.Get()) {
        value = doctor->NormalizedAnimationTime();
    }
    // The search runs once, even when it finds nothing, to spare walking the children in each
    // frame.
    if (!fillSearched) {
        fillSearched = true;
        std::vector<Engine::Image*> images;
        GetSceneObject().GetComponentsInChildren(images, true);
        for (Engine::Image* image : images) {
            // The fill is recognised by its image settings, not by name. An image on the
            // indicator's own object is passed over, and the first match wins.
            if (image->GetType() == Engine::Image::Type::Filled &&
                image->GetFillMethod() == Engine::Image::FillMethod::Radial360 &&
                &image->GetSceneObject() != &GetSceneObject()) {
                fillControler = image;
                break;
            }
        }
    }
    if (fillControler != nullptr) {
        fillControler->SetFillAmount(value);
    }
    // Clearing `fadeIn` makes `FadedOut` rise once per walk, although the value may stay at 1 for
    // many frames.
    if (value >= 1.0f && fadeIn) {
        fadeIn = false;
        FadedOut.Raise();
    }
}

void RoomTimeIndicator::OnDestroy() {
    UIItem::OnDestroy();
    pathStarted.Disconnect();
    roomConnections.clear();
}

// The roof's walk indicator.

void RoofTimeIndicator::AttachToRoom(HospitalRoom& value) {
    // The base version is not called, so the sibling order and the active state stay as they are.
    // The handler below still reaches this class's own choice of doctor.
    room = &value;
    roomConnections.clear();
    if (auto* holder = room->Holder()) {
        roomConnections.push_back(holder->HasChanged.Add([this] { OnHolderHasChanged(); }));
    }
}

void RoofTimeIndicator::OnHolderHasChanged() {
    if (room == nullptr || room->Holder() == nullptr) {
        return;
    }
    // Kept in a local, so that `rbegin` and `rend` belong to the same list. For the records doctor
    // A, doctor B, patient, the walk from the back picks B.
    const auto records = room->Holder()->AllNPCs();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (*it != nullptr && std::dynamic_pointer_cast<DoctorData>(*it) != nullptr) {
            Follow(CharacterOf(**it));
            return;
        }
    }
}

// The roof's training button.

void TrainingMenuButton::OnCreate() {
    UIItem::OnCreate();
    Prepare();
}

// Reached from both `OnCreate` and `Setup`, whichever comes first; the flag keeps the click and
// fade handlers from being added twice.
void TrainingMenuButton::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    doctorCount = Parts::Find<Engine::Text>(*this, "txt_DoctorsInTraining");
    normal = Parts::FindObject(*this, "panel_Normal");
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    } else {
        Parts::ReportMissing(*this, "Button");
    }
    isListeningToPlayer = false;
    CheckUnlockedDoctorFeatures();
    std::vector<RoofTimeIndicator*> indicators;
    GetSceneObject().GetComponentsInChildren(indicators, true);
    // Only the indicator with this name makes the button's normal panel give way; the search ends
    // at the first one.
    for (RoofTimeIndicator* indicator : indicators) {
        if (indicator->GetSceneObject().Name() == "panel_DoctorWalkIndicator") {
            connections.push_back(indicator->FadedIn.Add([this] { HideRegularPanel(); }));
            connections.push_back(indicator->FadedOut.Add([this] { ShowRegularPanel(); }));
            break;
        }
    }
}

// Takes the unlock from the saved flag and, while it is not set, waits for the player's event.
// Visibility follows the unlock alone here; `Refresh` adds the facade rule.
void TrainingMenuButton::CheckUnlockedDoctorFeatures() {
    isUnlocked = Parts::SavedFlag("UnlockedDoctorFeatures");
    if (!isUnlocked && !isListeningToPlayer) {
        ListenToPlayer();
    }
    GetSceneObject().SetActive(isUnlocked);
}

void TrainingMenuButton::ListenToPlayer() {
    if (isListeningToPlayer) {
        return;
    }
    if (Game* game = Game::Current()) {
        playerConnection = game->Player().UnlockedDoctorFeatures.Add(
            [this](Core::Player& player) { OnPlayerUnlockedDoctorFeatures(player); });
    }
    isListeningToPlayer = true;
}

void TrainingMenuButton::OnPlayerUnlockedDoctorFeatures(Core::Player& player) {
    (void)player;
    playerConnection.Disconnect();
    // Has to be set before `Refresh`, which reads it to decide whether the button is shown.
    isUnlocked = true;
    isListeningToPlayer = false;
    // Shown by the rule of Refresh: not while the facade is shown.
    Refresh();
}

void TrainingMenuButton::Setup(Hospital* tower, int doctors) {
    Prepare();
    hospital = tower;
    if (hospital != nullptr) {
        connections.push_back(hospital->FaccadeChanged.Add([this] { Refresh(); }));
        if (auto* data = hospital->Data()) {
            connections.push_back(data->Changed.Add([this] { Refresh(); }));
        }
    }
    // Patients and other characters come and go without changing the number of doctors, so they
    // cause no recount.
    const auto onCharacter = [this](NonPlayerCharacter::NPC& npc) {
        if (dynamic_cast<Doctor*>(&npc) != nullptr) {
            Refresh();
        }
    };
    connections.push_back(NonPlayerCharacter::NPC::Attached.Add(onCharacter));
    connections.push_back(NonPlayerCharacter::NPC::Removed.Add(onCharacter));
    if (doctorCount != nullptr) {
        // The caller's count serves for the start; from the first `Refresh` on, the doctors on the
        // roof are counted anew.
        doctorCount->SetText(std::to_string(doctors));
    }
}

void TrainingMenuButton::Refresh() {
    auto* controller = HospitalController::Instance();
    // The facade is asked of the controller's active tower, not of the one given to `Setup`.
    // Without a controller or an active tower it counts as not shown.
    Hospital* active = controller != nullptr ? controller->Active() : nullptr;
    const bool facade = active != nullptr && active->IsFaccedeVisible();
    GetSceneObject().SetActive(!facade && isUnlocked);
    if (doctorCount != nullptr) {
        const int onRoof = NonPlayerCharacter::NPCControllerExtension::CountDoctorsOnRoof(
            NonPlayerCharacter::NPCController::Instance());
        doctorCount->SetText(std::to_string(onRoof));
    }
}

void TrainingMenuButton::OnClick() {
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<QueloHospitalMobile::UI::DoctorsDialog>();
    if (dialog == nullptr) {
        return;
    }
    // A tap while the dialog is open closes it, so the button works as a toggle.
    if (dialog->IsOpen()) {
        dialog->Close();
        return;
    }
    dialog->Open();
    dialog->SetActiveTab(DoctorTabTypes::Training, "", 0);
}

void TrainingMenuButton::HideRegularPanel() {
    if (normal != nullptr) {
        normal->SetActive(false);
    }
}

void TrainingMenuButton::ShowRegularPanel() {
    if (normal != nullptr) {
        normal->SetActive(true);
    }
}

void TrainingMenuButton::OnDestroy() {
    UIItem::OnDestroy();
    playerConnection.Disconnect();
    connections.clear();
}

}  // namespace QueloHospitalMobile::Hospital::UI
