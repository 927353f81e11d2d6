#include "characters/scene/Patient.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCRecords.h"
#include "core/prototypes/Prototypes.h"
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
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/CharacterOverlays.h"

#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

namespace HospitalScene = QueloHospitalMobile::Hospital;
using QueloHospitalMobile::Animation::AnimationContainer;
using Bubble = QueloHospitalMobile::Hospital::UI::NPCThoughtbubble::Types;

const Engine::JoinReset joined([] { Patient::ResetClassState(); });

HospitalScene::Hospital* ActiveTower() {
    auto* controller = HospitalScene::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

/// The room view of a holder, found by the holder's identifier.
HospitalScene::HospitalRoom* RoomOf(const INonPlayerCharacterHolder* holder) {
    HospitalScene::Hospital* tower = ActiveTower();
    return tower != nullptr && holder != nullptr ? tower->FindRoom(holder->Identifier()) : nullptr;
}

bool IsLobby(const HospitalScene::HospitalRoom* room) {
    return room != nullptr && room->Data() && room->Data()->IsLobby();
}

}  // namespace

void Patient::ResetClassState() {
    ProcessEnded.Clear();
    Cured.Clear();
    Observed.Clear();
}

PatientData& Patient::Record() const {
    return static_cast<PatientData&>(*Data());
}

void Patient::OnCreate() {
    NPC::OnCreate();
    SetInteractable(true);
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
    const std::string body = std::string(EnumName(Data()->Age())) + kBodySuffix;
    if (!skeleton || skeleton->GetSceneObject().Name() != body) {
        Engine::SceneObject* object = GetSceneObject().FindChild(body);
        skeleton = Engine::Ref<Engine::SkeletonAnimation>(
            object != nullptr ? object->GetComponent<Engine::SkeletonAnimation>() : nullptr);
    }
    return skeleton.Get();
}

bool Patient::IsFlipped() const {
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
    if (name == "children_ward" && HasData() && Data()->Age() == NPCAge::Child) {
        name = "children_warden";
    }
    if (!animation->HasAnimation(name)) {
        name = name == "SitIdle" ? "sit_idle" : "idle";
    }
    if (animation->HasAnimation(name)) {
        animation->SetAnimation(0, name, loop);
    }
}

void Patient::SetPinsActive(bool active) {
    if (auto* pins = GetPinHandler<HospitalScene::UI::PatientPinHandler>()) {
        pins->SetActive(active);
    }
}

// --- Binding ----------------------------------------------------------------------------------

void Patient::Customize(NPCData& data) {
    auto* record = dynamic_cast<PatientData*>(&data);
    if (record == nullptr) {
        throw std::invalid_argument("Expected PatientData! (data)");
    }
    if (record->Age() == NPCAge::Child && GetSceneObject().ChildCount() >= 2) {
        GetSceneObject().GetChild(0).SetActive(false);
        GetSceneObject().GetChild(1).SetActive(true);
    }
    if (Engine::SkeletonAnimation* animation = Animation()) {
        animation->initialSkinName = record->Skin();
        animation->Initialize(true);
        animation->Initialize(true);
    }
    PlaySkeletonAnimation("idle", true);
    Driver().Started = [this](Path& path) { OnAnimationPathStart(path); };
    Driver().Ended = [this](Path& path) { OnAnimationPathEnd(path); };
    if (auto* pins = GetPinHandler<HospitalScene::UI::PatientPinHandler>()) {
        pins->Setup(record);
    }
}

void Patient::InitializeStateMachine() {
    if (StateMachine.TransitionCount() > 0) {
        return;
    }
    const auto add = [this](std::initializer_list<NPCStates> from, const char* key, NPCStates to) {
        for (const NPCStates state : from) {
            StateMachine.AddTransition(state, key, to, [this, key] { OnTransition(key); });
        }
    };
    using S = NPCStates;
    add({S::Stand, S::Walk, S::Sit}, "stand", S::Stand);
    add({S::Sit, S::Walk, S::Stand}, "sit", S::Sit);
    add({S::Walk, S::Sit, S::Stand}, "walk", S::Walk);
    add({S::Walk, S::Stand, S::Sit, S::Treatment}, "cure", S::Treatment);
    add({S::Walk, S::Stand, S::Sit, S::Treatment}, "leave", S::Leaving);
    StateMachine.Start(S::Stand);
}

