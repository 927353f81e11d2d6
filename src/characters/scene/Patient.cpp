/*
 * Drives a patient's character from its record: which room it is in, how it walks there, which
 * animation it shows and which treatment or observation runs on it. `Enter` moves the record
 * between holders and queues the walk; the end of the walk seats the patient and calls
 * `InvokeProcesses`, which starts the `InvokeProcess` routine. That routine finds or makes the
 * process, attaches the listeners through `TryToListenTo` and starts it. Process signals then lead
 * to the state machine, the rewards and finally the way out. Much of this waits frame by frame
 * until the hospital and the views exist.
 */
#include "characters/scene/Patient.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "foundation/RuntimePrefs.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "world_view/PinHandler.h"
#include "world_view/RoomOverlays.h"
#include "world_view/ThoughtbubbleTypes.h"
#include "world_view/TimerPanel.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

namespace HospitalScene = QueloHospitalMobile::Hospital;
using QueloHospitalMobile::Animation::AnimationContainer;
using Bubble = QueloHospitalMobile::Hospital::UI::ThoughtbubbleTypes;

// Joins the reset list during static initialisation, so the class-wide signals and service hooks
// can be emptied without a `Patient` object.
const Engine::JoinReset joined([] { Patient::ResetClassState(); });

HospitalScene::Hospital* ActiveTower() {
    auto* controller = HospitalScene::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

/// The room view of a holder, found by the holder's identifier.
HospitalScene::HospitalRoom* RoomOf(const INonPlayerCharacterHolder* holder) {
    // Gives null when there is no active hospital or no holder, so callers have to check the
    // result.
    HospitalScene::Hospital* tower = ActiveTower();
    return tower != nullptr && holder != nullptr ? tower->FindRoom(holder->Identifier()) : nullptr;
}

bool IsLobby(const HospitalScene::HospitalRoom* room) {
    return room != nullptr && room->Data() && room->Data()->IsLobby();
}

using QueloHospitalMobile::Processes::ICollectable;
using QueloHospitalMobile::Processes::Observation;
using QueloHospitalMobile::Processes::Treatment;

bool HospitalReady() {
    // A missing entry counts as not ready. The process and load routines poll this before they
    // read the room.
    static const std::string kInitialized = "HospitalInitialized";
    return RuntimePrefs::Get<bool>(kInitialized, false);
}

bool TreatsHere(const HospitalScene::HospitalRoom* room) {
    return room != nullptr && room->Data() &&
           (room->Data()->IsTreatment() || room->Data()->IsIntensiveCareUnit() ||
            room->Data()->IsSpecialTreatment());
}

bool TutorialActive() {
    return ::Tutorial::Controller::Instance().IsActive();
}

}  // namespace

void Patient::ResetClassState() {
    // The service hooks are emptied too and have to be set again afterwards; the code that calls
    // them checks for an empty hook first.
    ProcessEnded.Clear();
    Cured.Clear();
    Observed.Clear();
    Services::ShowMessage = nullptr;
    Services::MoneyBoosterActive = nullptr;
    Services::UseMoneyBooster = nullptr;
}

PatientData& Patient::Record() const {
    // The unchecked cast relies on `Customize`, which throws for a record of another type.
    return static_cast<PatientData&>(*Data());
}

void Patient::OnCreate() {
    NPC::OnCreate();
    SetInteractable(true);
    // Both signals belong to their classes, not to one patient, so each handler first checks
    // whether the event concerns this one.
    Listen(HospitalScene::HospitalLobby::TimerExpired, [this] { OnLobbyTimerExpired(); });
    Listen(NPC::LeftHospital, [this](NPC& npc) { OnLeftHospital(npc); });
}

void Patient::OnDestroy() {
    NPC::OnDestroy();
}

Engine::SkeletonAnimation* Patient::Animation() {
    if (!HasData()) {
        return skeleton.Get();
    }
    // The skeleton sits on a child object named after the age. The found one is kept until the
    // name no longer matches, and a missing child leaves null, which callers must expect.
    const std::string body = std::string(EnumName(Data()->Age())) + kBodySuffix;
    if (!skeleton || skeleton->GetSceneObject().Name() != body) {
        Engine::SceneObject* object = GetSceneObject().FindChild(body);
        skeleton = Engine::Ref<Engine::SkeletonAnimation>(
            object != nullptr ? object->GetComponent<Engine::SkeletonAnimation>() : nullptr);
    }
    return skeleton.Get();
}

bool Patient::IsFlipped() const {
    // Reads the skeleton found last without searching, so it is false until `Animation` has found
    // one.
    return skeleton && skeleton->FlipX();
}

void Patient::SetFlipped(bool value) {
    if (auto* animation = Animation()) {
        animation->SetFlipX(value);
    }
}

