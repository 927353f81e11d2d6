#include "characters/Doctor.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Room.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "foundation/RuntimePrefs.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/CharacterOverlays.h"

#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

namespace HospitalScene = QueloHospitalMobile::Hospital;
using QueloHospitalMobile::Animation::AnimationContainer;
using Bubble = QueloHospitalMobile::Hospital::UI::NPCThoughtbubble::Types;

HospitalScene::Hospital* ActiveTower() {
    auto* controller = HospitalScene::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

/// Idle walks started from within the end of another in one frame (paths without time).
constexpr int kMaxIdleDepth = 4;
int idleDepth = 0;

std::vector<NPC::Path*>& IdlePathCache() {
    static std::vector<NPC::Path*> paths;
    return paths;
}

/// The idle walks of the walking paths, looked up once (every idle doctor asks each walk).
const std::vector<NPC::Path*>& IdlePaths() {
    auto& paths = IdlePathCache();
    if (paths.empty()) {
        paths = AnimationContainer::Instance().GetIdlePaths();
    }
    return paths;
}

const Engine::JoinReset joined([] { IdlePathCache().clear(); });

}  // namespace

DoctorData& Doctor::Record() const {
    return static_cast<DoctorData&>(*Data());
}

void Doctor::OnCreate() {
    NPC::OnCreate();
    if (Engine::SkeletonAnimation* animation = Animation()) {
        animation->Initialize(true);
    }
    SetInteractable(true);
}

void Doctor::OnDestroy() {
    NPC::OnDestroy();
    StateMachine.ClearAllEvents();
}

Engine::SkeletonAnimation* Doctor::Animation() {
    if (!skeleton) {
        skeleton = Engine::Ref<Engine::SkeletonAnimation>(
            GetSceneObject().GetComponentInChildren<Engine::SkeletonAnimation>(true));
    }
    return skeleton.Get();
}

bool Doctor::IsFlipped() const {
    return skeleton && skeleton->FlipX();
}

void Doctor::SetFlipped(bool value) {
    if (auto* animation = Animation()) {
        animation->SetFlipX(value);
    }
}

bool Doctor::IsWaiting() const {
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr || !HasData()) {
        return false;
    }
    const auto& queue = tower->Data()->Waitingqueue();
    if (!queue) {
        return false;
    }
    for (const auto& record : queue->All()) {
        if (record && *record == *Data()) {
            return true;
        }
    }
    return false;
}

void Doctor::PlaySkeletonAnimation(const std::string& name, bool loop) {
    Engine::SkeletonAnimation* animation = Animation();
    if (animation == nullptr || animation->Data() == nullptr) {
        return;
    }
    std::string played = name;
    if (!animation->HasAnimation(played)) {
        played = played == "SitIdle" ? "sit_idle" : "idle";
    }
    if (animation->HasAnimation(played)) {
        animation->SetAnimation(0, played, loop);
    }
}

void Doctor::SetPinsActive(bool active) {
    if (auto* pins = GetPinHandler<HospitalScene::UI::DoctorPinHandler>()) {
        pins->SetActive(active);
    }
}

void Doctor::ForcePin(HospitalScene::UI::PinTypes type) {
    if (auto* pins = GetPinHandler<HospitalScene::UI::DoctorPinHandler>()) {
        pins->SpawnPin(type);
    }
}

// --- Binding ----------------------------------------------------------------------------------

void Doctor::Customize(NPCData& data) {
    auto* record = dynamic_cast<DoctorData*>(&data);
    if (record == nullptr) {
        throw std::invalid_argument("Expects DoctorData (data)");
    }
    if (Engine::SkeletonAnimation* animation = Animation()) {
        animation->initialSkinName = record->Skin();
        animation->Initialize(true);
    }
    if (auto* pins = GetPinHandler<HospitalScene::UI::DoctorPinHandler>()) {
        pins->Setup(this);
    }
    Driver().Started = [this](Path& path) { OnAnimationPathStarted(path); };
    Driver().Ended = [this](Path& path) { OnAnimationPathEnd(path); };
    GetSceneObject().SetName("Doctor(" + record->Skin() + ")");
}