void Patient::OnTransition(const std::string& key) {
    if (key == "stand") {
        PlaySkeletonAnimation("idle", true);
    } else if (key == "sit") {
        PlaySkeletonAnimation("sit_idle", true);
        SetFlipped(false);
        auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
        const auto* room = holder != nullptr ? holder->Parent() : nullptr;
        if (room != nullptr && room->IsLobby()) {
            SetFlipped(true);
        } else if (room != nullptr && room->IsWaiting()) {
            const int slot = Data()->Slot();
            if ((room->IsLeft() && slot == 0) || (room->IsRight() && slot != 0)) {
                SetFlipped(true);
            }
        }
    } else if (key == "walk") {
        PlaySkeletonAnimation(isAngry ? "disappointed_walk" : "walk", true);
    } else if (key == "cure") {
        Room* room = CurrentRoom();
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
    if (room != nullptr && room->Holder() != nullptr && room->Holder()->Contains(record) &&
        CurrentRoom() == room) {
        return;
    }
    if (record.Holder() != nullptr && room != nullptr) {
        if (record.Holder() == room->Holder()) {
            return;
        }
        if (room->Holder() == nullptr || !room->Holder()->HasFreeSpot(&record)) {
            throw NPCException(GetSceneObject().Name() + " cannot be attached to the room " +
                               room->GetSceneObject().Name() + " because it has no free slot!");
        }
    }
    Enter(room, true);
}

void Patient::Enter(Room* room, bool fireAssignEnd) {
    NPCData& record = *Data();
    // Leaving.
    Room* left = nullptr;
    Path* leavePath = nullptr;
    if (auto* holder = dynamic_cast<NPCHolderData*>(record.Holder())) {
        left = RoomOf(holder);
        const auto* leftRecord = holder->Parent();
        Path& own = holder->GetPath(record);
        if (leftRecord != nullptr && leftRecord->IsLobby()) {
            leavePath = AnimationContainer::Instance().Get(own.Identifier() + "_leave", "center");
        } else {
            leavePath = own.Reversed().get();
        }
        Fire(LeaveRoom);
        holder->Remove(record);
        Fire(Removed);
    }
    // Entering.
    Path* enterPath = nullptr;
    if (room != nullptr && room->Holder() != nullptr) {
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
    if (left != nullptr && room == nullptr) {
        if (Path* corridor = GeneralAnimations::Corridors::LeaveOf(left->Data()->IsLeft())) {
            d.Play(*corridor);
        }
    } else if (left != nullptr && room != nullptr) {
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
    record.SetArrivalTime(Engine::Clock::UtcNow());
    (void)fireAssignEnd;  // assign mode comes with the room modes
}

bool Patient::FitsToSpecificRoom(Room& room) {
    const auto& record = *room.Data();
    const PatientData& patient = Record();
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
    StateMachine.Perform("walk");
    SetInteractable(false);
    SetHasArrivedRoom(false);
    SetPinsActive(false);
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
    SetHasArrivedRoom(true);
    SetInteractable(true);
    SetPinsActive(true);
    StateMachine.Perform("sit");
    CheckFlip();
    Fire(ArrivedRoom);
    DoubleCheckPosition();
}

void Patient::OnSnappedTo() {
    NPC::OnSnappedTo();
    SetPinsActive(true);
    Room* room = CurrentRoom();
    if (room != nullptr && room->Data() && (room->Data()->IsLobby() || room->Data()->IsWaiting())) {
        StateMachine.Perform("sit");
    }
}

void Patient::OnClick() {
    auto* pins = GetPinHandler<HospitalScene::UI::PatientPinHandler>();
    if (pins != nullptr && pins->IsActive()) {
        pins->PerformClick();
    }
}

void Patient::ListenTo(Process& /*process*/, bool /*listen*/) {
    // A patient's process events come with the treatment loop.
}

// --- Leaving ----------------------------------------------------------------------------------

void Patient::OnLeftHospital(NPC& npc) {
    if (&npc != this) {
        return;
    }
    SetInteractable(false);
    StateMachine.Perform("leave");
    Fire(LeaveRoom);
}

void Patient::OnLobbyTimerExpired() {
    if (IsLeaving() || !IsLobby(CurrentRoom())) {
        return;
    }
    SetLeaving();
    SetPinsActive(false);
    CreateThoughtbubble(static_cast<int>(Bubble::Angry));
    PlaySkeletonAnimation("disappointed", true);
    isAngry = true;
    StartRoutine(InvokeLeave());
}

void Patient::Transfer() {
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
    co_await Engine::WaitForSeconds{Engine::Random::Range(0.25f, 1.5f)};
    auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
    if (holder == nullptr) {
        co_return;
    }
    Path* exit = AnimationContainer::Instance().Get(
        holder->GetPath(*Data()).Identifier() + "_leave", "center");
    if (exit != nullptr) {
        Driver().Play(*exit);
    }
    holder->Remove(*Data());
    SetPinsActive(false);
    Fire(LeaveRoom);
    if (exit == nullptr) {
        Engine::Destroy(&GetSceneObject());
    }
}

// --- After a load -----------------------------------------------------------------------------

Engine::Routine Patient::InvokeAfterLoad() {
    if (!RuntimePrefs::Get<bool>("HospitalInitialized", false)) {
        co_await Engine::WaitForNextFrame{};
    }
    if (CurrentRoom() == nullptr) {
        co_await Engine::WaitForNextFrame{};
    }
    if (CurrentRoom() != nullptr && !CurrentRoom()->Data()) {
        co_await Engine::WaitForNextFrame{};
    }
    DoubleCheckPosition();
    SetInvokedAfterLoad(true);
}

void Patient::DoubleCheckPosition() {
    try {
        auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
        Room* room = CurrentRoom();
        if (holder == nullptr || room == nullptr) {
            return;
        }
        currentPath = &holder->GetPath(*Data());
        if (!FitsToSpecificRoom(*room) && !room->Data()->IsObservation() &&
            !room->Data()->IsLobby()) {
            if (HospitalScene::Hospital* tower = ActiveTower()) {
                for (HospitalScene::HospitalRoom* candidate : tower->Rooms()) {
                    if (candidate == nullptr || candidate->Holder() == nullptr) {
                        continue;
                    }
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
        const float height =
            floor != nullptr ? floor->GetTransform().Position().y : room->Offset().y;
        const Engine::Vector3 place(end.x, height, end.z);
        if ((Position() - place).SqrMagnitude() > 1e-8f) {
            SetPosition(place);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("[Unable to refresh Patient(" + GetSceneObject().Name() +
                           "). Failed with exception(" + e.what() + ")]");
    }
}

}  // namespace NonPlayerCharacter
