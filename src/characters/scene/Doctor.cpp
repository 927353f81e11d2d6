/*
 * Runs a doctor in the scene: walking between rooms, queueing for a break, resting, training and
 * posing for treatments. AttachToRoom is the hub; it moves the data record from one holder to the
 * next and queues the walk on the path driver. The driver's Started and Ended callbacks, set in
 * Customize, then choose offset, pose and follow-up action by the current room. Breaks and
 * trainings run as InvokeProcess coroutines, which wait for the arrival, attach the listeners and
 * only then start the process. Collecting a finished break or training sends the doctor back to
 * the lobby, where he idles.
 */
#include "characters/Doctor.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/game/Game.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationState.h"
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
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/PinHandler.h"
#include "world_view/ThoughtbubbleTypes.h"
#include "world_view/TimerPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

namespace HospitalScene = QueloHospitalMobile::Hospital;
using QueloHospitalMobile::Animation::AnimationContainer;
using Bubble = QueloHospitalMobile::Hospital::UI::ThoughtbubbleTypes;

// Null both without a controller and without an active hospital, so callers test one pointer for
// both cases.
HospitalScene::Hospital* ActiveTower() {
    auto* controller = HospitalScene::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

/// Idle walks started from within the end of another in one frame (paths without time).
constexpr int kMaxIdleDepth = 4;
// Shared by all doctors. Idle plays a path; if that path ends at once, OnAnimationPathEnd calls
// CheckPerformance, which in the lobby calls Idle again. The counter cuts this recursion off
// before it can exhaust the stack.
int idleDepth = 0;

// A function-local static, built on first use, so it exists whenever the reset callback or
// IdlePaths asks for it. The pointers do not own their paths.
std::vector<NPC::Path*>& IdlePathCache() {
    static std::vector<NPC::Path*> paths;
    return paths;
}

/// The idle walks of the walking paths, looked up once (every idle doctor asks each walk).
const std::vector<NPC::Path*>& IdlePaths() {
    auto& paths = IdlePathCache();
    // An empty result is not remembered as an answer: as long as no idle paths are known, the
    // container is asked again.
    if (paths.empty()) {
        paths = AnimationContainer::Instance().GetIdlePaths();
    }
    return paths;
}

// Drops the cached pointers on a reset, so the next idle walk looks the paths up afresh instead of
// using those of the previous game.
const Engine::JoinReset joined([] { IdlePathCache().clear(); });

}  // namespace

// The cast is unchecked. It relies on Customize, which refuses a record that is not DoctorData,
// and on HasData being true; calling it without data dereferences null.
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
    // The lookup in the children is repeated until it finds a skeleton and is then kept in the
    // reference.
    if (!skeleton) {
        skeleton = Engine::Ref<Engine::SkeletonAnimation>(
            GetSceneObject().GetComponentInChildren<Engine::SkeletonAnimation>(true));
    }
    return skeleton.Get();
}

bool Doctor::IsFlipped() const {
    // Being const, this reads only the kept reference and does not search: until Animation() has
    // found the skeleton the answer is false.
    return skeleton && skeleton->FlipX();
}

void Doctor::SetFlipped(bool value) {
    if (auto* animation = Animation()) {
        animation->SetFlipX(value);
    }
}

// Answers from the hospital's queue itself and not from the waitingQueue flag. Records are
// compared by equality, and a missing hospital, queue or own record counts as not waiting.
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
        // A missing animation falls back by name: "SitIdle" becomes "sit_idle", anything else
        // "idle", so a skeleton without "sit" shows "idle". If the fallback is missing too, the
        // running animation stays and no sound is played.
        played = played == "SitIdle" ? "sit_idle" : "idle";
    }
    if (animation->HasAnimation(played)) {
        animation->SetAnimation(0, played, loop);
        if (SoundManager* sounds = SoundManager::TryInstance()) {
            // The sound follows the animation really shown, which after a fallback differs from
            // the one asked for.
            sounds->InvokeNPCSound(*this, played);
        }
    }
}

void Doctor::SetPinsActive(bool active) {
    if (auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>()) {
        pins->SetActive(active);
    }
}

void Doctor::ForcePin(HospitalScene::UI::PinTypes type) {
    if (auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>()) {
        pins->SpawnPin(type);
    }
}

// --- Binding ----------------------------------------------------------------------------------