void Patient::PlaySkeletonAnimation(std::string name, bool loop) {
    Engine::SkeletonAnimation* animation = Animation();
    if (animation == nullptr || animation->Data() == nullptr) {
        return;
    }
    // The name is settled in steps: the children's ward has its own animation for a child, and an
    // unknown name falls back to "sit_idle" for "SitIdle" and to "idle" for the rest. If the
    // fallback is missing too, nothing is played and no sound starts. The sound gets the final
    // name, not the requested one.
    if (name == "children_ward" && HasData() && Data()->Age() == NPCAge::Child) {
        name = "children_warden";
    }
    if (!animation->HasAnimation(name)) {
        name = name == "SitIdle" ? "sit_idle" : "idle";
    }
    if (animation->HasAnimation(name)) {
        animation->SetAnimation(0, name, loop);
        if (SoundManager* sounds = SoundManager::TryInstance()) {
            sounds->InvokeNPCSound(*this, name);
        }
    }
}

void Patient::SetPinsActive(bool active) {
    if (auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>()) {
        pins->SetActive(active);
    }
}

// --- Binding ----------------------------------------------------------------------------------

void Patient::Customize(NPCData& data) {
    // Nothing has been changed yet when a record of the wrong type is refused.
    auto* record = dynamic_cast<PatientData*>(&data);
    if (record == nullptr) {
        throw std::invalid_argument("Expected PatientData! (data)");
    }
    // For a child the second body replaces the first. An object with fewer than two children is
    // left as it is.
    if (record->Age() == NPCAge::Child && GetSceneObject().ChildCount() >= 2) {
        GetSceneObject().GetChild(0).SetActive(false);
        GetSceneObject().GetChild(1).SetActive(true);
    }
    if (Engine::SkeletonAnimation* animation = Animation()) {
        animation->initialSkinName = record->Skin();
        animation->Initialize(true);
        animation->Initialize(true);
        // A missing skin is only reported; the patient goes on with the one the skeleton chose.
        if (animation->SkinName() != record->Skin()) {
            Engine::Log::Warning("[Patient: " + std::string(record->FullTypeName()) + "(" +
                                 std::to_string(record->Identifier()) + ") wears \"" +
                                 record->Skin() + "\", which its skeleton lacks; it shows \"" +
                                 animation->SkinName() + "\"]");
        }
    }
    PlaySkeletonAnimation("idle", true);
    Driver().Started = [this](Path& path) { OnAnimationPathStart(path); };
    Driver().Ended = [this](Path& path) { OnAnimationPathEnd(path); };
    // A doctor may arrive after the patient has sat down; this signal lets `OnRecievedNeighbour`
    // try the treatment again.
    neighbourConnection =
        record->OtherEnteredRoom.Add([this](NPCData& other) { OnRecievedNeighbour(other); });
    if (auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>()) {
        pins->Bind(*this);
    }
}

void Patient::InitializeStateMachine() {
    // The table is filled once; a second call would add the same transitions again and restart at
    // `Stand`.
    if (StateMachine.TransitionCount() > 0) {
        return;
    }
    const auto add = [this](std::initializer_list<NPCStates> from, const char* key, NPCStates to) {
        // The handler keeps the bare `key` pointer, so callers must pass string literals or other
        // text that outlives the machine.
        for (const NPCStates state : from) {
            StateMachine.AddTransition(state, key, to, [this, key] { OnTransition(key); });
        }
    };
    using S = NPCStates;
    add({S::Stand, S::Walk, S::Sit}, "stand", S::Stand);
    add({S::Sit, S::Walk, S::Stand}, "sit", S::Sit);
    add({S::Walk, S::Sit, S::Stand}, "walk", S::Walk);
    // From `Treatment` only "cure" and "leave" are registered, and `Leaving` has no way out.
    add({S::Walk, S::Stand, S::Sit, S::Treatment}, "cure", S::Treatment);
    add({S::Walk, S::Stand, S::Sit, S::Treatment}, "leave", S::Leaving);
    StateMachine.Start(S::Stand);
}

void Patient::OnTransition(const std::string& key) {
    if (key == "stand") {
        PlaySkeletonAnimation("idle", true);
    } else if (key == "sit") {
        PlaySkeletonAnimation("sit_idle", true);
        // The facing left over from the walk is cleared first; the cases below turn only some
        // seats.
        SetFlipped(false);
        auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
        const auto* room = holder != nullptr ? holder->Parent() : nullptr;
        if (room != nullptr && room->IsLobby()) {
            SetFlipped(true);
        } else if (room != nullptr && room->IsWaiting()) {
            // Slot 0 is flipped in a left waiting room and the other slots in a right one: slot 1
            // is flipped on the right but not on the left.
            const int slot = Data()->Slot();
            if ((room->IsLeft() && slot == 0) || (room->IsRight() && slot != 0)) {
                SetFlipped(true);
            }
        }
    } else if (key == "walk") {
        PlaySkeletonAnimation(isAngry ? "disappointed_walk" : "walk", true);
    } else if (key == "cure") {
        Room* room = CurrentRoom();
        // "idle" stays when there is no room or its prototype is not found. Dermatology uses a
        // fixed animation and skips the prototype.
        std::string animation = "idle";
        if (room != nullptr && room->Data()) {
            if (room->Data()->IsDermatology()) {
                animation = "general_medical_practice";
            } else if (const auto entry =
                           QueloHospitalMobile::Prototype::Prototypes::Instance()
                               .Get<QueloHospitalMobile::Prototype::Room>(room->Data()->RoomId())) {
                animation = entry->PatientAnimation();
            }
        }
        PlaySkeletonAnimation(animation, true);
    } else if (key == "leave") {
        // "joy" plays once, and the looping walk is queued behind it on the same track.
        PlaySkeletonAnimation("joy", false);
        if (Engine::SkeletonAnimation* body = Animation();
            body != nullptr && body->HasAnimation("walk")) {
            body->AddAnimation(0, "walk", true, 0.0f);
        }
    }
}

