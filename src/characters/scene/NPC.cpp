// The character base's parts that ask the tower: its room, the fit test, placement, the
// interface object and its lifecycle in the scene.
#include "characters/NPC.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "core/game/Game.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Canvas.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ProcessListenersHolder.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/PinHandler.h"
#include "world_view/RoomOverlays.h"
#include "world_view/TimerPanel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

namespace HospitalScene = QueloHospitalMobile::Hospital;
namespace UI = QueloHospitalMobile::Hospital::UI;

/// A move shorter than this (squared, on the ground) is standing.
constexpr float kStandThreshold = 0.0000125f;

// Interface templates kept by prefab path and shared by all characters. As a static inside the
// function, the map is built on first use, so static initialisation in another source file cannot
// reach it too early.
std::map<std::string, Engine::Template>& InterfaceTemplates() {
    static std::map<std::string, Engine::Template> templates;
    return templates;
}

const Engine::JoinReset joined([] { NPC::ResetClassState(); });

HospitalScene::Hospital* ActiveTower() {
    auto* controller = HospitalScene::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

bool IsFinite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Drops the cached templates but leaves interfaces already made from them alone. The next
// AddUserInterface loads its template again.
void NPC::ResetClassState() {
    InterfaceTemplates().clear();
}

// These two timers are looked up under the room's object instead of the character's. InterfaceRoot
// and ListenersHolder both branch on this answer, so a new room-based timer has to be added here.
bool NPC::SearchesInRoom(std::type_index type) {
    return type == std::type_index(typeid(UI::TreatmentTimer)) ||
           type == std::type_index(typeid(UI::ObservationTimer));
}

// A room can hold pin handlers with other owners, so the first one owned by the room is picked.
// Having no room is an ordinary null, while a room without such a handler is also logged.
QueloHospitalMobile::Hospital::UI::PinHandler* NPC::RoomPins() {
    Room* room = CurrentRoom();
    if (room == nullptr) {
        return nullptr;
    }
    std::vector<UI::PinHandler*> handlers;
    room->GetSceneObject().GetComponentsInChildren(handlers, true);
    for (UI::PinHandler* handler : handlers) {
        if (handler->Owner() == UI::PinHandler::Owners::Room) {
            return handler;
        }
    }
    ReportMissing(std::type_index(typeid(UI::PinHandler)), "room pin handler");
    return nullptr;
}

NPC::NPC() = default;
NPC::~NPC() = default;

void NPC::OnCreate() {
    using QueloHospitalMobile::Game;
    // Characters walk during the tutorial too.
    for (Game::GameTickDelegate* tick : {&Game::Tick, &Game::TutorialTick}) {
        // The driver is tested on each tick because Driver() creates it on demand, possibly long
        // after this listener was added.
        Listen(*tick, [this](float deltaTime) {
            if (driver) {
                driver->Tick(deltaTime);
            }
            RepeatFootsteps(deltaTime);
        });
    }
    AddUserInterface();
}

// --- Sound ------------------------------------------------------------------------------------

bool NPC::IsChild() const {
    return data && data->Age() == NPCAge::Child;
}

bool NPC::IsFemale() const {
    return data && data->Gender() == NPCGenders::Female;
}

void NPC::OnSoundInvoked(Engine::AudioSource* source, SoundManager::Sounds sound) {
    currentSound = source;
    // Kept as text for the repeat; assigning into the kept text reuses its storage.
    repeatedSound.assign(EnumName(sound));
    // A negative replayIn means no repeat is pending. With soundReplay on and a clip of 1.2
    // seconds, the countdown starts at 1.2; without a source, a clip or the flag it stays idle.
    const bool hasClip = source != nullptr && source->Clip() != nullptr;
    replayIn = soundReplay && hasClip ? source->Clip()->Length() : -1.0f;
}

// Clears the flag as well as the countdown, so a sound reported later does not schedule a repeat
// until soundReplay is set again.
void NPC::StopCurrentSound() {
    soundReplay = false;
    replayIn = -1.0f;
    if (Engine::AudioSource* source = currentSound.Get()) {
        source->Stop();
    }
}

void NPC::RepeatFootsteps(float deltaTime) {
    if (replayIn < 0.0f) {
        return;
    }
    // With 0.5 left and ticks of 0.2, the value goes 0.3, 0.1, -0.1, and the sound restarts on the
    // third tick. The overshoot is not carried into the next round.
    replayIn -= deltaTime;
    if (replayIn > 0.0f) {
        return;
    }
    // Must come before the play call: OnSoundInvoked writes the new clip's length into replayIn,
    // and resetting afterwards would wipe that and end the loop after one repeat.
    replayIn = -1.0f;
    SoundManager* sounds = SoundManager::TryInstance();
    if (soundReplay && sounds != nullptr) {
        // Starting it again hands the new source back through OnSoundInvoked.
        sounds->PlayNPCSound(*this, repeatedSound);
    }
}

void NPC::OnDestroy() {
    // bound is set at the end of Initialize, so a character whose setup did not finish is not
    // taken out of its holder. The controller is told in either case.
    if (bound && data && data->Holder() != nullptr) {
        data->Holder()->Remove(*data);
    }
    NPCController::Instance().Remove(*this);
}

// --- Record -----------------------------------------------------------------------------------

void NPC::Initialize(std::shared_ptr<NPCData> npcData) {
    if (!npcData) {
        throw std::invalid_argument("npcData");
    }
    // Records are compared by value, so handing over an equal record again is a harmless no-op. A
    // different one throws, because a character keeps one record for life.
    if (data && *data == *npcData) {
        return;
    }
    if (data) {
        throw NPCException(GetSceneObject().Name() + " has already a data!");
    }
    data = std::move(npcData);
    data->InitializeListeners();
    Customize(*data);
    InitializeStateMachine();
    // The subclass's handlers run first.
    AnimationPathDriver& d = Driver();
    // The handler already on the driver is moved into the new lambda before the assignment, so it
    // is wrapped and not lost. The same pattern serves Ended and Moved.
    d.Started = [this, own = std::move(d.Started)](Path& path) {
        if (own) {
            own(path);
        }
        hasArrivedRoom = false;
    };
    d.Ended = [this, own = std::move(d.Ended)](Path& path) {
        if (own) {
            own(path);
        }
        // A leaving character also reaches the end of a path, but that end is not an arrival in a
        // room.
        if (!isLeaving) {
            hasArrivedRoom = true;
        }
    };
    d.Moved = [this, own = std::move(d.Moved)](Engine::Vector3 delta) {
        if (own) {
            own(delta);
        }
        OnDriverMoved(delta);
    };
    // Set once the record, state machine and driver handlers are in place, and before Created
    // fires, so listeners meet a fully wired character.
    bound = true;
    Fire(Created);
}

// Resolves the room from the record's holder on first need and then keeps it. If the tower or room
// is not there yet, nothing is kept and the next call tries again. A later change of holder is not
// noticed here while a room is kept; SetCurrentRoom has to replace it.
NPC::Room* NPC::CurrentRoom() {
    if (!currentRoom && data && data->Holder() != nullptr) {
        if (HospitalScene::Hospital* tower = ActiveTower()) {
            const IRoomRecord* record = data->Holder()->Room();
            Room* found = record != nullptr && record->IsRoof()
                              ? static_cast<Room*>(tower->Roof())
                              : tower->FindRoom(data->Holder()->Identifier());
            currentRoom = Engine::Ref<Room>(found);
        }
    }
    return currentRoom.Get();
}

// Passing null does not pin the character to no room: the next CurrentRoom looks it up again if
// the record still has a holder. HasChanged fires even when the room is the same.
void NPC::SetCurrentRoom(Room* room) {
    currentRoom = Engine::Ref<Room>(room);
    Fire(HasChanged);
}

void NPC::Leave() {
    if (isLeaving || !data || data->Holder() == nullptr) {
        return;
    }
    // Set before anything else runs, so a listener that calls Leave again returns at once and
    // LeftHospital fires a single time.
    isLeaving = true;
    AttachToRoom(nullptr);
    Fire(LeftHospital);
    Fire(HasChanged);
}

bool NPC::FitsTo(Room* room) {
    if (room == nullptr || !room->Data() || !data) {
        return false;
    }
    const auto& record = *room->Data();
    // The roof is decided before the building, unlocking and free spot checks, so none of them
    // apply to it: doctors fit, others do not.
    if (record.IsRoof()) {
        return data->IsDoctor();
    }
    if (!record.Builded() || !record.Unlocked() || record.IsLobby() ||
        !record.Holder().HasFreeSpot(data.get())) {
        return false;
    }
    // The subclass's own rule is asked last, so it can rely on a built, unlocked room with a free
    // spot that is neither lobby nor roof.
    return FitsToSpecificRoom(*room);
}

void NPC::AfterLoad() {
    if (invokedAfterLoad || isInvokingAfterLoad) {
        return;
    }
    // Raised before the routine starts, so a second call made while the first is still under way
    // does not start another.
    isInvokingAfterLoad = true;
    StartRoutine(InvokeAfterLoad());
}

// --- Processes --------------------------------------------------------------------------------

bool NPC::IsAttachedTo(const Process& process) const {
    return std::find(processes.begin(), processes.end(), &process) != processes.end();
}

// Attaching twice is ignored, which keeps one subscription per process. The list holds just the
// address, so a process must be detached before it is destroyed.
void NPC::AttachTo(Process& process) {
    if (IsAttachedTo(process)) {
        return;
    }
    ListenTo(process, true);
    processes.push_back(&process);
}

void NPC::DetachFrom(Process& process) {
    if (!IsAttachedTo(process)) {
        return;
    }
    ListenTo(process, false);
    std::erase(processes, &process);
}

float NPC::RemainingActivityCooldown() const {
    if (processes.empty()) {
        return 0.0f;
    }
    // The first attached process alone decides. If it is not an activity the answer is 0, even
    // when an activity stands later in the list.
    const auto* activity =
        dynamic_cast<const QueloHospitalMobile::Processes::ActivityProcess*>(processes.front());
    return activity != nullptr ? activity->RemainingActivityCooldown() : 0.0f;
}

// --- Placement --------------------------------------------------------------------------------

Engine::Vector3 NPC::Position() const {
    return GetTransform().Position();
}

// Writes the scene transform and the record together so the two agree. A value with a NaN or
// infinite part changes neither, and the old position stands.
void NPC::SetPosition(const Engine::Vector3& value) {
    if (!IsFinite(value)) {
        return;  // the save cannot hold it, and the character would vanish
    }
    GetTransform().SetPosition(value);
    if (data) {
        data->SetPosition(value);
    }
}

Engine::Vector3 NPC::FollowOffset() const {
    return data ? data->FollowOffset() : Engine::Vector3();
}

void NPC::SetFollowOffset(const Engine::Vector3& value) {
    if (data) {
        data->SetFollowOffset(value);
    }
}

// Creates the driver on first request. Code that merely wants to look, such as
// NormalizedAnimationTime, tests the pointer itself to avoid creating one.
NPC::AnimationPathDriver& NPC::Driver() {
    if (!driver) {
        driver = std::make_unique<AnimationPathDriver>();
    }
    return *driver;
}

float NPC::NormalizedAnimationTime() const {
    if (!driver) {
        return 1.0f;
    }
    const float t = driver->NormalizedTime();
    // NaN fails every comparison, so a caller waiting for the time to reach 1 would wait forever;
    // it is reported as finished, like having no driver.
    return std::isnan(t) ? 1.0f : t;
}

void NPC::OnDriverMoved(Engine::Vector3 delta) {
    // A step with no sideways part changes neither branch, so the character keeps its last facing
    // when moving straight in depth.
    if (delta.x < 0.0f && !IsFlipped()) {
        SetFlipped(true);
    } else if (delta.x > 0.0f && IsFlipped()) {
        SetFlipped(false);
    }
    const NPCStates state = StateMachine.CurrentState;
    // States other than Stand and Walk are left alone, so movement does not break into them.
    if (state == NPCStates::Stand || state == NPCStates::Walk) {
        // The squared length avoids a square root. A step of 0.003 along x gives 0.000009 and
        // counts as standing; 0.004 gives 0.000016 and counts as walking. This is per step, so
        // short frames make slow movement look like standing.
        const float moved = delta.x * delta.x + delta.z * delta.z;
        if (moved <= kStandThreshold) {
            if (state != NPCStates::Stand) {
                StateMachine.Perform("stand");
            }
        } else if (state != NPCStates::Walk) {
            StateMachine.Perform("walk");
        }
    }
    const Engine::Vector3 at = driver->Position();
    // The driver's height is discarded and the follow offset supplies it. Driver at (2, 5, 3) with
    // offset (0, 1, 0) puts the character at (2, 1, 3).
    SetPosition(Engine::Vector3(at.x, 0.0f, at.z) + FollowOffset());
}

void NPC::SnapTo(Path* path) {
    if (path == nullptr) {
        return;
    }
    // The path is interrupted before the jump, so it does not go on to pull the character back
    // from the end point.
    Driver().Interrupt(*path);
    if (path->Points().empty()) {
        throw std::invalid_argument("Unable to find end point for animationPath! " +
                                    path->ToString());
    }
    SnapTo(path->Points().back().get());
    // Fired last, when the position and hasArrivedRoom already show the arrival.
    Fire(PathEnded);
}

void NPC::SnapTo(const Point* point) {
    if (point == nullptr) {
        throw std::invalid_argument("point");
    }
    Room* room = CurrentRoom();
    // The floor height comes from the room's transform, not from the point, and is 0 without a
    // room. The follow offset is not added here.
    const float height = room != nullptr ? room->GetTransform().Position().y : 0.0f;
    const Engine::Vector3 at = point->Position();
    SetPosition(Engine::Vector3(at.x, height, at.z));
    OnSnappedTo();
}

// Takes the position as given: neither the room's height nor CheckFlip is applied, unlike snapping
// to a point.
void NPC::SnapTo(const Engine::Vector3& position) {
    SetPosition(position);
    hasArrivedRoom = true;
}

void NPC::OnSnappedTo() {
    CheckFlip();
    hasArrivedRoom = true;
}

void NPC::CheckFlip() {
    Room* room = CurrentRoom();
    if (room == nullptr || !room->Data()) {
        return;
    }
    const auto& record = *room->Data();
    if (record.IsBreak() || record.IsLobby() || record.IsRoof() || record.IsWaiting() ||
        record.IsObservation() || record.IsSpecialTreatment()) {
        return;
    }
    // Done before the paths are examined, so a room lacking usable paths still gets the rotation
    // reset.
    GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    const bool doctor = data && data->IsDoctor();
    const std::vector<Path*>* own = nullptr;
    const std::vector<Path*>* other = nullptr;
    for (const auto& [type, paths] : record.Holder().Paths()) {
        if (type == (doctor ? "doctor" : "patient")) {
            own = &paths;
        } else if (type == (doctor ? "patient" : "doctor")) {
            other = &paths;
        }
    }
    if (own == nullptr || other == nullptr || own->empty() || other->empty() ||
        own->front()->Points().empty() || other->front()->Points().empty()) {
        return;
    }
    const float a = own->front()->Points().back()->Position().x;
    const float b = other->front()->Points().back()->Position().x;
    SetFlipped(false);
    // The one whose path ends at the smaller x is flipped. With the doctor ending at 1 and the
    // patient at 3, the doctor gets 1 < 3 and flips, and the patient gets 3 < 1 and does not.
    // Equal ends leave both unflipped.
    SetFlipped(a < b);
}

void NPC::RestartDriver() {
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || !data || data->Holder() == nullptr) {
        return;
    }
    // The offset is refreshed even when the driver is idle, so the next walk starts with the
    // room's current value.
    if (Room* room = tower->FindRoom(data->Holder()->Identifier())) {
        SetFollowOffset(room->Offset());
    }
    if (driver && driver->IsRunning()) {
        driver->InterruptAll();
        // After the interruption the path is fetched afresh from the holder. A holder of another
        // type offers no path, so the character stays stopped.
        if (auto* holder = dynamic_cast<NPCHolderData*>(data->Holder())) {
            driver->Play(holder->GetPath(*data), -1, -1);
        }
    }
}