void Doctor::InitializeStateMachine() {
    StateMachine = {};
    using S = NPCStates;
    const auto add = [this](std::initializer_list<S> from, const char* key, S to,
                            const char* animation) {
        for (const S state : from) {
            if (animation == nullptr) {
                StateMachine.AddTransition(state, key, to);
            } else {
                StateMachine.AddTransition(state, key, to, [this, animation] {
                    if (std::string(animation) == "cure") {
                        Room* room = CurrentRoom();
                        const auto entry =
                            room != nullptr && room->Data()
                                ? QueloHospitalMobile::Prototype::Prototypes::Instance()
                                      .Get<QueloHospitalMobile::Prototype::Room>(
                                          room->Data()->RoomId())
                                : nullptr;
                        PlaySkeletonAnimation(entry ? entry->DoctorAnimation() : "idle", true);
                    } else {
                        PlaySkeletonAnimation(animation, true);
                    }
                });
            }
        }
    };
    add({S::Walk, S::Stand, S::Sit, S::Treatment, S::Training}, "walk", S::Walk, "walk");
    add({S::Stand, S::Walk, S::Sit, S::Treatment, S::Training}, "stand", S::Stand, "idle");
    add({S::Sit, S::Walk, S::Stand}, "sit", S::Sit, "sit");
    add({S::Walk, S::Stand, S::Sit}, "cure", S::Treatment, "cure");
    add({S::Walk, S::Stand}, "training", S::Training, nullptr);
    StateMachine.Start(S::Stand);
}

// --- Rooms ------------------------------------------------------------------------------------

bool Doctor::FitsToSpecificRoom(Room& room) {
    const auto& record = *room.Data();
    if (record.IsObservation() || record.IsSpecialTreatment() || !record.IsTreatment()) {
        return false;
    }
    return !record.Holder().Slots().Contains<DoctorData>();
}

void Doctor::AttachToRoom(Room* room) {
    NPCData& record = *Data();
    if (room != nullptr && room->Holder() != nullptr && room->Holder()->Contains(record)) {
        return;
    }
    if (record.Holder() != nullptr && room != nullptr) {
        if (record.Holder() == room->Holder()) {
            return;
        }
        const auto& target = *room->Data();
        if (!room->Holder()->HasFreeSpot(&record) && !target.IsLobby() && !target.IsRoof() &&
            !target.IsBreak()) {
            throw NPCException(GetSceneObject().Name() + " cannot be attached to the room " +
                               room->GetSceneObject().Name() + " because it has no free slot!");
        }
    }
    // Leaving.
    Room* left = nullptr;
    Path* leavePath = nullptr;
    if (auto* holder = dynamic_cast<NPCHolderData*>(record.Holder())) {
        left = CurrentRoom();
        const auto* leftRecord = holder->Parent();
        if (leftRecord != nullptr && leftRecord->IsLobby()) {
            leavePath = GeneralAnimations::Lobby::Leave();
        } else if (leftRecord != nullptr && (leftRecord->IsTreatment() || leftRecord->IsBreak())) {
            leavePath = IsWaiting() || !holder->Contains(record)
                            ? GeneralAnimations::Lobby::Leave()
                            : holder->GetPath(record).Reversed().get();
            if (left != nullptr) {
                SetFollowOffset(left->Offset());
            }
            Fire(LeaveRoom);
        }
        holder->Remove(record);
        Fire(Removed);
        if (idles) {
            SetHasArrivedRoom(false);
        }
    }
    if (room == nullptr) {
        throw NPCException(std::string("unhandled case! leave == ") +
                           (left != nullptr ? left->GetSceneObject().Name() : "null") +
                           ", enter == null");
    }
    // Entering.
    currentRoom = Engine::Ref<Room>(room);
    room->Holder()->Add(Data());
    const auto& target = *room->Data();
    Path* enterPath = nullptr;
    bool toQueue = false;
    if (target.IsTreatment()) {
        enterPath = &room->Holder()->GetPath(record);
    } else if (target.IsBreak()) {
        if (room->Holder()->HasFreeSpot(&record)) {
            enterPath = &room->Holder()->GetPath(record);
        } else {
            toQueue = true;
        }
    }
    idles = false;
    if (!target.IsLobby()) {
        CreateThoughtbubble(static_cast<int>(target.IsRoof() ? Bubble::Training : Bubble::Room));
    }
    Fire(Attached);
    if (target.IsLobby()) {
        if (left != nullptr && left->Data() && !left->Data()->IsRoof()) {
            if (leavePath != nullptr) {
                Driver().Play(*leavePath);
            }
            if (Path* corridor = GeneralAnimations::Corridors::LeaveOf(left->Data()->IsLeft())) {
                Driver().Play(*corridor);
            }
        }
        Idle();
    } else if (toQueue) {
        AttachToWaitingQueue();
    } else {
        QueueRoute(left, leavePath, room, enterPath);
    }
    record.SetArrivalTime(Engine::Clock::UtcNow());
    Fire(HasChanged);
}