// --- Rooms ------------------------------------------------------------------------------------

void Patient::AttachToRoom(Room* room) {
    NPCData& record = *Data();
    // A patient already in place is left alone, so its walk does not start anew.
    if (room != nullptr && room->Holder() != nullptr && room->Holder()->Contains(record) &&
        CurrentRoom() == room) {
        return;
    }
    if (record.Holder() != nullptr && room != nullptr) {
        if (record.Holder() == room->Holder()) {
            return;
        }
        // The check comes before `Enter` changes anything, so a refused patient keeps its old
        // place. A null `room` skips the checks and sends the patient out.
        if (room->Holder() == nullptr || !room->Holder()->HasFreeSpot(&record)) {
            throw NPCException(GetSceneObject().Name() + " cannot be attached to the room " +
                               room->GetSceneObject().Name() + " because it has no free slot!");
        }
    }
    Enter(room, true);
}

// Moves the record from its old holder to the new one at once and then queues the walk that shows
// it, so the data is ahead of the picture while the patient walks. With a null `room` the patient
// only leaves.
void Patient::Enter(Room* room, bool fireAssignEnd) {
    NPCData& record = *Data();
    // Leaving.
    Room* left = nullptr;
    Path* leavePath = nullptr;
    if (auto* holder = dynamic_cast<NPCHolderData*>(record.Holder())) {
        left = RoomOf(holder);
        const auto* leftRecord = holder->Parent();
        // The way out is worked out while the record is still in the holder, because `GetPath`
        // looks it up by that record. The lobby has separate "_leave" paths; elsewhere the way in
        // is walked backwards.
        Path& own = holder->GetPath(record);
        if (leftRecord != nullptr && leftRecord->IsLobby()) {
            leavePath = AnimationContainer::Instance().Get(own.Identifier() + "_leave", "center");
        } else {
            leavePath = own.Reversed().get();
        }
        // Listeners of `LeaveRoom` still find the record in its holder, those of `Removed` no
        // longer do.
        Fire(LeaveRoom);
        holder->Remove(record);
        Fire(Removed);
    }
    // Entering.
    Path* enterPath = nullptr;
    if (room != nullptr && room->Holder() != nullptr) {
        // `currentRoom` is emptied when the patient goes out, while `entered` keeps the last room
        // entered; `OnAnimationPathStart` reads the latter.
        currentRoom = Engine::Ref<Room>(room);
        entered = Engine::Ref<Room>(room);
        room->Holder()->Add(Data());
        enterPath = &room->Holder()->GetPath(record);
        if (!room->Data()->IsLobby()) {
            CreateThoughtbubble(static_cast<int>(Bubble::Room));
        }
        Fire(Attached);
    } else {
        currentRoom = Engine::Ref<Room>();
    }
    // The walk: the leave path, the corridors unless both rooms share a floor, the enter path.
    AnimationPathDriver& d = Driver();
    if (leavePath != nullptr) {
        d.Play(*leavePath);
    }
    // Without a known old room no corridor is played, as for a patient placed for the first time:
    // it gets just its enter path.
    if (left != nullptr && room == nullptr) {
        if (Path* corridor = GeneralAnimations::Corridors::LeaveOf(left->Data()->IsLeft())) {
            d.Play(*corridor);
        }
    } else if (left != nullptr && room != nullptr) {
        // Two rooms on the same level need no corridor, whichever side they are on. From the lobby
        // to a room only the enter corridor is played, from a room to the lobby only the leave
        // corridor, and between levels both.
        const bool sameFloor = !IsLobby(left) && !IsLobby(room) && left->Level() == room->Level();
        if (!sameFloor) {
            if (!IsLobby(left)) {
                if (Path* corridor =
                        GeneralAnimations::Corridors::LeaveOf(left->Data()->IsLeft())) {
                    d.Play(*corridor);
                }
            }
            if (!IsLobby(room)) {
                if (Path* corridor =
                        GeneralAnimations::Corridors::EnterOf(room->Data()->IsLeft())) {
                    d.Play(*corridor);
                }
            }
        }
    }
    if (enterPath != nullptr) {
        d.Play(*enterPath);
    }
    // The arrival time is taken when the walk is queued, not when the seat is reached.
    record.SetArrivalTime(Engine::Clock::UtcNow());
    (void)fireAssignEnd;  // assign mode comes with the room modes
}