void Doctor::Customize(NPCData& data) {
    // This check is what allows Record() to cast without one; it comes first, so a wrong record
    // leaves the doctor unchanged.
    auto* record = dynamic_cast<DoctorData*>(&data);
    if (record == nullptr) {
        throw std::invalid_argument("Expects DoctorData (data)");
    }
    if (Engine::SkeletonAnimation* animation = Animation()) {
        // The skin name has to be set before Initialize, which builds the skeleton with it.
        // Comparing the names afterwards reveals a skin the skeleton does not have.
        animation->initialSkinName = record->Skin();
        animation->Initialize(true);
        if (animation->SkinName() != record->Skin()) {
            Engine::Log::Warning("[Doctor: " + std::string(record->FullTypeName()) + "(" +
                                 std::to_string(record->Identifier()) + ") wears \"" +
                                 record->Skin() + "\", which its skeleton lacks; it shows \"" +
                                 animation->SkinName() + "\"]");
        }
    }
    if (auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>()) {
        pins->Bind(*this);
    }
    // Dropping the old connections first allows a doctor to be bound again: otherwise one event
    // would be handled twice, or handled for the previous record.
    restConnections.clear();
    restConnections.push_back(
        record->RecoveryInvoked.Add([this](DoctorData& r) { OnRecoveryInvoked(r); }));
    // Unlike RecoveryInvoked above, this event belongs to the class and reaches every bound
    // doctor, which is why the handler compares the record.
    restConnections.push_back(
        DoctorData::TrainingInvoked.Add([this](DoctorData& r) { OnTrainingInvoked(r); }));
    if (HospitalScene::Hospital* tower = ActiveTower();
        tower != nullptr && tower->Data() != nullptr && tower->Data()->Waitingqueue()) {
        // A removal from the queue is told to every doctor bound while the queue exists: the
        // removed one goes into the break room, the waiting ones move up. A doctor bound before
        // there is a hospital or queue is not connected to it.
        restConnections.push_back(tower->Data()->Waitingqueue()->Removed.Add(
            [this](NPCData& queued) { OnBreakRoomCanBeEntered(queued); }));
    }
    if (Engine::SkeletonAnimation* animation = Animation()) {
        // Connected after Initialize(true), so the handler sits on the animation state which that
        // call left behind.
        restConnections.push_back(animation->AnimationState().EventFired.Add(
            [this](const Engine::SkeletonTrackEntry& entry, const Engine::SkeletonEvent& e) {
                OnAnimationEvent(entry, e);
            }));
    }
    // Single callbacks, not events: binding again replaces them. Without them a walk would neither
    // change the pose nor report an arrival.
    Driver().Started = [this](Path& path) { OnAnimationPathStarted(path); };
    Driver().Ended = [this](Path& path) { OnAnimationPathEnd(path); };
    GetSceneObject().SetName("Doctor(" + record->Skin() + ")");
}