void Doctor::QueueRoute(const Room* leave, Path* leavePath, Room* enter, Path* enterPath) {
    AnimationPathDriver& d = Driver();
    const auto& to = *enter->Data();
    const bool enterHasFloor = to.IsBreak() || to.IsTreatment();
    if (leave == nullptr || !leave->Data()) {
        if (!to.IsLobby()) {
            if (Path* corridor = GeneralAnimations::Corridors::EnterOf(to.IsLeft())) {
                d.Play(*corridor);
            }
        }
    } else {
        const auto& from = *leave->Data();
        const bool leaveHasFloor = from.IsBreak() || from.IsTreatment();
        if (from.IsLobby() && !currentCorridor && leavePath != nullptr) {
            d.Play(*leavePath);
        }
        if (leaveHasFloor && leavePath != nullptr) {
            d.Play(*leavePath);
        }
        auto* mutableLeave = const_cast<Room*>(leave);
        const HospitalScene::HospitalLevel* p = leaveHasFloor ? mutableLeave->Level() : nullptr;
        const HospitalScene::HospitalLevel* q = enterHasFloor ? enter->Level() : nullptr;
        if (p != nullptr && q != nullptr) {
            if (p != q) {
                if (Path* out = GeneralAnimations::Corridors::LeaveOf(from.IsLeft())) {
                    d.Play(*out);
                }
                if (Path* in = GeneralAnimations::Corridors::EnterOf(to.IsLeft())) {
                    d.Play(*in);
                }
            }
        } else {
            if (leaveHasFloor) {
                if (Path* out = GeneralAnimations::Corridors::LeaveOf(from.IsLeft())) {
                    d.Play(*out);
                }
            }
            if (enterHasFloor) {
                if (Path* in = GeneralAnimations::Corridors::EnterOf(to.IsLeft())) {
                    d.Play(*in);
                }
            }
        }
    }
    if (!to.IsRoof() && enterPath != nullptr) {
        d.Play(*enterPath);
    }
}

void Doctor::AttachToWaitingQueue() {
    waitingQueue = true;
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr || !tower->Data()->Waitingqueue()) {
        return;
    }
    const auto point = tower->Data()->Waitingqueue()->GetDestinationPoint(*Data());
    if (point) {
        SnapTo(point.get());
    }
}

// --- Idling and walking -----------------------------------------------------------------------

void Doctor::Idle() {
    const auto& paths = IdlePaths();
    if (paths.empty() || idleDepth >= kMaxIdleDepth) {
        return;
    }
    Path* path =
        paths[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(paths.size())))];
    CreateThoughtbubble(static_cast<int>(Bubble::Idle));
    HospitalScene::Hospital* tower = ActiveTower();
    currentCorridor = Engine::Ref<HospitalScene::HospitalLevel>(
        tower != nullptr ? tower->FindCorridor(currentCorridor.Get()) : nullptr);
    ++idleDepth;
    if (!currentCorridor) {
        if (Path* enter = GeneralAnimations::Lobby::Enter()) {
            Driver().Play(*enter);
        }
        --idleDepth;
        return;
    }
    Driver().Play(*path);
    if (path->Points().size() >= 2) {
        const float dx = path->Points().back()->Position().x - path->Points().front()->Position().x;
        if (dx < 0.0f && !IsFlipped()) {
            SetFlipped(true);
        } else if (dx > 0.0f && IsFlipped()) {
            SetFlipped(false);
        }
    }
    StateMachine.Perform("walk");
    SetHasArrivedRoom(false);
    idles = true;
    --idleDepth;
}