bool Patient::FitsToSpecificRoom(Room& room) {
    const auto& record = *room.Data();
    const PatientData& patient = Record();
    // Observation takes a patient only while its quality increment is 0 and its quality is below
    // the maximum. Intensive care and special treatment take anyone, a treatment room only the
    // diseases it cures. The lobby falls through to false, so callers have to handle it
    // themselves.
    if (record.IsObservation()) {
        return patient.DiseaseQualityIncrement() == 0 && !patient.IsMaximumDiseaseQuality();
    }
    if (record.IsIntensiveCareUnit() || record.IsSpecialTreatment()) {
        return true;
    }
    if (record.IsTreatment()) {
        return record.CuresDisease(patient.DiseasePrototypeId());
    }
    return record.IsWaiting();
}

// --- Walking ----------------------------------------------------------------------------------

void Patient::OnAnimationPathStart(Path& path) {
    // Between here and the end of the walk the patient can't be tapped and shows no pins.
    StateMachine.Perform("walk");
    SetInteractable(false);
    SetHasArrivedRoom(false);
    SetPinsActive(false);
    // On the corridor into a room the follow offset becomes that of the room being entered; a
    // leaving patient keeps the old one.
    if (!IsLeaving() && path.IsCorridorPath() && path.IsEnterPath() && entered) {
        SetFollowOffset(entered->Offset());
    }
}

void Patient::OnAnimationPathEnd(Path& /*path*/) {
    if (IsLeaving()) {
        // Only the way out ends the patient; one that reaches its seat while it is still
        // waiting to get up (angry or sent away) stays until it has walked out.
        if (Data()->Holder() == nullptr) {
            Fire(ArrivedRoom);
            Engine::Destroy(&GetSceneObject());
        }
        return;
    }
    // The arrival flags are set before `InvokeProcesses`, because a process that starts makes the
    // patient untouchable again and must have the last word.
    SetHasArrivedRoom(true);
    SetInteractable(true);
    SetPinsActive(true);
    StopCurrentSound();
    // Sitting down comes first, since a treatment started by `InvokeProcesses` moves the state on
    // to `Treatment`.
    StateMachine.Perform("sit");
    CheckFlip();
    InvokeProcesses();
    Fire(ArrivedRoom);
    // This comes last because it may send the patient on to another room through `Enter`.
    DoubleCheckPosition();
}

void Patient::OnSnappedTo() {
    NPC::OnSnappedTo();
    StopCurrentSound();
    SetPinsActive(true);
    Room* room = CurrentRoom();
    // Only lobby and waiting rooms seat a snapped patient here; elsewhere its pose is left as it
    // is.
    if (room != nullptr && room->Data() && (room->Data()->IsLobby() || room->Data()->IsWaiting())) {
        StateMachine.Perform("sit");
    }
}

void Patient::OnClick() {
    auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>();
    // The tap is passed to the pins, and hidden pins swallow it.
    if (pins != nullptr && pins->IsActive()) {
        pins->PerformClick();
    }
}

// --- Processes --------------------------------------------------------------------------------

DoctorData* Patient::TreatingDoctor() const {
    auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
    if (holder == nullptr) {
        return nullptr;
    }
    // The doctor is the first one in the holder the patient shares. The returned pointer owns
    // nothing, so `InvokeProcess` fetches it again after each wait instead of keeping it.
    const auto doctor = holder->Slots().First<DoctorData>();
    return doctor.get();
}

bool Patient::CanMakeTreatment() const {
    const Room* room = currentRoom.Get();
    if (!TreatsHere(room)) {
        return false;
    }
    const auto& record = *room->Data();
    // A special treatment room works without a doctor as long as it isn't resting. The other
    // rooms, and a resting special one, need a recovered doctor.
    if (record.IsSpecialTreatment() && !record.IsResting()) {
        return true;
    }
    return record.Holder().ContainsRecoveredDoctor();
}

void Patient::InvokeProcesses() {
    auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
    const auto* holderRoom = holder != nullptr ? holder->Parent() : nullptr;
    // No process belongs to the lobby, and a waiting room matches neither branch below.
    if (holderRoom == nullptr || holderRoom->IsLobby()) {
        return;
    }
    if (TreatsHere(CurrentRoom())) {
        StartRoutine(InvokeProcess<Treatment>());
    } else if (holderRoom->IsObservation()) {
        StartRoutine(InvokeProcess<Observation>());
    }
}

void Patient::OnRecievedNeighbour(NPCData& other) {
    const Room* room = CurrentRoom();
    // Repeats the attempt that `InvokeProcess` gave up for want of a fit doctor. Special treatment
    // rooms are left out here.
    if (other.IsDoctor() && room != nullptr && room->Data() &&
        (room->Data()->IsTreatment() || room->Data()->IsIntensiveCareUnit())) {
        StartRoutine(InvokeProcess<Treatment>());
    }
}

