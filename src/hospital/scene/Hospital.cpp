/*
 * Builds a tower from its saved text, ticks the rooms under construction, answers searches for
 * rooms and floors, fades the facade and writes the tower back after changes. Setup has to name
 * the tower before Load, because the name is the key of its save. Load spreads its work over
 * several frames: text to records, records to floors and rooms, then the characters. Until that
 * ends isLoaded is false, which holds back saving. Later changes reach Save, which only marks the
 * tower, and the frame's flush writes it once.
 */
#include "hospital/scene/Hospital.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/RuntimePrefs.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/scene/Environment.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/SceneMeshes.h"
#include "world_view/RoomOverlays.h"

#include <algorithm>
#include <cmath>

namespace QueloHospitalMobile::Hospital {

namespace {

constexpr const char* kAlpha = "_Alpha";
constexpr const char* kRoomLabel = "canvas_RoomLabel";
// Each fade call closes this share of the distance left, so the fade slows towards its end and
// needs kFadeSnap to finish: alone it would only creep closer to the target.
constexpr float kFadeStep = 0.1f;
constexpr float kFadeSnap = 0.025f;

// A local static is built at its first use, so the list exists whichever static initialiser asks
// for it first.
std::vector<std::shared_ptr<Engine::Material>>& FacadeMaterials() {
    static std::vector<std::shared_ptr<Engine::Material>> materials;
    return materials;
}

// The material list and RebuildFailed are static and outlive a tower, so a reset has to empty them
// separately.
const Engine::JoinReset joined([] {
    FacadeMaterials().clear();
    Hospital::RebuildFailed.Clear();
});

/// The frame loop's flush that writes a changed tower at the end of the frame; registered once
/// per loop, before anything else can ask the store to write the save out in that frame.
struct SaveFlush {
    Engine::FrameLoop* loop = nullptr;
    // Expires when the loop drops its callback, which holds the only lasting owner of the token.
    // This tells a live loop from a new one that happens to sit at the same address, which
    // comparing pointers could not.
    std::weak_ptr<int> alive;
    std::size_t id = 0;
    Engine::Ref<Hospital> tower;
};

SaveFlush& Flush() {
    static SaveFlush flush;
    return flush;
}

void RegisterFlush(Hospital& tower) {
    SaveFlush& flush = Flush();
    // The tower is replaced even when the callback stays registered. The callback looks it up
    // through Flush() each time, so it serves the tower registered last and does nothing once that
    // one is gone.
    flush.tower = Engine::Ref<Hospital>(&tower);
    Engine::FrameLoop* loop = Engine::FrameLoop::Current();
    // Without a loop nothing is registered, and Save then writes at once instead of waiting for
    // the end of the frame.
    if (loop == nullptr || (flush.loop == loop && !flush.alive.expired())) {
        return;
    }
    auto token = std::make_shared<int>(0);
    flush.loop = loop;
    flush.alive = token;
    // Capturing the token ties its life to the callback; without the capture, alive would expire
    // on return and every Save would register one more flush.
    flush.id = loop->AddFlush([token] {
        if (Hospital* t = Flush().tower.Get()) {
            t->FlushSave();
        }
    });
}

}  // namespace

// --- Creation -------------------------------------------------------------------------------

void Hospital::OnCreate() {
    isFaccedeVisible = true;
    // The floor size is static: it is measured from the lobby only while one of the two values is
    // still zero, and a later tower reuses it.
    const bool measure = HospitalLevel::Width == 0.0f || HospitalLevel::Height == 0.0f;
    lobby = GetSceneObject().GetComponentInChildren<HospitalLobby>(true);
    if (lobby == nullptr) {
        throw Exception::HospitalException("Unable to find the Lobby!");
    }
    lobby->SetTower(this);
    if (HospitalRoof* top = Roof()) {
        top->SetTower(this);
    }
    rooms.push_back(lobby);

    auto lobbyRecord = std::make_shared<Data::HospitalDataRoom>();
    // This record serves until the load; GenerateHospitalFromData then replaces it with the loaded
    // lobby, both in roomsBuilding and in the lobby's view.
    lobbyRecord->SetId("lobby", "center", -1);
    roomsBuilding.push_back(lobbyRecord);
    lobby->Setup(lobbyRecord);
    Listen(lobbyRecord->BuildFinished, [this](Data::HospitalDataRoom& r) { OnBuildEnd(r); });
    Listen(lobbyRecord->Changed, [this](Data::HospitalDataRoom&) { Save(); });

    data = std::make_unique<Data::HospitalData>(lobbyRecord);
    Listen(data->CreatedLevel, [this](Data::HospitalDataLevel& level) { OnGenerateLevel(level); });
    Listen(data->Changed, [this] { Save(); });
    Listen(NonPlayerCharacter::NPC::HasChanged, [this](NonPlayerCharacter::NPC&) { Save(); });

    if (measure) {
        const Engine::Mesh* widest = SceneMeshes::Widest(lobby->GetSceneObject());
        if (widest == nullptr) {
            throw Exception::HospitalException("Unable to find a mesh in for the Lobby!");
        }
        HospitalLevel::Width = widest->Bounds().Size().x;
        HospitalLevel::Height = widest->Bounds().Size().y;
    }
    // The controller may be absent, and then the tower simply gets no edit mode changes.
    if (auto* controller = HospitalController::Instance()) {
        Listen(controller->OnModeChanged, [this](bool editMode) { SetEditMode(editMode); });
    }
    // The building floor.
    const Engine::Template floor = PrefabResources::Instance().Get("Prefabs/HospitalLevel");
    if (floor.Valid()) {
        Engine::SceneObject& copy = Engine::Instantiate(floor, &GetSceneObject());
        // The edit floor is an extra copy of the floor template that never enters levels, so it
        // does not count towards the height or the free spots. It stays hidden until
        // RefreshEditLevel places it on top.
        editLevel = copy.GetComponent<HospitalLevel>();
        if (editLevel != nullptr) {
            editLevel->SetupAsEditLevel(static_cast<int>(levels.size()));
        }
        copy.SetActive(false);
    }
    ListenToTick(true);
    RegisterFlush(*this);
    // A save of the whole store in this frame (quit, focus lost) takes a pending change along.
    if (auto* store = SaveHandler::Module()) {
        Listen(store->BeforeSave, [this] { FlushSave(); });
    }
}

// The two record hooks are set only at the end of a successful load, so a tower that never got
// that far must leave them alone: they may belong to another one.
void Hospital::OnDestroy() {
    if (Flush().tower.Get() == this) {
        Flush().tower = {};
    }
    if (isLoaded) {
        NonPlayerCharacter::Doctors::SpecificationSelection::TowerRooms = nullptr;
        Data::WaitingQueueData::BreakRoom = nullptr;
    }
}

// The scene object's name doubles as the save key (see Key), so renaming a tower after Load would
// make it write under a different key from the one it was read from.
void Hospital::Setup(int number) {
    GetSceneObject().SetName(kNamePrefix + std::to_string(number));
}

const std::string& Hospital::Key() const {
    return GetSceneObject().Name();
}

void Hospital::ListenToTick(bool listen) {
    // The check for an empty list keeps a second call from subscribing twice, which would tick
    // every construction twice per tick.
    if (listen && tickConnections.empty()) {
        tickConnections.push_back(Game::Tick.Add([this](float dt) { PerformTick(dt); }));
        tickConnections.push_back(Game::TutorialTick.Add([this](float dt) { PerformTick(dt); }));
    } else if (!listen) {
        tickConnections.clear();
    }
}

void Hospital::PerformTick(float deltaTime) {
    (void)deltaTime;
    bool anyFinished = false;
    // Goes by index and reads the size anew each time, because BuildTick can raise events whose
    // handlers append to roomsBuilding; an iterator could be left dangling by that.
    for (std::size_t i = 0; i < roomsBuilding.size(); ++i) {
        roomsBuilding[i]->BuildTick();
        anyFinished = anyFinished || roomsBuilding[i]->Builded();
    }
    // Records leave only between ticks: those whose construction ended in this tick, and any
    // finished one, which has nothing left to tick.
    if (!toRemoveAfterTick.empty() || anyFinished) {
        // A room that finishes inside BuildTick is queued by OnBuildEnd during the loop above and
        // leaves here in the same tick. The queue holds plain addresses, so it is emptied together
        // with the removal.
        std::erase_if(roomsBuilding, [this](const std::shared_ptr<Data::HospitalDataRoom>& r) {
            return r->Builded() || std::find(toRemoveAfterTick.begin(), toRemoveAfterTick.end(),
                                             r.get()) != toRemoveAfterTick.end();
        });
        toRemoveAfterTick.clear();
    }
}

// --- Loading --------------------------------------------------------------------------------

void Hospital::Load() {
    // The routine leaves isLoading set even when it stops on a failure, so a tower is loaded once
    // at most and further calls do nothing.
    if (isLoaded || isLoading) {
        return;
    }
    isLoading = true;
    StartRoutine(AsyncLoad());
}

// The waits between the steps give each its own frame. While they run isLoaded is still false, so
// the change events raised by reading and rebuilding cannot save a half-built tower.
Engine::Routine Hospital::AsyncLoad() {
    std::string text;
    if (auto* store = SaveHandler::Module()) {
        text = store->Get<std::string>(Key());
    }
    // No store and no saved text are treated alike: the game starts with the initial tower, which
    // goes through the same reading and rebuilding as a saved one.
    if (text.empty()) {
        text = Data::CreateInitialHospital()->ToText();
    }
    co_await Engine::WaitForNextFrame{};

    try {
        data->ReadText(text);
    } catch (const std::exception& e) {
        Engine::Log::Error("[Hospital.Load : the saved tower \"" + Key() + "\" cannot be read] " +
                           e.what());
        // Saving must stop before the routine ends, or a later save could replace the text that
        // could not be read.
        StopSaving();
        co_return;
    }
    co_await Engine::WaitForNextFrame{};

    try {
        GenerateHospitalFromData();
    } catch (const std::exception& e) {
        // The start stops here; the game must not write its save over the tower it could not
        // show, so nothing is saved for the rest of this run.
        const std::string message =
            "[Hospital.Load : the saved tower \"" + Key() + "\" cannot be rebuilt] " + e.what();
        Engine::Log::Error(message);
        StopSaving();
        RebuildFailed.Raise(message);
        co_return;
    }
    co_await Engine::WaitForNextFrame{};

    // The characters come after the rooms because their records are attached to the rooms'
    // holders. Failures in this step are logged and do not stop the load.
    GenerateNPCsFromData();
    co_await Engine::WaitForNextFrame{};

    // From here on Save takes effect, and floors added later update the edit floor themselves.
    isLoaded = true;
    // OnCreateRoom reads this flag, so CreatedRoom is not raised for the rooms rebuilt during the
    // first load.
    RuntimePrefs::Set<bool>("HospitalInitialized", true, true);
    // What the records ask of the tower: its rooms for the doctors' specialisations and its
    // break room for the waiting queue.
    Engine::Ref<Hospital> self(this);
    NonPlayerCharacter::Doctors::SpecificationSelection::TowerRooms = [self] {
        Hospital* tower = self.Get();
        return tower != nullptr ? tower->Data()->SpecialisationRooms() : std::vector<std::string>{};
    };
    Data::WaitingQueueData::BreakRoom = [self]() -> const Data::HospitalDataRoom* {
        Hospital* tower = self.Get();
        HospitalRoom* room = tower != nullptr ? tower->BreakRoom() : nullptr;
        return room != nullptr ? room->Data().get() : nullptr;
    };
    // Placed once, now that all loaded floors are counted; OnGenerateLevel skips this during the
    // load.
    RefreshEditLevel();
    if (auto* button = ComponentExtensions::GetComponentInAnchestorsByName<UI::ITowerBound>(
            this, "btn_DoctorTrainingMenu")) {
        int onRoof = 0;
        if (data->Roof()) {
            for (const auto& record : data->Roof()->Holder().AllNPCs()) {
                // The comparison adds 1 for a doctor and 0 for anyone else: two doctors and a
                // patient on the roof give 2.
                onRoof +=
                    std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(record) != nullptr;
            }
        }
        button->Setup(this, onRoof);
    }
}

void Hospital::StopSaving() {
    if (Game* game = Game::Current()) {
        // This is the whole game's switch, not the tower's own, so it stops more than the writing
        // of this tower.
        game->IsSaveEnabled = false;
    }
}

void Hospital::GenerateHospitalFromData() {
    // The lobby takes the loaded record: its paths and places come with it.
    const auto& loadedLobby = data->Lobby();
    // The record made in OnCreate has to go first, or the tick would keep two lobbies.
    std::erase_if(roomsBuilding, [](const auto& r) { return r->IsLobby(); });
    roomsBuilding.push_back(loadedLobby);
    lobby->Setup(loadedLobby);
    roomConnections.push_back(
        loadedLobby->BuildFinished.Add([this](Data::HospitalDataRoom& r) { OnBuildEnd(r); }));
    roomConnections.push_back(
        loadedLobby->Changed.Add([this](Data::HospitalDataRoom&) { Save(); }));
    if (HospitalRoof* top = Roof()) {
        top->SetData(data->Roof());
    }
    data->ListenTo(*data->Lobby());
    data->ListenTo(*data->Roof());
    data->ListenTo(*data->Waitingqueue());
    // The loop runs over its own copy of the list, so handlers that touch the data's floors cannot
    // upset it.
    const auto floors = data->Levels();
    for (const auto& level : floors) {
        data->ListenTo(*level);
        // The view must exist before the sides are rebuilt, since RebuildSide takes the last entry
        // of levels as the view of this floor.
        OnGenerateLevel(*level);
        for (const bool isLeft : {true, false}) {
            try {
                RebuildSide(*level, isLeft);
            } catch (const std::exception& e) {
                // Adds the place to the message, for example "floor 2, left: ..." followed by the
                // cause, and passes it on to AsyncLoad, which stops the load and the saving.
                throw Exception::HospitalException("floor " + std::to_string(level->Index()) +
                                                   ", " + (isLeft ? "left" : "right") + ": " +
                                                   e.what());
            }
        }
    }
}

// Restores one side of a floor from its record; a missing or empty side is left as it is. It
// relies on the floor's view being the newest in levels.
void Hospital::RebuildSide(Data::HospitalDataLevel& level, bool isLeft) {
    const std::shared_ptr<Data::HospitalDataRoom> room = isLeft ? level.Left() : level.Right();
    if (!room || room->IsEmpty()) {
        return;
    }
    // A copy, so that the text stays valid while the level works on the same side.
    const std::string id = room->RoomId();
    if (isLeft) {
        level.SetLeft(id);
    } else {
        level.SetRight(id);
    }
    HospitalLevel* view = levels.empty() ? nullptr : levels.back();
    if (view != nullptr) {
        // A view keeps its failure as text, so it has to be asked for after the side is set;
        // otherwise a room that could not be shown would pass unnoticed.
        if (std::string failure = view->TakeFailure(); !failure.empty()) {
            throw Exception::HospitalException(failure);
        }
    }
    room->SetBreakRoom(data->Waitingqueue());
    // Three cases: an unfinished room goes on building with the time it had left, a finished one
    // still locked is made ready to be opened, and one finished and unlocked needs nothing more.
    if (!room->Builded()) {
        room->Build(room->RemainingTime());
        roomConnections.push_back(
            room->BuildFinished.Add([this](Data::HospitalDataRoom& r) { OnBuildEnd(r); }));
    } else if (!room->Unlocked()) {
        room->SetBuildReadyAfterLoad();
    }
}

void Hospital::GenerateNPCsFromData() {
    // When set, this hook takes over the whole step and the plain attaching below is not run. An
    // exception from it is logged and the load goes on without the rest.
    if (GenerateCharacters) {
        try {
            GenerateCharacters(*this);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        }
        return;
    }
    // Without the characters (a tower on its own) the records are attached to their rooms one
    // by one, each guarded, so that a damaged one is logged and the rest still count.
    std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>> doctors;
    const auto collect = [&doctors](Data::HospitalDataRoom& room) {
        for (const auto& record : room.Holder().AllNPCs()) {
            try {
                if (!record) {
                    continue;
                }
                record->AttachTo(room.Holder());
                if (auto doctor =
                        std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(record)) {
                    // Collected only after AttachTo has succeeded, so a doctor whose record throws
                    // never reaches the registry.
                    doctors.push_back(std::move(doctor));
                }
            } catch (const std::exception& e) {
                // A damaged record is kept in the data and skipped here; the others go on.
                Engine::Log::Exception(e);
            }
        }
    };
    try {
        collect(*data->Lobby());
        collect(*data->Roof());
        for (const auto& level : data->Levels()) {
            for (const auto& side : {level->Left(), level->Right()}) {
                if (side && !side->IsEmpty()) {
                    collect(*side);
                }
            }
        }
    } catch (const std::exception& e) {
        // Catches failures of the walk through the rooms itself, as single records have their own
        // guard. It returns before the flag and the registry are touched.
        Engine::Log::Exception(e);
        return;
    }
    RuntimePrefs::Set<bool>("InstantiatedNPCs", true, true);
    auto& registry = NonPlayerCharacter::DoctorController::Instance();
    // Doctors go only into a registry nobody has used yet, so one that is already filled does not
    // receive them a second time.
    if (registry.IsUnused()) {
        for (const auto& doctor : doctors) {
            registry.Add(doctor);
        }
    }
}

// --- Floors and rooms -----------------------------------------------------------------------

std::shared_ptr<Data::HospitalDataRoom> Hospital::Share(Data::HospitalDataRoom& room) const {
    // The events hand over a plain reference, so the owning pointer is found by comparing
    // addresses. Only the sides of floors are searched; any other record, such as the lobby's,
    // gives null.
    for (const auto& level : data->Levels()) {
        if (level->Left().get() == &room) {
            return level->Left();
        }
        if (level->Right().get() == &room) {
            return level->Right();
        }
    }
    return nullptr;
}

// Creates the view of a floor, both for the load and for a floor added in play. The view needs
// shared ownership of the record, hence the search by address; a floor the data does not list is
// ignored.
void Hospital::OnGenerateLevel(Data::HospitalDataLevel& level) {
    std::shared_ptr<Data::HospitalDataLevel> shared;
    for (const auto& candidate : data->Levels()) {
        if (candidate.get() == &level) {
            shared = candidate;
        }
    }
    if (!shared) {
        return;
    }
    const Engine::Template source = PrefabResources::Instance().Get("Prefabs/HospitalLevel");
    if (!source.Valid()) {
        throw Exception::RoomPrefabException("Unable to find the floor template!");
    }
    Engine::SceneObject& copy = Engine::Instantiate(source, &GetSceneObject());
    auto* view = copy.GetComponent<HospitalLevel>();
    if (view == nullptr) {
        throw Exception::RoomPrefabException("The floor template has no HospitalLevel!");
    }
    // Has to come before the camera's limits are set below, because Height counts the entries of
    // levels.
    levels.push_back(view);
    view->Setup(shared);
    Engine::MeshRenderer& front = view->Faccade();
    // During the load the facade counts as visible, so the new front is shown; on a floor added
    // afterwards it starts hidden.
    front.GetSceneObject().SetActive(!isLoaded);
    std::vector<Engine::MeshRenderer*> parts;
    front.GetSceneObject().GetComponentsInChildren(parts, true);
    for (const auto* part : parts) {
        // A front added now must join the shared list, or a fade would leave it behind.
        FaccadeController::AddMaterials(part->Materials());
    }
    Listen(level.OnCreateLeft, [this](Data::HospitalDataRoom& r) { OnCreateRoom(r); });
    Listen(level.OnCreateRight, [this](Data::HospitalDataRoom& r) { OnCreateRoom(r); });
    if (isLoaded) {
        RefreshEditLevel();
    }
    Events::CameraControl::LevelWidth = HospitalLevel::Width;
    Events::CameraControl::LevelHeight = HospitalLevel::Height;
    Events::CameraControl::TowerHeight = Height();
}

void Hospital::OnCreateRoom(Data::HospitalDataRoom& room) {
    std::shared_ptr<Data::HospitalDataRoom> shared = Share(room);
    if (!room.IsEmpty() && shared) {
        // A room that is already built may get in here as well; the next tick takes it out again.
        roomsBuilding.push_back(shared);
    }
    // The list may no longer match the tower's fronts, so it is dropped; the next fade collects it
    // anew before its first step.
    FaccadeController::Clear();
    roomConnections.push_back(room.Changed.Add([this](Data::HospitalDataRoom&) { Save(); }));
    // BuildReady leads to the same handler as BuildFinished, so OnBuildEnd has to cope with being
    // called more than once for a room.
    roomConnections.push_back(
        room.BuildReady.Add([this](Data::HospitalDataRoom& r) { OnBuildEnd(r); }));
    // Not raised while rooms are being swapped or before the tower has been initialised, so
    // listeners hear only of rooms created in play.
    if (!CreatedRoom.Empty() && !HospitalRoom::Swap::IsEnabled() &&
        RuntimePrefs::Get<bool>("HospitalInitialized", false)) {
        CreatedRoom.Raise();
    }
}

// May be called repeatedly for one room. BuiltRoom is raised only while the room is registered and
// not yet queued for removal, so a second call, before or after the tick that removes it, raises
// nothing more.
void Hospital::OnBuildEnd(Data::HospitalDataRoom& room) {
    const bool registered = std::any_of(roomsBuilding.begin(), roomsBuilding.end(),
                                        [&room](const auto& r) { return r.get() == &room; });
    if (registered && std::find(toRemoveAfterTick.begin(), toRemoveAfterTick.end(), &room) ==
                          toRemoveAfterTick.end()) {
        // Queued before the event is raised, so a listener that leads back here finds the room
        // already handled. It is not erased at once because PerformTick may be going through
        // roomsBuilding.
        toRemoveAfterTick.push_back(&room);
        BuiltRoom.Raise(room);
    }
    room.SetBreakRoom(data->Waitingqueue());
    Save();
}

float Hospital::Height() const {
    // The extra one is the lobby: three floors of height 2.5 give 10.
    return static_cast<float>(levels.size() + 1) * HospitalLevel::Height;
}

float Hospital::Width() const {
    return HospitalLevel::Width;
}

bool Hospital::AllFloorsFull() const {
    // With no floors at all this is true, so an empty tower counts as full and gets the edit floor
    // offered.
    return std::none_of(levels.begin(), levels.end(),
                        [](const HospitalLevel* l) { return l->HasFreeSpot(); });
}

void Hospital::RefreshEditLevel() {
    if (editLevel == nullptr) {
        return;
    }
    Engine::SceneObject& object = editLevel->GetSceneObject();
    // The same height as Height(): with three floors the edit floor sits at four times the floor
    // height, just above the third.
    object.GetTransform().SetLocalPosition(
        Engine::Vector3(0.0f, HospitalLevel::Height * static_cast<float>(levels.size() + 1), 0.0f));
    object.SetAsLastSibling();
    object.SetActive(true);
}

void Hospital::SetEditMode(bool editMode) {
    (void)editMode;
    if (editLevel != nullptr) {
        // In either mode the edit floor shows only while no floor has a free spot.
        editLevel->GetSceneObject().SetActive(AllFloorsFull());
    }
}

// --- Queries --------------------------------------------------------------------------------

HospitalRoof* Hospital::Roof() {
    // Looked up on first use and then kept; as long as none is found, each call searches again.
    if (!roof) {
        roof = Engine::Ref<HospitalRoof>(
            ComponentExtensions::GetComponentInAnchestorsByName<HospitalRoof>(this,
                                                                              "HospitalRoof"));
    }
    return roof.Get();
}

HospitalRoom* Hospital::BreakRoom() {
    // Keeps the first break room found, so frequent callers such as FindCorridor do not go through
    // the rooms each time. AllBreakRooms does the full search.
    if (!breakRoom) {
        for (HospitalRoom* room : rooms) {
            if (room->Data() && room->Data()->IsBreak()) {
                breakRoom = Engine::Ref<HospitalRoom>(room);
                break;
            }
        }
    }
    return breakRoom.Get();
}

// Usually keeps a character on its old floor and now and then sends it to another. Null means
// there is no floor besides the break room's.
HospitalLevel* Hospital::FindCorridor(HospitalLevel* old) {
    // Every floor but the break room's; counted and picked in place, since every idle walk of
    // every doctor asks.
    HospitalRoom* breakRoom = BreakRoom();
    HospitalLevel* breakFloor = breakRoom != nullptr ? breakRoom->Level() : nullptr;
    const auto count = [&](HospitalLevel* without) {
        return static_cast<int>(std::count_if(levels.begin(), levels.end(), [&](HospitalLevel* l) {
            return l != breakFloor && l != without;
        }));
    };
    const auto pick = [&](HospitalLevel* without, int index) -> HospitalLevel* {
        for (HospitalLevel* level : levels) {
            // The order of the conditions matters: index counts down only on floors that qualify.
            // With index 1 and the floors A, break floor, B, A takes it to 0, the break floor
            // leaves it there and B is returned.
            if (level != breakFloor && level != without && index-- == 0) {
                return level;
            }
        }
        return nullptr;
    };
    const int candidates = count(nullptr);
    if (candidates == 0) {
        return nullptr;
    }
    // About one call in eight changes floor, and only with at least three candidates. With four of
    // them, old included, the choice falls on the other three.
    if (Engine::Random::Value() <= 0.125f && candidates > 2) {
        const int others = count(old);
        return pick(old, Engine::Random::Range(0, others));
    }
    // Otherwise the old floor is kept; only a character without one gets a floor drawn from all
    // candidates.
    if (old != nullptr) {
        return old;
    }
    return pick(nullptr, Engine::Random::Range(0, candidates));
}

std::vector<HospitalRoom*> Hospital::AllBreakRooms() const {
    std::vector<HospitalRoom*> found;
    for (HospitalRoom* room : rooms) {
        if (room->Data() && room->Data()->IsBreak()) {
            found.push_back(room);
        }
    }
    return found;
}

// Compares the identifier of the room's holder; FindProducingRoom compares the record's own, so
// the two numbers must not be mixed up. Rooms without a record are passed over.
HospitalRoom* Hospital::FindRoom(int holderIdentifier) const {
    for (HospitalRoom* room : rooms) {
        if (room->Data() && room->Data()->Holder().Identifier() == holderIdentifier) {
            return room;
        }
    }
    return nullptr;
}

HospitalRoom* Hospital::FindProducingRoom(int producingRoomIdentifier) const {
    for (HospitalRoom* room : rooms) {
        if (room->Data() && room->Data()->Identifier() == producingRoomIdentifier) {
            return room;
        }
    }
    return nullptr;
}

// Both flags must match exactly, and the first such room in the order of rooms wins. With true and
// false it finds a room where a patient is present but no doctor.
HospitalRoom* Hospital::FindBestTreatmentRoom(bool hasPatient, bool hasDoctor) const {
    for (HospitalRoom* room : rooms) {
        const auto& record = room->Data();
        if (!record || !record->IsDoctorAttachable()) {
            continue;
        }
        const auto& slots = record->Holder().Slots();
        if (slots.Contains<NonPlayerCharacter::PatientData>() == hasPatient &&
            slots.Contains<NonPlayerCharacter::DoctorData>() == hasDoctor) {
            return room;
        }
    }
    return nullptr;
}

// Looks for any room of this kind whose place for that sort of character is free: a doctor fits
// beside a patient, but not beside another doctor. Null, or a record that is neither, never fits.
bool Hospital::CheckRoomNPCFitsTo(const std::string& roomId,
                                  const NonPlayerCharacter::NPCData* data) const {
    if (data == nullptr || (!data->IsDoctor() && !data->IsPatient())) {
        return false;
    }
    for (HospitalRoom* room : rooms) {
        const auto& record = room->Data();
        if (!record || record->RoomId() != roomId) {
            continue;
        }
        const auto& slots = record->Holder().Slots();
        if (data->IsDoctor() ? !slots.Contains<NonPlayerCharacter::DoctorData>()
                             : !slots.Contains<NonPlayerCharacter::PatientData>()) {
            return true;
        }
    }
    return false;
}

// Only takes the room off the list used by the searches; the object itself is not destroyed, and a
// room not listed changes nothing.
void Hospital::RemoveRoom(HospitalRoom* room) {
    std::erase(rooms, room);
}

// --- Saving ---------------------------------------------------------------------------------

void Hospital::Save() {
    // Changes raised during the load end here, since the records would only be written back as
    // they were read.
    if (!isLoaded || SaveHandler::Module() == nullptr) {
        return;
    }
    // Only a mark: ten changes in one frame still lead to a single write when the flush runs.
    pendingSave = true;
    SaveFlush& flush = Flush();
    // The registration may belong to a loop that has ended or been replaced, and a request to it
    // would be lost or reach a dead object.
    if (flush.loop == nullptr || flush.alive.expired() ||
        flush.loop != Engine::FrameLoop::Current()) {
        RegisterFlush(*this);
    }
    // With no loop running no flush would ever come, so the write happens now.
    if (Engine::FrameLoop::Current() == nullptr) {
        FlushSave();
        return;
    }
    Flush().loop->RequestFlush(Flush().id);
}

// Called by the frame's flush and also before the store saves; whichever comes second finds the
// mark cleared and does nothing.
void Hospital::FlushSave() {
    if (pendingSave) {
        Write(nullptr);
    }
}

// Writes without waiting for the flush and logs the trigger. Write clears the mark, so the same
// frame does not write the tower again.
void Hospital::Save(const std::string& trigger) {
    if (!isLoaded) {
        return;
    }
    Write(trigger.c_str());
}

void Hospital::Write(const char* reason) {
    auto* store = SaveHandler::Module();
    pendingSave = false;
    if (store == nullptr) {
        return;
    }
    // Only the tower's saved members are copied here; the writer thread writes the text from
    // them when the store saves (a read of the key before that writes it on this thread), and
    // the preferences' mirror of it from the rooms as they were last written there.
    const auto snapshot = data->TakeTextSnapshot();
    // Each function holds its own copy of the snapshot and must not reach into data, which the
    // game goes on changing while the text is being made.
    store->SetLater(
        Key(), [snapshot] { return snapshot.Text(); },
        [snapshot] { return snapshot.EncodedText(); });
    if (reason != nullptr) {
        Engine::Log::Info(std::string("Save Hospital from ") + reason);
    }
}

// --- Facade ---------------------------------------------------------------------------------

std::vector<std::shared_ptr<Engine::Material>>& Hospital::FaccadeController::Materials() {
    return FacadeMaterials();
}

void Hospital::FaccadeController::SetMaterials(
    const std::vector<std::shared_ptr<Engine::Material>>& list) {
    // Cleared before the new list is read, so the shared list itself must not be passed in.
    Materials().clear();
    AddMaterials(list);
}

void Hospital::FaccadeController::AddMaterials(
    const std::vector<std::shared_ptr<Engine::Material>>& list) {
    auto& materials = Materials();
    materials.insert(materials.end(), list.begin(), list.end());
}

float Hospital::FaccadeController::GetFloat(const std::string& name) {
    // The first material with the property speaks for all of them, as SetFloat gives every one the
    // same value. Without any the answer is 0.
    for (const auto& material : Materials()) {
        if (material && material->HasProperty(name)) {
            return material->GetFloat(name);
        }
    }
    return 0.0f;
}

void Hospital::FaccadeController::SetFloat(const std::string& name, float value) {
    for (const auto& material : Materials()) {
        if (material && material->HasProperty(name)) {
            material->SetFloat(name, value);
        }
    }
}

void Hospital::CollectFaccadeMaterials() {
    std::vector<std::shared_ptr<Engine::Material>> list;
    std::vector<Engine::MeshRenderer*> parts;
    const auto add = [&](Engine::MeshRenderer& front) {
        // The buffer is shared by all calls of this helper, so it is emptied first to keep the
        // parts of one front from being added again with the next.
        parts.clear();
        front.GetSceneObject().GetComponentsInChildren(parts, true);
        for (const auto* part : parts) {
            list.insert(list.end(), part->Materials().begin(), part->Materials().end());
        }
    };
    add(lobby->Faccade());
    // The edit floor is not in levels and has to be added separately, or its front would not fade
    // with the others.
    if (editLevel != nullptr) {
        add(editLevel->Faccade());
    }
    for (HospitalLevel* level : levels) {
        add(level->Faccade());
    }
    FaccadeController::SetMaterials(list);
}

void Hospital::SetFaccadeObjectsActive(bool active) {
    lobby->Faccade().GetSceneObject().SetActive(active);
    if (editLevel != nullptr) {
        editLevel->Faccade().GetSceneObject().SetActive(active);
    }
    for (HospitalLevel* level : levels) {
        level->Faccade().GetSceneObject().SetActive(active);
    }
}

// Brings one room's label in line with the current state: labels show only while the facade is
// hidden. A room without a label is left alone.
void Hospital::ShowRoomLabel(Engine::SceneObject& room) const {
    if (Engine::SceneObject* label = room.FindChild(kRoomLabel)) {
        label->SetActive(!isFaccedeVisible);
    }
}

void Hospital::ShowRoomLabels(bool show) {
    const auto apply = [show](HospitalRoom* room) {
        if (room != nullptr) {
            if (Engine::SceneObject* label = room->GetSceneObject().FindChild(kRoomLabel)) {
                label->SetActive(show);
            }
        }
    };
    for (HospitalRoom* room : rooms) {
        apply(room);
    }
    // Placeholders are not part of rooms, but they carry labels too.
    for (HospitalRoom* room : placeHolders) {
        apply(room);
    }
}

// Starts a fade in or out, which TickFaccade then carries on. Sound and statue are set before the
// check for a change, so calling it again with the same value still restores both.
void Hospital::ShowFaccade(bool show) {
    if (auto* sound = SoundManager::TryInstance()) {
        if (show) {
            sound->TurnVolumeOff();
        } else {
            sound->TurnVolumeOn();
        }
    }
    if (auto* controller = HospitalController::Instance()) {
        if (Enviroment::Environment* scenery = controller->GetEnvironment()) {
            scenery->SetStatueActive(show);
        }
    }
    if (isFaccedeVisible == show) {
        return;
    }
    // The fronts must be active from the start of a fade in to be seen at all. For a fade out they
    // stay active and TickFaccade switches them off at the end.
    if (show) {
        SetFaccadeObjectsActive(true);
        ShowRoomLabels(false);
    }
    // Each change of direction adds a pair of subscriptions. If a fade is turned round midway two
    // pairs run, and one tick moves alpha twice, for example towards 1 from 0.5 to 0.55 and then
    // to 0.595.
    faccadeTicks.push_back(Game::Tick.Add([this](float dt) { TickFaccade(dt); }));
    faccadeTicks.push_back(Game::TutorialTick.Add([this](float dt) { TickFaccade(dt); }));
    // Set before the event, so listeners already see the new state.
    isFaccedeVisible = show;
    FaccadeChanged.Raise();
}

void Hospital::TickFaccade(float deltaTime) {
    (void)deltaTime;
    // The list is empty after a room was created, so it is collected again here. If there is still
    // nothing to fade, the subscriptions stay and the next tick tries once more.
    if (!FaccadeController::IsInitialized()) {
        CollectFaccadeMaterials();
        if (!FaccadeController::IsInitialized()) {
            return;
        }
    }
    const float target = isFaccedeVisible ? 1.0f : 0.0f;
    float a = FaccadeController::GetFloat(kAlpha);
    // From 0 towards 1 this gives 0.1, 0.19, 0.271 and so on; the 36th call comes within 0.025 of
    // the target and ends the fade.
    a += (target - a) * kFadeStep;
    if (std::abs(a - target) <= kFadeSnap) {
        // Only a fade out has work left: the fronts are switched off and the labels appear once
        // nothing of the facade is left to see.
        if (!isFaccedeVisible) {
            SetFaccadeObjectsActive(false);
            ShowRoomLabels(true);
        }
        // One fade's pair of subscriptions ends; a fade turned round keeps the other one.
        for (int i = 0; i < 2 && !faccadeTicks.empty(); ++i) {
            faccadeTicks.back().Disconnect();
            faccadeTicks.pop_back();
        }
        a = target;
    }
    // Also written in the last step, so the materials end exactly at 0 or 1 and the next fade
    // starts from there.
    FaccadeController::SetFloat(kAlpha, a);
}

void Hospital::DeactivateFaccade() {
    ShowFaccade(false);
    if (auto* sound = SoundManager::TryInstance()) {
        sound->TurnVolumeOn();
    }
}

// Shows the facade without a fade and without raising FaccadeChanged. If no materials can be
// collected, it returns with only the sound changed.
void Hospital::ActivateFaccadeInstant() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->TurnVolumeOff();
    }
    if (!FaccadeController::IsInitialized()) {
        CollectFaccadeMaterials();
        if (!FaccadeController::IsInitialized()) {
            return;
        }
    }
    SetFaccadeObjectsActive(true);
    ShowRoomLabels(false);
    FaccadeController::SetFloat(kAlpha, 1.0f);
    // A fade out still running now aims at 1, finds alpha already there and ends at its next call
    // without switching the fronts off.
    isFaccedeVisible = true;
}

// Moves only the camera, if there is one; the facade's own state and its fade are not touched
// here.
void Hospital::HideFaccade() {
    if (auto* camera = Events::CameraControl::Instance()) {
        camera->CenterHorizontal();
        camera->ZoomTo(0.19f);
    }
}

}  // namespace QueloHospitalMobile::Hospital