void Doctor::OnAnimationPathStarted(Path& path) {
    StateMachine.Perform("walk");
    isWalking = true;
    SetPinsActive(false);
    Room* room = CurrentRoom();
    if (room != nullptr && path.IsEnterPath() && (path.IsCorridorPath() || path.IsLobbyPath()) &&
        !path.IsIdle()) {
        SetFollowOffset(room->Offset());
    } else if (path.IsIdle() && currentCorridor) {
        SetFollowOffset(Engine::Vector3(0.0f, currentCorridor->GetTransform().Position().y, 0.0f));
    } else if (path.IsWaitingQueue() && room != nullptr) {
        SetFollowOffset(room->Offset());
    }
    Fire(PathStarted);
}

void Doctor::OnAnimationPathEnd(Path& /*path*/) {
    SetPinsActive(true);
    isWalking = false;
    Room* room = CurrentRoom();
    if (room != nullptr && room->Data() && !room->Data()->IsLobby()) {
        Fire(ArrivedRoom);
        if (!room->Data()->IsRoof()) {
            DoubleCheckPosition();
        }
    }
    CheckPerformance();
    CheckFlip();
}

void Doctor::OnSnappedTo() {
    NPC::OnSnappedTo();
    SetPinsActive(true);
    if (CurrentRoom() != nullptr) {
        CheckPerformance();
    }
}

void Doctor::CheckPerformance() {
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data()) {
        return;
    }
    const auto& record = *room->Data();
    if (record.IsRoof()) {
        if (auto* roof = dynamic_cast<HospitalScene::HospitalRoof*>(room)) {
            SnapTo(roof->GetRandomPoint());
        }
    } else if (record.IsLobby()) {
        Idle();
    } else if (record.IsPsychotherapy()) {
        StateMachine.Perform("sit");
    } else if (record.IsTreatment()) {
        StateMachine.Perform("stand");
    }
}

void Doctor::ListenTo(Process& /*process*/, bool /*listen*/) {
    // A doctor's process events come with the treatment loop.
}

// --- After a load -----------------------------------------------------------------------------

Engine::Routine Doctor::InvokeAfterLoad() {
    if (!RuntimePrefs::Get<bool>("HospitalInitialized", false)) {
        co_await Engine::WaitForNextFrame{};
    }
    if (CurrentRoom() == nullptr) {
        co_await Engine::WaitForNextFrame{};
    }
    if (CurrentRoom() != nullptr && !CurrentRoom()->Data()) {
        co_await Engine::WaitForNextFrame{};
    }
    SetInvokedAfterLoad(true);
    DoubleCheckPosition();
}

void Doctor::DoubleCheckPosition() {
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data() || room->Data()->IsRoof() || room->Data()->IsBreak() ||
        room->Data()->IsLobby()) {
        return;
    }
    auto* holder = dynamic_cast<NPCHolderData*>(Data()->Holder());
    if (holder == nullptr) {
        return;
    }
    currentPath = &holder->GetPath(*Data());
    if (currentPath->Points().empty()) {
        return;
    }
    const Engine::Vector3 end = currentPath->Points().back()->Position();
    const Engine::Vector3 place(end.x, room->GetTransform().Position().y, end.z);
    if ((Position() - place).SqrMagnitude() > 1e-8f) {
        SetPosition(place);
    }
}

std::string Doctor::ToString() const {
    if (!HasData() || dynamic_cast<const DoctorData*>(Data().get()) == nullptr) {
        return "[Doctor.ERROR] Unreadable DoctorData found for " + GetSceneObject().Name();
    }
    const DoctorData& record = Record();
    const Room* room = currentRoom.Get();
    return "Doctor(Name = " + record.Name() +
           ", CurrentRoom = " + (room != nullptr ? room->GetSceneObject().Name() : "null") +
           ", Level = " + std::to_string(record.Level()) +
           ", CurrentStamina = " + std::to_string(record.CurrentStamina()) + ")";
}

}  // namespace NonPlayerCharacter