// Runs over several frames: wait for the hospital, check the room, find or make the process,
// attach the listeners, then start it. It ends quietly when the room doesn't suit the process or
// no treatment is possible yet.
template <class T>
Engine::Routine Patient::InvokeProcess() {
    while (!HospitalReady()) {
        co_await Engine::WaitForNextFrame{};
    }
    // The room is read after the wait, as the patient may have moved in the meantime.
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data()) {
        co_return;
    }
    PatientData& record = Record();
    if constexpr (std::is_same_v<T, Treatment>) {
        if (!TreatsHere(room)) {
            co_return;
        }
    } else {
        if (!room->Data()->IsObservation()) {
            co_return;
        }
    }
    // A process already on the record is reused, so a repeated call or a restored record does not
    // get a second one.
    std::shared_ptr<T> process = record.Processor().template FirstOrDefault<T>();
    if (!process) {
        if constexpr (std::is_same_v<T, Treatment>) {
            if (!CanMakeTreatment()) {
                // Sits and waits for a doctor with stamina left; it stays interactable.
                if (TreatingDoctor() != nullptr && !TutorialActive() && Services::ShowMessage) {
                    Services::ShowMessage("message_doctorIsRested");
                }
                co_return;
            }
            // A patient already cured gets a treatment of zero length.
            int duration = record.IsCured() ? 0 : record.InitialTreatmentDuration();
            if (DoctorData* doctor = TreatingDoctor()) {
                const auto* speed = doctor->Attributes().Get(Doctors::Attributes::Speed);
                if (speed == nullptr) {
                    Engine::Log::Error("unable to find attribute for type! Speed");
                    co_return;
                }
                float bonus = 0.0f;
                // The bonus stays 0 when no "speed" entry exists, and the treatment then keeps its
                // full length.
                for (const auto& entry :
                     QueloHospitalMobile::Prototype::Prototypes::Instance().DoctorAttributes()) {
                    if (entry && entry->Id() == "speed") {
                        bonus = entry->BonusValue();
                    }
                }
                // The cut is level times bonus times duration, with the fraction dropped: level 3,
                // bonus 0.05 and duration 90 give 13.5, so 13 is taken off and 77 remain.
                const double cut = static_cast<double>(speed->Level()) *
                                   static_cast<double>(bonus) * static_cast<double>(duration);
                // A high speed level cannot make the time negative.
                duration = std::max(0, duration - static_cast<int>(std::trunc(cut)));
            }
            process = Orvane::Modules::Processes::Process::Make<Treatment>(duration, true);
        } else {
            const auto duration = static_cast<int>(
                std::trunc(QueloHospitalMobile::Prototype::PrototypesExtension::GetProcessDuration(
                    ProcessTypes::Observation)));
            process = Orvane::Modules::Processes::Process::Make<Observation>(
                duration, record.DiseaseQualityValue(), true);
        }
        // The process must be on the record before the next loop: `TryToListenTo` looks for it
        // there and reports success when it finds none, which would leave the start unheard.
        record.Processor().AddProcess(process);
    }
    // Tried once per frame, since the pins and the timer panel may not exist yet.
    while (!TryToListenTo<T>()) {
        co_await Engine::WaitForNextFrame{};
    }
    if constexpr (std::is_same_v<T, Treatment>) {
        // A recovered doctor's character has to follow the treatment as well. If the doctor has no
        // character, the wait is skipped.
        if (DoctorData* doctor = TreatingDoctor(); doctor != nullptr && doctor->IsRecovered()) {
            while (true) {
                auto* character = NPCController::Instance().Get<Doctor>(doctor->Identifier());
                if (character == nullptr || character->template TryToListenTo<Treatment>()) {
                    break;
                }
                co_await Engine::WaitForNextFrame{};
            }
        }
    }
    // Starting comes last so that the listeners attached above hear `Started`.
    process->Start();
}

// The template bodies stand in this source file, so other sources can link only to the
// instantiations named here.
template Engine::Routine Patient::InvokeProcess<Treatment>();
template Engine::Routine Patient::InvokeProcess<Observation>();