void Doctor::InitializeStateMachine() {
    StateMachine = {};
    using S = NPCStates;
    // Registers one transition per start state, all with the same key, target and animation. The
    // callback keeps the bare character pointer, so the animation has to be a string literal or
    // something else that lives as long as the state machine.
    const auto add = [this](std::initializer_list<S> from, const char* key, S to,
                            const char* animation) {
        for (const S state : from) {
            if (animation == nullptr) {
                StateMachine.AddTransition(state, key, to);
            } else {
                StateMachine.AddTransition(state, key, to, [this, animation] {
                    // "cure" is no animation name but a marker: the animation is looked up when
                    // the transition happens, because it depends on the room the doctor is in at
                    // that moment. Without a room or prototype it is "idle".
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
    // Walk to Walk is listed as well, since "walk" is performed at the start of each path and a
    // route has several of them.
    add({S::Walk, S::Stand, S::Sit, S::Treatment, S::Training}, "walk", S::Walk, "walk");
    add({S::Stand, S::Walk, S::Sit, S::Treatment, S::Training}, "stand", S::Stand, "idle");
    add({S::Sit, S::Walk, S::Stand}, "sit", S::Sit, "sit");
    add({S::Walk, S::Stand, S::Sit}, "cure", S::Treatment, "cure");
    // No animation here: during a training PlayGolf picks the strokes itself. Training can be
    // entered from walking or standing, but not from sitting.
    add({S::Walk, S::Stand}, "training", S::Training, nullptr);
    StateMachine.Start(S::Stand);
}

// --- Rooms ------------------------------------------------------------------------------------

bool Doctor::FitsToSpecificRoom(Room& room) {
    // Observation and special treatment are refused before the treatment flag counts, so a room
    // that reports both kinds is still no place for a doctor. A treatment room takes a single
    // doctor. The room must have data.
    const auto& record = *room.Data();
    if (record.IsObservation() || record.IsSpecialTreatment() || !record.IsTreatment()) {
        return false;
    }
    return !record.Holder().Slots().Contains<DoctorData>();
}

// Moves the doctor to another room in two halves: first the old holder gives the record up and the
// way out is chosen, then the new holder takes it and the walk is queued. A room that already
// holds the record ends the call without events or walks.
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
        // Thrown before anything has changed, so a refused doctor keeps his old room and slot.
        // Lobby and roof are exempt from the limit, and a full break room leads to the waiting
        // queue further down.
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
            // Chosen before the holder removes the record, because the path belongs to the place
            // the doctor is about to lose. A doctor who is queued, or whom the holder does not
            // list, has no place to walk back from and uses the lobby's way out.
            leavePath = IsWaiting() || !holder->Contains(record)
                            ? GeneralAnimations::Lobby::Leave()
                            : holder->GetPath(record).Reversed().get();
            if (left != nullptr) {
                // Path points are relative to the follow offset, so the way out has to be walked
                // with the offset of the room being left, not that of the target.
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
    // Entering. A full break room takes no record: a queued doctor belongs to the queue alone.
    currentRoom = Engine::Ref<Room>(room);
    const auto& target = *room->Data();
    const bool toQueue = target.IsBreak() && !room->Holder()->HasFreeSpot(&record);
    if (!toQueue) {
        room->Holder()->Add(Data());
    }
    Path* enterPath = nullptr;
    if (target.IsTreatment() || (target.IsBreak() && !toQueue)) {
        // Asked only after Add, which gives the record its place in the room. Lobby, roof and
        // queue have no such place and keep a null path.
        enterPath = &room->Holder()->GetPath(record);
    }
    idles = false;
    if (!target.IsLobby()) {
        CreateThoughtbubble(static_cast<int>(target.IsRoof() ? Bubble::Training : Bubble::Room));
    }
    Fire(Attached);
    if (target.IsLobby()) {
        // From the roof there is no way out to walk, so the doctor goes straight over to idling.
        // From other rooms the walks are queued in order: out of the room, out through the
        // corridor, then the idle walk.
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
        AttachToWaitingQueue(left, leavePath);
    } else {
        QueueRoute(left, leavePath, room, enterPath);
        if (target.IsRoof() && !Driver().IsRunning()) {
            // Nothing to walk (an idle doctor between walks): placed at once, or its training
            // would never start.
            if (auto* roof = dynamic_cast<HospitalScene::HospitalRoof*>(room)) {
                SnapTo(roof->GetRandomPoint());
            }
            Fire(ArrivedRoom);
        }
    }
    // Stamped when the doctor is assigned, not when the walk ends.
    record.SetArrivalTime(Engine::Clock::UtcNow());
    Fire(HasChanged);
}

// Queues the walk piece by piece, and the order of the Play calls is the order of walking. From a
// treatment room on one level to one on another it is: place to door, corridor out, corridor in,
// door to place. On the same level both corridor pieces drop out. For the roof it ends after the
// corridor out, as the doctor is placed there without a path.
void Doctor::QueueRoute(const Room* leave, Path* leavePath, Room* enter, Path* enterPath) {
    AnimationPathDriver& d = Driver();
    const auto& to = *enter->Data();
    const bool enterHasFloor = to.IsBreak() || to.IsTreatment();
    // With no known starting room only the corridor into the target is walked, and for the lobby
    // not even that.
    if (leave == nullptr || !leave->Data()) {
        if (!to.IsLobby()) {
            if (Path* corridor = GeneralAnimations::Corridors::EnterOf(to.IsLeft())) {
                d.Play(*corridor);
            }
        }
    } else {
        const auto& from = *leave->Data();
        const bool leaveHasFloor = from.IsBreak() || from.IsTreatment();
        // The lobby's way out is walked only by a doctor without a corridor. One strolling along a
        // corridor has already left the lobby, and would otherwise jump back there.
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
            // Levels are compared by pointer: the same object means the same corridor, with no
            // need to leave and re-enter it.
            if (p != q) {
                if (Path* out = GeneralAnimations::Corridors::LeaveOf(from.IsLeft())) {
                    d.Play(*out);
                }
                if (Path* in = GeneralAnimations::Corridors::EnterOf(to.IsLeft())) {
                    d.Play(*in);
                }
            }
        } else {
            // At least one side has no level here, so each side with a floor adds its own
            // corridor: treatment room to roof gives only the way out, lobby to treatment room
            // only the way in.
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

namespace {

using Point = QueloHospitalMobile::Animation::AnimationPoint;
using PointPtr = QueloHospitalMobile::Animation::PointPtr;

// Leaves out y, so a difference in height does not lengthen a walk.
float SquaredGroundDistance(Engine::Vector3 a, Engine::Vector3 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

/// A queue walk's time: the share of the squared distance; half a second when there is none to
/// share.
float QueueTime(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 reference) {
    // The shares are of squared distances, so time does not grow in step with the way: with the
    // reference 10 units off and the target 5, the result is 25 / 100 = 0.25, not 0.5. Testing for
    // more than 0 also prevents a division by zero.
    const float whole = SquaredGroundDistance(from, reference);
    return whole > 0.0f ? SquaredGroundDistance(from, to) / whole : 0.5f;
}

}  // namespace

// Gives a path made on the spot an owner, because the driver is handed a plain reference. That
// reference survives the vector growing, since the path lives behind a shared pointer, but once
// eight further paths have been made this one is let go.
NPC::Path& Doctor::Keep(std::shared_ptr<Path> path) {
    // Walks queue at most a few of these at once; older ones are done.
    constexpr std::size_t kKept = 8;
    if (madePaths.size() >= kKept) {
        madePaths.erase(madePaths.begin());
    }
    madePaths.push_back(std::move(path));
    return *madePaths.back();
}

// Queues the doctor for a break. The record leaves its holder first, so it is not counted in a
// room and in the queue at once.
void Doctor::AttachToWaitingQueue(const Room* leave, Path* leavePath) {
    NPCData& record = *Data();
    if (auto* holder = dynamic_cast<NPCHolderData*>(record.Holder())) {
        holder->Remove(record);
    }
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr || !tower->Data()->Waitingqueue()) {
        return;
    }
    auto& queue = *tower->Data()->Waitingqueue();
    Room* breakRoom = tower->BreakRoom();
    waitingQueue = true;
    // A doctor who is already in the queue is not added a second time: he is put straight on his
    // queue point, with no walk and no new place.
    if (IsWaiting()) {
        if (breakRoom != nullptr) {
            currentRoom = Engine::Ref<Room>(breakRoom);
            SetFollowOffset(breakRoom->Offset());
        }
        if (const auto point = queue.GetDestinationPoint(record)) {
            SnapTo(point.get());
        }
        SetFlipped(false);
        return;
    }
    // The record has to be in the queue before its index can be asked for below.
    queue.Add(Data());
    if (breakRoom == nullptr) {
        return;
    }
    Path* line = breakRoom->Data()->IsLeft() ? GeneralAnimations::WaitingQueue::Left()
                                             : GeneralAnimations::WaitingQueue::Right();
    const int index = queue.GetTransitionIndex(record);
    // The line has a limited number of points; with 5 of them the indices 0 to 4 can be walked to.
    // A doctor further back is queued all the same, but gets no walk.
    if (line != nullptr && index >= 0 && index < static_cast<int>(line->Points().size())) {
        if (leavePath != nullptr) {
            Driver().Play(*leavePath);
        }
        auto* leaving = const_cast<Room*>(leave);
        if (leaving != nullptr && leavePath != nullptr && !leavePath->Points().empty() &&
            leaving->Level() == breakRoom->Level()) {
            // Straight from the room's door to its queue point.
            const Engine::Vector3 from = leavePath->Points().back()->Position();
            const Engine::Vector3 to = line->Points()[static_cast<std::size_t>(index)]->Position();
            auto path = std::make_shared<Path>(
                std::vector<PointPtr>{std::make_shared<Point>("exit", from.x, from.y, from.z),
                                      line->Points()[static_cast<std::size_t>(index)]},
                std::vector<float>{QueueTime(from, to, line->Points().front()->Position())});
            Driver().Play(Keep(std::move(path)));
        } else {
            if (leaving != nullptr && leaving->Data()) {
                if (Path* out = GeneralAnimations::Corridors::LeaveOf(leaving->Data()->IsLeft())) {
                    Driver().Play(*out);
                }
            }
            // Coming from another level, the doctor joins the line at its first point and follows
            // it up to his own index.
            Driver().Play(*line, 0, index);
        }
    }
    // The break room becomes the current room although its holder does not list the doctor. Code
    // that looks at the current room therefore has to ask IsWaiting to tell queueing from resting.
    currentRoom = Engine::Ref<Room>(breakRoom);
    SetFlipped(false);
}

void Doctor::EnterBreakRoom() {
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr) {
        return;
    }
    NPCData& record = *Data();
    Room* room = nullptr;
    const auto rooms = tower->AllBreakRooms();
    for (Room* candidate : rooms) {
        // The first break room with a free place wins, in the order the hospital lists them.
        if (candidate->Holder() != nullptr && candidate->Holder()->HasFreeSpot(&record)) {
            room = candidate;
            break;
        }
    }
    if (room == nullptr) {
        // A released doctor finding no place is queued again: it does not stand forever.
        if (!IsWaiting()) {
            AttachToWaitingQueue();
        }
        return;
    }
    auto& queue = *tower->Data()->Waitingqueue();
    // The place has to be taken before GetPath can name the way to it.
    room->Holder()->Add(Data());
    currentRoom = Engine::Ref<Room>(room);
    Path* line = room->Data()->IsLeft() ? GeneralAnimations::WaitingQueue::Left()
                                        : GeneralAnimations::WaitingQueue::Right();
    Path& place = room->Holder()->GetPath(record);
    // Read before the record is taken out of the queue below. When it is no longer queued, -1
    // makes the walk start from where the doctor stands.
    const int index = IsWaiting() ? queue.GetTransitionIndex(record) : -1;
    PointPtr start;
    if (line != nullptr && index >= 0 && index < static_cast<int>(line->Points().size())) {
        start = line->Points()[static_cast<std::size_t>(index)];
    } else {
        // Subtracting the follow offset turns the scene position into path coordinates; without it
        // the offset would be added twice while walking.
        const Engine::Vector3 at = Position() - FollowOffset();
        start = std::make_shared<Point>("currentPoint", at.x, at.y, at.z);
    }
    if (!place.Points().empty()) {
        const Engine::Vector3 reference = line != nullptr && !line->Points().empty()
                                              ? line->Points().front()->Position()
                                              : start->Position();
        const Engine::Vector3 door = place.Points().front()->Position();
        const float whole = SquaredGroundDistance(reference, door);
        // The front of the line serves as the full distance to the door. If it lies 4 units away
        // and the doctor 2, the walk takes 4 / 16 = 0.25; someone further back than the front gets
        // more than 1.
        const float time =
            whole > 0.0f ? SquaredGroundDistance(start->Position(), door) / whole : 0.5f;
        auto path = std::make_shared<Path>(std::vector<PointPtr>{start, place.Points().front()},
                                           std::vector<float>{time});
        // Two paths in a row: the one made here leads to the door, the room's own path from the
        // door to the place.
        Driver().Play(Keep(std::move(path)));
        Driver().Play(place);
    }
    waitingQueue = false;
    if (IsWaiting()) {
        queue.Remove(record);  // the others move up
    }
    Record().Recover();
}

// Moves a waiting doctor up after someone else has left the queue. The index is asked afresh, and
// the walk takes half a second however long it is. Without a break room, a queue or a point for
// the index he stays put.
void Doctor::MoveToNextPosition() {
    HospitalScene::Hospital* tower = ActiveTower();
    Room* breakRoom = tower != nullptr ? tower->BreakRoom() : nullptr;
    if (breakRoom == nullptr || !tower->Data()->Waitingqueue()) {
        return;
    }
    Path* line = breakRoom->Data()->IsLeft() ? GeneralAnimations::WaitingQueue::Left()
                                             : GeneralAnimations::WaitingQueue::Right();
    const int index = tower->Data()->Waitingqueue()->GetTransitionIndex(*Data());
    if (line == nullptr || index < 0 || index >= static_cast<int>(line->Points().size())) {
        return;
    }
    const Engine::Vector3 at = Position() - FollowOffset();
    auto path = std::make_shared<Path>(
        std::vector<PointPtr>{std::make_shared<Point>("currentPoint", at.x, at.y, at.z),
                              line->Points()[static_cast<std::size_t>(index)]},
        std::vector<float>{0.5f});
    Driver().Play(Keep(std::move(path)));
}

// Runs in every connected doctor for each record leaving the queue. The doctor it concerns looks
// for a free place, the others only move up if they are still waiting.
void Doctor::OnBreakRoomCanBeEntered(NPCData& record) {
    if (!HasData()) {
        return;
    }
    if (record == *Data()) {
        HospitalScene::Hospital* tower = ActiveTower();
        if (tower == nullptr) {
            return;
        }
        for (Room* room : tower->AllBreakRooms()) {
            if (room->Holder() != nullptr && room->Holder()->HasFreeSpot(Data().get())) {
                // While queueing, the current room is already the break room. If the free place is
                // in that one, EnterBreakRoom walks directly from the queue point or present
                // position to the door; a place in another break room needs the full route of
                // AttachToRoom.
                if (room != CurrentRoom()) {
                    waitingQueue = false;
                    AttachToRoom(room);
                } else {
                    EnterBreakRoom();
                }
                return;
            }
        }
        return;
    }
    if (IsWaiting()) {
        MoveToNextPosition();
    }
}

// --- Idling and walking -----------------------------------------------------------------------

void Doctor::Idle() {
    // Starts one random idle walk. It returns without doing anything when no idle paths exist or
    // the nesting limit is reached.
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
    // Without a corridor the doctor walks into the lobby instead. When that walk ends,
    // CheckPerformance calls Idle again, which gives him another chance to find one.
    if (!currentCorridor) {
        if (Path* enter = GeneralAnimations::Lobby::Enter()) {
            Driver().Play(*enter);
        }
        // Both ways out have to count down again: as the counter is shared, four missed decrements
        // would stop idling for every doctor.
        --idleDepth;
        return;
    }
    Driver().Play(*path);
    if (path->Points().size() >= 2) {
        // Faces the way he walks, judged by the first and last point: from x = 4 to x = -2 dx is
        // -6 and the doctor is flipped. With equal ends the facing stays as it was.
        const float dx = path->Points().back()->Position().x - path->Points().front()->Position().x;
        if (dx < 0.0f && !IsFlipped()) {
            SetFlipped(true);
        } else if (dx > 0.0f && IsFlipped()) {
            SetFlipped(false);
        }
    }
    StateMachine.Perform("walk");
    SetHasArrivedRoom(false);
    // Tells AttachToRoom that the doctor was strolling, so it clears the arrival mark when he
    // leaves the lobby.
    idles = true;
    --idleDepth;
}

void Doctor::OnAnimationPathStarted(Path& path) {
    StateMachine.Perform("walk");
    isWalking = true;
    // Pins are hidden for the walk and come back at its end or on a snap.
    SetPinsActive(false);
    Room* room = CurrentRoom();
    // Chooses what the path's points are relative to. Ways in use the offset of the target room,
    // idle walks only the height of the corridor, queue walks the offset of the break room. Any
    // other path, such as the way out of a room, keeps the offset set earlier.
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
    // The lobby counts as no arrival, since the doctor keeps strolling there. On the roof the
    // position is not corrected, because CheckPerformance picks a random point for him.
    if (room != nullptr && room->Data() && !room->Data()->IsLobby()) {
        Fire(ArrivedRoom);
        if (!room->Data()->IsRoof()) {
            DoubleCheckPosition();
        }
    }
    CheckPerformance();
    CheckFlip();
    StopCurrentSound();
}

void Doctor::OnSnappedTo() {
    NPC::OnSnappedTo();
    SetPinsActive(true);
    if (CurrentRoom() != nullptr) {
        // A snap ends no walk, so the pose has to be chosen here, just as at the end of a path.
        CheckPerformance();
    }
}

// Chooses pose and next action by the kind of the current room. The order of the tests matters
// where a room answers to several kinds.
void Doctor::CheckPerformance() {
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data()) {
        return;
    }
    const auto& record = *room->Data();
    if (record.IsBreak()) {
        // Tested first, because a queueing doctor has the break room as current room as well;
        // without this he would sit down and start to recover while still in line.
        if (IsWaiting()) {
            StateMachine.Perform("stand");
            return;
        }
        const int slot = Data()->Slot();
        // Slots 0 to 2 sit and higher ones stand. Slot 2 is flipped in a room on the right and
        // slot 1 in one on the left; the others face the normal way.
        StateMachine.Perform(slot > 2 ? "stand" : "sit");
        SetFlipped((slot == 2 && record.IsRight()) || (slot == 1 && record.IsLeft()));
        // May be reached several times during one break. InvokeProcess takes up a recovery that
        // already exists, so no second one is added.
        StartRoutine(InvokeProcess<QueloHospitalMobile::Processes::Recovery>());
    } else if (record.IsRoof()) {
        if (auto* roof = dynamic_cast<HospitalScene::HospitalRoof*>(room)) {
            SnapTo(roof->GetRandomPoint());
        }
    } else if (record.IsLobby()) {
        Idle();
    } else if (record.IsPsychotherapy()) {
        // Comes before the general treatment case, so that a psychotherapy room which is also a
        // treatment room has its doctor sitting.
        StateMachine.Perform("sit");
    } else if (record.IsTreatment()) {
        StateMachine.Perform("stand");
    }
}

// --- Processes --------------------------------------------------------------------------------

template <class T>
bool Doctor::TryToListenTo() {
    using namespace QueloHospitalMobile::Processes;
    // The result means "no need to try again", not "something was found": false asks the caller to
    // repeat it in a later frame, true is also returned when there is no process to listen to.
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data() || room->Holder() == nullptr || !HasArrivedRoom()) {
        return false;
    }
    std::shared_ptr<T> process = Data()->Processor().template FirstOrDefault<T>();
    // Collected first and attached only at the end, so a try that fails halfway has attached
    // nothing.
    std::vector<IProcessListener*> listeners;
    if constexpr (std::is_same_v<T, Treatment>) {
        const auto& kind = *room->Data();
        if (kind.IsTreatment() || kind.IsIntensiveCareUnit() || kind.IsSpecialTreatment()) {
            // A treatment belongs to the patient, so the doctor listens to the process of the
            // first patient in his room. If that patient has none yet, the call still succeeds
            // with nothing attached.
            if (const auto patient = room->Holder()->Slots().First<PatientData>()) {
                process = patient->Processor().template FirstOrDefault<T>();
            }
        }
    } else {
        // No recovery or training is a normal state and ends the waiting. A missing pin handler or
        // timer panel is different: with a process at hand, the caller has to try again.
        if (!process) {
            return true;
        }
        auto* pins = GetPinHandler<HospitalScene::UI::PinHandler>();
        if (pins == nullptr) {
            return false;
        }
        if (auto* listener = dynamic_cast<IProcessListener*>(pins)) {
            listeners.push_back(listener);
        }
        if constexpr (std::is_same_v<T, Recovery>) {
            auto* panel = GetProcessListener<HospitalScene::UI::RecoveryTimer>();
            if (panel == nullptr) {
                return false;
            }
            panel->Setup(*room);
            listeners.push_back(panel);
        }
    }
    if (process) {
        AttachTo(*process);
        for (auto* listener : listeners) {
            listener->AttachTo(*process);
        }
    }
    return true;
}

// The template's body is in this source file, so other source files can link only against the
// kinds instantiated here.
template bool Doctor::TryToListenTo<QueloHospitalMobile::Processes::Treatment>();
template bool Doctor::TryToListenTo<QueloHospitalMobile::Processes::Recovery>();
template bool Doctor::TryToListenTo<QueloHospitalMobile::Processes::Training>();

template <class T>
Engine::Routine Doctor::InvokeProcess() {
    using namespace QueloHospitalMobile::Processes;
    static const std::string kInitialized = "HospitalInitialized";
    // Checked again each frame, since the doctor may still be walking, or the hospital still
    // loading, when the coroutine is started.
    while (!RuntimePrefs::Get<bool>(kInitialized, false) || CurrentRoom() == nullptr ||
           !CurrentRoom()->Data() || !HasArrivedRoom()) {
        co_await Engine::WaitForNextFrame{};
    }
    const auto& kind = *CurrentRoom()->Data();
    constexpr bool training = std::is_same_v<T, Training>;
    // The doctor may have been sent elsewhere during the wait. A training then begins only on the
    // roof and a recovery only in a break room; otherwise the coroutine ends without creating a
    // process.
    if ((training && !kind.IsRoof()) || (!training && !kind.IsBreak())) {
        co_return;
    }
    DoctorData& record = Record();
    // An existing process, for example one from a saved game, is continued and not replaced.
    std::shared_ptr<T> process = record.Processor().template FirstOrDefault<T>();
    if (!process) {
        if constexpr (training) {
            // The training's length comes from the level to be reached: a doctor at level 3 takes
            // the duration of level 4, and 90.7 becomes 90 seconds. Without such a level the
            // duration is 0.
            const auto level = QueloHospitalMobile::Prototype::PrototypesExtension::GetDoctorLevel(
                QueloHospitalMobile::Prototype::Prototypes::Instance(), record.Level() + 1);
            const int duration = level ? static_cast<int>(std::trunc(level->Duration())) : 0;
            process = Orvane::Modules::Processes::Process::Make<Training>(duration,
                                                                          Engine::Clock::UtcNow());
        } else {
            const auto duration = static_cast<int>(
                std::trunc(QueloHospitalMobile::Prototype::PrototypesExtension::GetProcessDuration(
                    ProcessTypes::Recovery)));
            process = Orvane::Modules::Processes::Process::Make<Recovery>(duration, true);
        }
        // Has to happen before TryToListenTo, which looks the process up in this processor.
        record.Processor().AddProcess(process);
    }
    while (!TryToListenTo<T>()) {
        co_await Engine::WaitForNextFrame{};
    }
    // Started last, once the listeners are attached, so that the doctor, his pins and the timer
    // receive the Started event.
    process->Start();
}

template Engine::Routine Doctor::InvokeProcess<QueloHospitalMobile::Processes::Recovery>();
template Engine::Routine Doctor::InvokeProcess<QueloHospitalMobile::Processes::Training>();

// Connections are kept per process, under its address. Erasing the entry ends them all at once, so
// a process has to be unlistened before it is destroyed.
void Doctor::ListenTo(Process& process, bool listen) {
    if (!listen) {
        processConnections.erase(&process);
        return;
    }
    auto& connections = processConnections[&process];
    // InvokeProcess and InvokeAfterLoad can both attach the same process; a filled entry means it
    // is already heard, and a second set of connections would handle its events twice.
    if (!connections.empty()) {
        return;
    }
    if (auto* collectable = dynamic_cast<QueloHospitalMobile::Processes::ICollectable*>(&process)) {
        connections.push_back(collectable->Collected.Add(
            [this](QueloHospitalMobile::Processes::ICollectable& collected) {
                OnCollectableProcessCollected(collected);
            }));
    }
    if (auto* recovery = dynamic_cast<QueloHospitalMobile::Processes::Recovery*>(&process)) {
        connections.push_back(
            recovery->ActivityCollected.Add([this](Process&) { Fire(ActivityCollected); }));
    }
    connections.push_back(process.Started.Add([this](Process& p) { OnProcessStarted(p); }));
    connections.push_back(process.Ended.Add([this](Process& p) { OnProcessEnd(p); }));
}

void Doctor::OnProcessStarted(Process& process) {
    using namespace QueloHospitalMobile::Processes;
    if (dynamic_cast<Recovery*>(&process) != nullptr) {
        Record().Recover();  // nothing in a break room
        // Odd slots get a hobby and even ones simply sit: slots 1 and 3 play a hobby animation, 0
        // and 2 do not.
        if (Data()->Slot() % 2 == 1) {
            StartHobby();
        } else {
            StateMachine.Perform("sit");
        }
        return;
    }
    if (dynamic_cast<Training*>(&process) != nullptr) {
        HospitalScene::Hospital* tower = ActiveTower();
        // A training announced while the doctor is not on the roof takes him there before the golf
        // begins.
        if (tower != nullptr && (CurrentRoom() == nullptr || !CurrentRoom()->Data() ||
                                 !CurrentRoom()->Data()->IsRoof())) {
            AttachToRoom(tower->Roof());
        }
        SetGolfBallActive(true);
        StateMachine.Perform("training");
        PlayGolf();
        // Subscribed once per training, not again for every announcement of its start.
        if (golfConnections.empty()) {
            // The tick callback keeps a reference to the controller. This works because the
            // controller sits behind a unique pointer and is not rebuilt, and StopGolf drops the
            // connection when the training ends.
            GolfingController& golf = Golfing();
            golfConnections.push_back(QueloHospitalMobile::Game::Tick.Add(
                [&golf](float deltaTime) { golf.TickWaitTimer(deltaTime); }));
            // Closes the circle of the game: a stroke's "golfball_trigger" event calls Hit, the
            // timer runs down on the ticks, and Waited plays the next stroke.
            golfConnections.push_back(golf.Waited.Add([this] { PlayGolf(); }));
        }
        return;
    }
    if (dynamic_cast<Treatment*>(&process) == nullptr) {
        return;
    }
    Record().FireChanged();
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data()) {
        return;
    }
    const auto& kind = *room->Data();
    // The animation is named after the room's id in lower case. Intensive care has a fixed name
    // and dermatology takes its name from the prototype, falling back to the lower-case id when
    // there is no entry.
    std::string animation = kind.RoomId();
    std::transform(animation.begin(), animation.end(), animation.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (kind.IsIntensiveCareUnit()) {
        animation = "intensive_care_unit";
    } else if (kind.IsDermatology()) {
        if (const auto entry = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                   .Get<QueloHospitalMobile::Prototype::Room>(kind.RoomId())) {
            animation = entry->DoctorAnimation();
        }
    }
    PlaySkeletonAnimation(animation, true);
}

void Doctor::OnProcessEnd(Process& process) {
    if (dynamic_cast<QueloHospitalMobile::Processes::Treatment*>(&process) != nullptr) {
        StopCurrentSound();
        StateMachine.Perform("stand");
    } else if (dynamic_cast<QueloHospitalMobile::Processes::Training*>(&process) != nullptr) {
        // Golf is stopped before the doctor stands, so a timer still running cannot start another
        // stroke over the idle pose.
        StopGolf();
        StateMachine.Perform("stand");
        SetGolfBallActive(false);
    }
}

void Doctor::OnRecoveryInvoked(DoctorData& record) {
    HospitalScene::Hospital* tower = ActiveTower();
    // Only the doctor's own record counts, compared by address. Whether he gets a place or joins
    // the queue is decided in AttachToRoom.
    if (&record == &Record() && tower != nullptr && tower->BreakRoom() != nullptr) {
        AttachToRoom(tower->BreakRoom());
    }
}

void Doctor::OnTrainingInvoked(DoctorData& record) {
    if (&record == &Record()) {
        // The coroutine does not take him to the roof; it waits until he has arrived in a room and
        // gives up if that is not the roof.
        StartRoutine(InvokeProcess<QueloHospitalMobile::Processes::Training>());
    }
}

// --- Rest and golf ----------------------------------------------------------------------------

void Doctor::StartHobby() {
    static const char* const hobbies[] = {"music", "reading", "break"};
    PlaySkeletonAnimation(hobbies[Engine::Random::Range(0, 3)], true);
}

void Doctor::SetGolfBallActive(bool active) {
    if (Engine::SceneObject* ball = GetSceneObject().FindChild("GolfBall");
        ball != nullptr && ball->ActiveSelf() != active) {
        ball->SetActive(active);
    }
}

Doctor::GolfingController& Doctor::Golfing() {
    // Built on first use and kept for later trainings. Without a "GolfBall" child the controller
    // gets null and still works: the flight then counts as 0 seconds.
    if (!golfing) {
        Engine::SceneObject* ball = GetSceneObject().FindChild("GolfBall");
        golfing = std::make_unique<GolfingController>(
            ball != nullptr ? ball->GetComponent<Engine::SkeletonAnimation>() : nullptr);
    }
    return *golfing;
}

void Doctor::PlayGolf() {
    // Played once and not looped, because the next stroke is started by Waited. The index runs
    // from 0 to 3.
    PlaySkeletonAnimation(GolfingController::animations[Engine::Random::Range(0, 4)], false);
}

void Doctor::StopGolf() {
    // Ends both the timer's ticks and the reaction to Waited; the controller itself stays for the
    // next training.
    golfConnections.clear();
}

void Doctor::OnAnimationEvent(const Engine::SkeletonTrackEntry& /*entry*/,
                              const Engine::SkeletonEvent& e) {
    if (e.name == "golfball_trigger") {
        Golfing().Hit();
    }
}

void Doctor::GolfingController::Hit() {
    if (isWaiting) {
        return;  // a ball still flies
    }
    resetGolfballPosition = false;
    // The extra half second is the pause after the flight: a flight of 2 seconds sets the timer to
    // 2.5.
    waitTimer = StartGolfBallAnimation() + 0.5f;
    isWaiting = true;
}

float Doctor::GolfingController::StartGolfBallAnimation() {
    // With no ball, skeleton data or animations the flight lasts 0 seconds, so strokes still
    // follow each other after the half-second pause.
    if (golfball == nullptr || golfball->Data() == nullptr || golfball->Animations().empty()) {
        return 0.0f;
    }
    const auto& flights = golfball->Animations();
    const auto& flight = flights[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(flights.size())))];
    golfball->ClearTrack(0);
    golfball->AddAnimation(0, flight.name, false, 0.0f);
    return flight.duration;
}

void Doctor::GolfingController::TickWaitTimer(float deltaTime) {
    if (!isWaiting) {
        return;
    }
    waitTimer -= deltaTime;
    // True once the flight is over and only the pause remains: with a timer of 2.5 the ball is
    // reset after 2 seconds. The flag keeps this to one reset, as the condition stays true for the
    // rest of the pause.
    if (waitTimer - 0.5f <= 0.0f && !resetGolfballPosition) {
        if (golfball != nullptr) {
            golfball->SetToSetupPose();
        }
        resetGolfballPosition = true;
    }
    if (waitTimer <= 0.0f) {
        // Cleared before the event is raised, because a handler may start a stroke that leads to
        // Hit, and Hit ignores a ball while waiting.
        isWaiting = false;
        Waited.Raise();
    }
}

void Doctor::OnCollectableProcessCollected(
    QueloHospitalMobile::Processes::ICollectable& collected) {
    using namespace QueloHospitalMobile::Processes;
    HospitalScene::Hospital* tower = ActiveTower();
    if (dynamic_cast<Treatment*>(&collected) != nullptr) {
        // One treatment done: at no stamina left the doctor is exhausted.
        Record().SetTreated();
    } else if (dynamic_cast<Recovery*>(&collected) != nullptr) {
        // The record is settled first, then the doctor goes to the lobby, and Recovered is raised
        // last, so its listeners meet a doctor whose rest is already accounted for. Training
        // follows the same order; after a treatment he stays in the room.
        Record().SetRecovered();
        if (tower != nullptr) {
            AttachToRoom(tower->Lobby());
        }
        Recovered.Raise(std::type_index(typeid(Recovery)));
    } else if (dynamic_cast<Training*>(&collected) != nullptr) {
        Record().SetTrained();
        if (tower != nullptr) {
            AttachToRoom(tower->Lobby());
        }
        Trained.Raise(std::type_index(typeid(Training)));
    }
}

// --- After a load -----------------------------------------------------------------------------

Engine::Routine Doctor::InvokeAfterLoad() {
    using namespace QueloHospitalMobile::Processes;
    // Repeated until all three exist: one frame can leave a doctor reading no room.
    static const std::string kInitialized = "HospitalInitialized";
    while (!RuntimePrefs::Get<bool>(kInitialized, false) || CurrentRoom() == nullptr ||
           !CurrentRoom()->Data()) {
        co_await Engine::WaitForNextFrame{};
    }
    const auto& kind = *CurrentRoom()->Data();
    if (kind.IsLobby()) {
        // Idling, it never stands arrived in a room: nothing to follow.
        SetInvokedAfterLoad(true);
        co_return;
    }
    // A queueing doctor is excluded, since his rest begins only when he has a place in the break
    // room.
    if (kind.IsBreak() && !IsWaiting()) {
        StartRoutine(InvokeProcess<Recovery>());
    } else if (kind.IsRoof()) {
        StartRoutine(InvokeProcess<Training>());
    }
    // Until the doctor has arrived, the first loop keeps waiting. After that, the loops for kinds
    // without a process finish at once, so in effect only an existing one can hold them up.
    while (!TryToListenTo<Treatment>()) {
        co_await Engine::WaitForNextFrame{};
    }
    while (!TryToListenTo<Recovery>()) {
        co_await Engine::WaitForNextFrame{};
    }
    while (!TryToListenTo<Training>()) {
        co_await Engine::WaitForNextFrame{};
    }
    SetInvokedAfterLoad(true);
    DoubleCheckPosition();
}

// Corrects the position in rooms with a fixed place, using the last point of the place's path.
// Roof, break room and lobby are left out, because doctors stand at random points, queue or stroll
// there.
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
    // The path gives x and z, the room the height, so the doctor also ends up on the right level
    // after the room has been moved.
    const Engine::Vector3 place(end.x, room->GetTransform().Position().y, end.z);
    // Compares squared lengths: 1e-8 is a distance of 0.0001 units, so rounding errors do not
    // trigger a new position.
    if ((Position() - place).SqrMagnitude() > 1e-8f) {
        SetPosition(place);
    }
}

std::string Doctor::ToString() const {
    // Tested before Record() is used, whose cast needs a DoctorData; a doctor not yet bound yields
    // the error text instead.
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