// --- Interface --------------------------------------------------------------------------------

void NPC::AddUserInterface() {
    const std::string path = PrefabPath();
    auto& cache = InterfaceTemplates();
    auto found = cache.find(path);
    // An entry can outlive its template, so validity is checked along with presence. A failed load
    // is not stored, which lets a later call try again.
    if (found == cache.end() || !found->second.Valid()) {
        const Engine::Template loaded = PrefabResources::Instance().Get(path);
        if (!loaded.Valid()) {
            return;
        }
        // A stale entry may already sit under this path; a plain insert would keep it.
        found = cache.insert_or_assign(path, loaded).first;
    }
    Engine::SceneObject& copy = Engine::Instantiate(found->second, &GetSceneObject());
    copy.SetAsLastSibling();
    std::string name = copy.Name();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) {
        // Seven is the length of "(Clone)", so "Panel(Clone)" becomes "Panel".
        name.erase(clone, 7);
        copy.SetName(name);
    }
    if (copy.ChildCount() == 0) {
        return;
    }
    Engine::SceneObject& first = copy.GetChild(0);
    // The kept reference is to the first child, not to the instantiated copy around it.
    userInterface = Engine::Ref<Engine::SceneObject>(&first);
    // ListenersHolder does not create a holder for the character's own interface, so it has to be
    // there from the start.
    if (first.GetComponent<QueloHospitalMobile::Processes::ProcessListenersHolder>() == nullptr) {
        first.AddComponent<QueloHospitalMobile::Processes::ProcessListenersHolder>();
    }
}