// Attaches the patient and the views of its room to the process of type `T`. False means "not yet,
// try again"; true also covers a patient without such a process, so a caller's loop ends.
template <class T>
bool Patient::TryToListenTo() {
    Room* room = CurrentRoom();
    if (!HospitalReady() || room == nullptr || !room->Data()) {
        return false;
    }
    std::shared_ptr<T> process = Record().Processor().template FirstOrDefault<T>();
    if (!process) {
        return true;
    }
    namespace UI = HospitalScene::UI;
    std::vector<QueloHospitalMobile::Processes::IProcessListener*> listeners;
    const auto& kind = *room->Data();
    if constexpr (std::is_same_v<T, Treatment>) {
        if (kind.IsTreatment() || kind.IsIntensiveCareUnit()) {
            auto* roomPins = RoomPins();
            auto* pins = GetPinHandler<UI::PinHandler>();
            auto* panel = GetProcessListener<UI::TreatmentTimer>();
            // Returns before anything is attached, so a retry doesn't start from a half-connected
            // state. In special treatment rooms this block is skipped and only the patient itself
            // follows the process.
            if (roomPins == nullptr || pins == nullptr || panel == nullptr) {
                return false;
            }
            // The panel learns its patient and room before the process can notify it.
            panel->Setup(Record(), *room);
            listeners = {dynamic_cast<QueloHospitalMobile::Processes::IProcessListener*>(roomPins),
                         dynamic_cast<QueloHospitalMobile::Processes::IProcessListener*>(pins),
                         panel};
        }
    } else {
        if (kind.IsObservation()) {
            auto* pins = GetPinHandler<UI::PinHandler>();
            auto* panel = GetProcessListener<UI::ObservationTimer>();
            if (pins == nullptr || panel == nullptr) {
                return false;
            }
            panel->Setup(Record(), *room);
            listeners = {dynamic_cast<QueloHospitalMobile::Processes::IProcessListener*>(pins),
                         panel};
        }
    }
    AttachTo(*process);
    for (auto* listener : listeners) {
        if (listener != nullptr) {  // the pins follow no process until the world view has them
            listener->AttachTo(*process);
        }
    }
    return true;
}

template bool Patient::TryToListenTo<Treatment>();
template bool Patient::TryToListenTo<Observation>();

void Patient::ListenTo(Process& process, bool listen) {
    // Erasing the entry drops the connections kept for this process.
    if (!listen) {
        processConnections.erase(&process);
        return;
    }
    auto& connections = processConnections[&process];
    // A second request changes nothing, so the load routine and `InvokeProcess` may both attach
    // without handlers firing twice.
    if (!connections.empty()) {
        return;
    }
    // One that ended while the game was closed ends anew for the patient: it was never counted.
    const auto* activity =
        dynamic_cast<const QueloHospitalMobile::Processes::ActivityProcess*>(&process);
    const bool endedWhileAway = activity != nullptr && activity->EndedWhileAway();
    // A process that is already over is noted, so a repeated announcement of its end is not
    // counted. One that ended while the game was closed is left out of the list and will be
    // counted.
    if (process.HasEnded() && !endedWhileAway &&
        std::find(endedBeforeListening.begin(), endedBeforeListening.end(), &process) ==
            endedBeforeListening.end()) {
        endedBeforeListening.push_back(&process);
    }
    // Collecting is optional: these signals are connected only when the process has the matching
    // type.
    if (auto* activity = dynamic_cast<QueloHospitalMobile::Processes::ActivityProcess*>(&process)) {
        connections.push_back(
            activity->ActivityCollected.Add([this](Process&) { Fire(ActivityCollected); }));
    }
    if (auto* collectable = dynamic_cast<ICollectable*>(&process)) {
        connections.push_back(collectable->Collected.Add(
            [this](ICollectable& collected) { OnCollectableProcessCollected(collected); }));
    }
    connections.push_back(process.Started.Add([this](Process& p) { OnProcessStart(p); }));
    connections.push_back(process.Ended.Add([this](Process& p) { OnProcessEnd(p); }));
    connections.push_back(process.TimeReduced.Add(
        [this](Process& p, float seconds) { OnProcessTimeReduced(p, seconds); }));
}

void Patient::OnProcessStart(Process& process) {
    const bool treatment = dynamic_cast<Treatment*>(&process) != nullptr;
    // A patient under treatment or observation can't be tapped until the process ends.
    if (treatment || dynamic_cast<Observation*>(&process) != nullptr) {
        SetInteractable(false);
    }
    if (treatment) {
        StateMachine.Perform("cure");
    }
    Fire(HasChanged);
}

void Patient::OnProcessTimeReduced(Process& /*process*/, float seconds) {
    // A reduction by nothing tells no one.
    if (seconds != 0.0f) {
        Fire(HasChanged);
    }
}

void Patient::OnProcessEnd(Process& process) {
    if (auto* collectable = dynamic_cast<ICollectable*>(&process)) {
        // While there is something to collect the patient itself stays untouchable; otherwise it
        // can be tapped again.
        SetInteractable(!collectable->CanBeCollected());
    }
    // An end announced again (after a load, or by a refresh) is no new end: it is counted and
    // told once.
    const bool known = std::find(endedBeforeListening.begin(), endedBeforeListening.end(),
                                 &process) != endedBeforeListening.end() ||
                       std::find(endsHeard.begin(), endsHeard.end(), &process) != endsHeard.end();
    if (!known) {
        // Remembered by address, so the same process announcing its end again is recognised.
        endsHeard.push_back(&process);
    }
    if (dynamic_cast<Observation*>(&process) != nullptr && !known) {
        Observed.Raise(*this);
    }
    if (dynamic_cast<Treatment*>(&process) != nullptr) {
        StopCurrentSound();
        StateMachine.Perform("sit");
        if (!known) {
            // The saved counter grows only if the save module exists, and it starts from 0 when no
            // value is stored.
            if (auto* store = SaveHandler::Module()) {
                store->Set<int>("PatientsCured", store->Get<int>("PatientsCured", 0) + 1);
            }
            // The record is marked cured later, on collection, so it still reads as uncured at the
            // first end and `Cured` is raised here.
            if (!Record().IsCured()) {
                Cured.Raise(*this);
            }
        }
    }
}

// Turns each reward into one payment, in the same order, consisting of a price and the factor the
// caller hands to `Collect`. It touches no state of the patient.
std::vector<Patient::Payment> Patient::RewardPayments(const std::vector<Price>& rewards,
                                                      std::optional<float> doctorSkill,
                                                      bool moneyBooster, float moneyBoostImpact,
                                                      float chiefDoctorBonus) {
    std::vector<Payment> payments;
    for (const Price& price : rewards) {
        const float v = price.Value();
        // Other currencies pass through unchanged with factor 1, whatever the doctor or booster.
        if (price.Currency() != Currencies::SoftCurrency) {
            payments.push_back({price, 1.0f});
        } else if (doctorSkill && moneyBooster) {
            // Skill is added first and the boost multiplies the sum: a value of 100, skill 0.2 and
            // impact 0.5 give (100 + 20) * 1.5 = 180. The skill is already in the price, so the
            // factor is 1.
            payments.push_back({Price(Currencies::SoftCurrency,
                                      (v + v * *doctorSkill) * (1.0f + moneyBoostImpact), true),
                                1.0f});
        } else if (doctorSkill) {
            // Without a booster the price stays as it is and the skill travels as the factor.
            payments.push_back({price, *doctorSkill});
        } else {
            // Without a doctor the chief doctor's bonus is added: 100 with a bonus of 0.25 becomes
            // 125.
            payments.push_back(
                {Price(Currencies::SoftCurrency, v + v * chiefDoctorBonus, true), 1.0f});
        }
    }
    return payments;
}

void Patient::OnCollectableProcessCollected(ICollectable& collected) {
    PatientData& record = Record();
    if (dynamic_cast<Treatment*>(&collected) != nullptr) {
        const DoctorData* doctor = TreatingDoctor();
        record.SetCured();
        // The booster counts only with a doctor present, matching `RewardPayments`, which boosts
        // only when it has a skill value. Without a doctor none is used up.
        const bool booster =
            doctor != nullptr && Services::MoneyBoosterActive && Services::MoneyBoosterActive();
        const auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();
        std::optional<float> skill;
        if (doctor != nullptr) {
            skill = doctor->GetAttributeValue(Doctors::Attributes::Skill);
        }
        bool boosterUsed = false;
        for (Payment& payment :
             RewardPayments(record.TreatmentRewards(), skill, booster,
                            booster ? constants.Get("MoneyBoostImpact") : 0.0f,
                            doctor == nullptr ? constants.Get("ChiefDoctorBonusReward") : 0.0f)) {
            // One booster covers all soft currency rewards of this treatment: it raises each of
            // them but is used up once, at the first.
            if (booster && !boosterUsed && payment.credit.Currency() == Currencies::SoftCurrency &&
                Services::UseMoneyBooster) {
                Services::UseMoneyBooster();
                boosterUsed = true;
            }
            payment.credit.Collect(payment.factor);
        }
        ProcessEnded.Raise(std::type_index(typeid(Treatment)));
        Fire(HasChanged);
        // Leaving comes after the payments and signals, so listeners are told before the patient
        // sets off.
        Leave();
        return;
    }
    if (dynamic_cast<Observation*>(&collected) != nullptr) {
        // Unlike after a treatment, the patient stays in the room and can be tapped again.
        record.SetObserved();
        SetInteractable(true);
        ProcessEnded.Raise(std::type_index(typeid(Observation)));
        Fire(HasChanged);
    }
}

// --- Leaving ----------------------------------------------------------------------------------

void Patient::OnLeftHospital(NPC& npc) {
    // The signal is raised for any character, so each patient picks out its own.
    if (&npc != this) {
        return;
    }
    SetInteractable(false);
    StateMachine.Perform("leave");
    Fire(LeaveRoom);
}

void Patient::OnLobbyTimerExpired() {
    // Every patient hears the lobby timer; only one still in the lobby and not yet on its way
    // reacts.
    if (IsLeaving() || !IsLobby(CurrentRoom())) {
        return;
    }
    // Marked as leaving before the pause in `InvokeLeave`, so a second call is ignored and a walk
    // ending meanwhile doesn't seat the patient.
    SetLeaving();
    SetPinsActive(false);
    CreateThoughtbubble(static_cast<int>(Bubble::Angry));
    PlaySkeletonAnimation("disappointed", true);
    // Makes the "walk" transition choose "disappointed_walk" for the way out.
    isAngry = true;
    StartRoutine(InvokeLeave());
}