Engine::SceneObject* NPC::InterfaceRoot(std::type_index type, bool remake) {
    if (SearchesInRoom(type)) {
        Room* room = CurrentRoom();
        return room != nullptr ? &room->GetSceneObject() : nullptr;
    }
    if (remake && !userInterface) {
        AddUserInterface();
    }
    // The whole character is returned, not userInterface, so callers search everything beneath it.
    // Null comes back just for a room timer without a room.
    return &GetSceneObject();
}

QueloHospitalMobile::Processes::ProcessListenersHolder* NPC::ListenersHolder(
    Engine::SceneObject& root, std::type_index type) {
    using Holder = QueloHospitalMobile::Processes::ProcessListenersHolder;
    // The type must be the one given to InterfaceRoot for this root. In a room, a missing holder
    // is added to the canvas, and later calls then find it here.
    if (auto* holder = root.GetComponentInChildren<Holder>(true)) {
        return holder;
    }
    if (!SearchesInRoom(type)) {
        return nullptr;
    }
    auto* canvas = root.GetComponentInChildren<Engine::Canvas>(true);
    return canvas != nullptr ? &canvas->GetSceneObject().AddComponent<Holder>() : nullptr;
}

void NPC::ReportMissing(std::type_index type, const char* name) {
    // Remembered by type and per character, so a lookup repeated every frame does not flood the
    // log. A second report of the same type under another name stays silent.
    if (std::find(reportedMissing.begin(), reportedMissing.end(), type) != reportedMissing.end()) {
        return;
    }
    reportedMissing.push_back(type);
    Engine::Log::Warning("[NPC: " + GetSceneObject().Name() + " has no " + name + "]");
}

void NPC::CreateThoughtbubble(int type) {
    // The creator is a replaceable hook, so it is tested before the call; without it, or before a
    // record is set, the request is dropped.
    if (data && Thoughtbubbles::Create) {
        Thoughtbubbles::Create(*this, type);
    }
}

}  // namespace NonPlayerCharacter