void Patient::Transfer() {
    // Does the same as an expired lobby timer but without the anger, and from whatever room the
    // patient is in.
    if (IsLeaving()) {
        return;
    }
    SetLeaving();
    SetPinsActive(false);
    CreateThoughtbubble(static_cast<int>(Bubble::Idle));
    PlaySkeletonAnimation("walk", true);
    isAngry = false;
    StartRoutine(InvokeLeave());
}

Engine::Routine Patient::InvokeLeave() {
    // The random pause keeps patients sent away together from getting up in the same instant.
    co_await Engine::WaitForSeconds{Engine::Random::Range(0.25f, 1.5f)};
    // The holder is read after the pause; a patient without one by then has nothing to leave.
    auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
    if (holder == nullptr) {
        co_return;
    }
    // Looked up before `Remove`, because the name is built from the patient's place in the holder.
    Path* exit = AnimationContainer::Instance().Get(
        holder->GetPath(*Data()).Identifier() + "_leave", "center");
    if (exit != nullptr) {
        Driver().Play(*exit);
    }
    // `OnAnimationPathEnd` takes the missing holder as the sign that the patient may be destroyed
    // at the end of its walk.
    holder->Remove(*Data());
    SetPinsActive(false);
    Fire(LeaveRoom);
    // With no path to walk no path end would follow, so the object is destroyed here.
    if (exit == nullptr) {
        Engine::Destroy(&GetSceneObject());
    }
}

// --- After a load -----------------------------------------------------------------------------

Engine::Routine Patient::InvokeAfterLoad() {
    // Repeated until all three exist: one frame can leave a patient reading no room.
    while (!HospitalReady() || CurrentRoom() == nullptr || !CurrentRoom()->Data()) {
        co_await Engine::WaitForNextFrame{};
    }
    Room* room = CurrentRoom();
    const auto& kind = *room->Data();
    // Only an uncured patient gets its treatment resumed or made here, and only with a recovered
    // doctor or in a room that is also a special treatment room.
    if (!Record().IsCured() && (kind.IsTreatment() || kind.IsIntensiveCareUnit()) &&
        (kind.Holder().ContainsRecoveredDoctor() || kind.IsSpecialTreatment())) {
        try {
            StartRoutine(InvokeProcess<Treatment>());
        } catch (const std::exception& e) {
            Engine::Log::Error("[Patient.InvokeAfterLoad(" + room->GetSceneObject().Name() +
                               "). Message(" + e.what() + ")]");
        }
    }
    // A saved observation keeps its state: none is made or started after a load.
    while (!TryToListenTo<Treatment>()) {
        co_await Engine::WaitForNextFrame{};
    }
    // Both loops end at once when the record has no process of that type, and a process already
    // listened to is not connected twice.
    while (!TryToListenTo<Observation>()) {
        co_await Engine::WaitForNextFrame{};
    }
    DoubleCheckPosition();
    // Set last, once the listeners are attached and the position is corrected.
    SetInvokedAfterLoad(true);
}

// Brings the character in line with its record: first the right room, then the exact place at the
// end of its path. Errors are logged here and do not reach the walk handler or the load routine
// that called it.
void Patient::DoubleCheckPosition() {
    try {
        auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
        Room* room = CurrentRoom();
        if (holder == nullptr || room == nullptr) {
            return;
        }
        currentPath = &holder->GetPath(*Data());
        // Lobby and observation are exempt, because `FitsToSpecificRoom` can refuse a patient who
        // rightly sits there.
        if (!FitsToSpecificRoom(*room) && !room->Data()->IsObservation() &&
            !room->Data()->IsLobby()) {
            if (HospitalScene::Hospital* tower = ActiveTower()) {
                for (HospitalScene::HospitalRoom* candidate : tower->Rooms()) {
                    if (candidate == nullptr || candidate->Holder() == nullptr) {
                        continue;
                    }
                    // Only the first patient of each holder is compared, and a match in the
                    // present room doesn't count. `Enter` then queues a new walk, so the placing
                    // below is skipped.
                    const auto first = candidate->Holder()->Slots().First<PatientData>();
                    if (first && *first == *Data() && candidate != room) {
                        Enter(candidate, false);
                        return;
                    }
                }
            }
        }
        if (currentPath->Points().empty()) {
            return;
        }
        const Engine::Vector3 end = currentPath->Points().back()->Position();
        const Engine::SceneObject* floor = room->GetSceneObject().Parent();
        // The path gives x and z, while the height comes from the parent object of the room, or
        // from the room's offset when it has no parent.
        const float height =
            floor != nullptr ? floor->GetTransform().Position().y : room->Offset().y;
        const Engine::Vector3 place(end.x, height, end.z);
        // The distance is squared, so 1e-8 stands for 0.0001 units; smaller differences are
        // rounding and do not move the patient.
        if ((Position() - place).SqrMagnitude() > 1e-8f) {
            SetPosition(place);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("[Unable to refresh Patient(" + GetSceneObject().Name() +
                           "). Failed with exception(" + e.what() + ")]");
    }
}

}  // namespace NonPlayerCharacter
