/*
 * Creates the scene's tower, waits for it to load and then gives the rest of the game access to
 * it, its rooms and the build mode. Initialize starts a routine that reads pictures ahead, copies
 * the prefab, makes the copy active, loads it and raises two events once it stands. The reference
 * to the active tower is shared by that routine, the camera handlers and the queries. AllRooms
 * walks the floor views, while GetRoomCountById counts the records behind them.
 */
#include "hospital/scene/HospitalController.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "core/exceptions/GameExceptions.h"
#include "core/input/CameraControl.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PictureReadAhead.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineWaits.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Environment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"

#include <algorithm>

namespace QueloHospitalMobile::Hospital {

void HospitalController::OnCreate() {
    if (instance != nullptr && instance != this) {
        Engine::Destroy(this);
        return;
    }
    instance = this;
    hospitalPrefab = PrefabResources::Instance().Get("Prefabs/Hospital");
}

void HospitalController::OnDestroy() {
    // A duplicate turned away by OnCreate is destroyed too, so only the registered controller
    // clears the pointer; without the test Instance() would become null while the first one still
    // lives.
    if (instance == this) {
        instance = nullptr;
    }
}

void HospitalController::Initialize() {
    // isInitializing stays true after the tower stands, so a second call ends here and no second
    // tower is made.
    if (isInitializing) {
        return;
    }
    // The lookup in OnCreate may have found nothing, so it is repeated. The throw comes before
    // isInitializing is set, which is what lets a later call try again.
    if (!hospitalPrefab.Valid()) {
        hospitalPrefab = PrefabResources::Instance().Get("Prefabs/Hospital");
        if (!hospitalPrefab.Valid()) {
            throw Exception::InitialisationException("Unable to load hospital prefab!");
        }
    }
    if (isInitialized) {
        return;
    }
    isInitializing = true;
    StartRoutine(InitializeHospital());
    environment = Engine::Ref<Enviroment::Environment>(
        ComponentExtensions::GetComponentInAnchestorsByName<Enviroment::Environment>(
            this, "Environment"));
}

Engine::Routine HospitalController::InitializeHospital() {
    // The tower shows large pictures (the lobby, the roof, the facades, the empty room place):
    // read a few a frame before it is made, in frames of their own, rather than all in the
    // frame that makes it.
    PictureReadAhead pictures({hospitalPrefab,
                               PrefabResources::Instance().Get("Prefabs/HospitalLevel"),
                               PrefabResources::Instance().GetRoom("placeholder")});
    while (pictures.Pending() > 0) {
        pictures.Step();
        co_await Engine::WaitForNextFrame{};
    }
    Engine::SceneObject& copy = Engine::Instantiate(hospitalPrefab, &GetSceneObject());
    Hospital* tower = copy.GetComponent<Hospital>();
    if (tower == nullptr) {
        throw Exception::InitialisationException("The hospital prefab has no Hospital!");
    }
    // The wait below reads active, so it is set before loading starts. Setup comes before Load
    // because the name it gives is also the save key.
    SetActive(tower);
    tower->Setup(0);
    tower->Load();
    while (!(active && active->IsLoaded())) {
        co_await Engine::WaitForNextFrame{};
    }
    active->ShowFaccade(true);
    // The tower joins the list only after loading, so Count and AllRooms leave out a half-loaded
    // one. The mode event comes first, so a listening building floor has set its visibility and
    // the roof's height before BuildedHospital is heard. IsInitialized still reads false during
    // both events.
    hospitals.push_back(active);
    OnModeChanged.Raise(false);
    BuildedHospital.Raise();
    isInitialized = true;
}

void HospitalController::SetActive(Hospital* tower) {
    cameraConnections.clear();
    active = Engine::Ref<Hospital>(tower);
    auto* camera = Events::CameraControl::Instance();
    if (tower != nullptr && camera != nullptr) {
        // The handlers hold a Ref and ask it for the tower when the camera event comes, so an
        // event after the tower's destruction does nothing.
        Engine::Ref<Hospital> ref(tower);
        cameraConnections.push_back(camera->OnZoomedOut.Add([ref] {
            if (Hospital* t = ref.Get()) {
                t->ActivateFaccade();
            }
        }));
        cameraConnections.push_back(camera->OnInteraction.Add([ref] {
            if (Hospital* t = ref.Get()) {
                t->DeactivateFaccade();
            }
        }));
    }
}

void HospitalController::Add(std::shared_ptr<Prototype::Room> room) {
    if (active && active->Data() != nullptr && active->Data()->Current()) {
        Prototype::PrototypesExtension::SelectRoom(std::move(room));
    }
}

void HospitalController::ActivateEditMode() {
    mode = Modes::Edit;
    OnModeChanged.Raise(true);
}

void HospitalController::ActivateDefaultMode() {
    mode = Modes::Default;
    OnModeChanged.Raise(false);
}

void HospitalController::ResetBuildMode() {
    Hospital* tower = active.Get();
    if (tower == nullptr || tower->Levels().empty()) {
        return;
    }
    // While the building floor shows, the roof stands one floor height higher, so it is lowered by
    // that much. The mode event below makes SetEditable set the height outright, so the two steps
    // do not add up.
    if (HospitalLevel* edit = tower->EditLevel(); edit != nullptr && edit->IsActiveAndEnabled() &&
                                                  edit->GetSceneObject().ActiveInHierarchy()) {
        if (HospitalRoof* roof = tower->Roof()) {
            auto& t = roof->GetTransform();
            t.SetLocalPosition(t.LocalPosition() -
                               Engine::Vector3(0.0f, HospitalLevel::Height, 0.0f));
            roof->ReplaceNonPlayerCharacters();
        }
    }
    Prototype::PrototypesExtension::SelectRoom(nullptr);
    mode = Modes::Default;
    OnModeChanged.Raise(false);
}

std::vector<HospitalRoom*> HospitalController::AllRooms() const {
    std::vector<HospitalRoom*> all;
    const auto add = [&all](HospitalRoom* room) {
        if (room != nullptr) {
            all.push_back(room);
        }
    };
    for (const auto& tower : hospitals) {
        if (!tower) {
            continue;
        }
        // Two passes put a tower's left rooms before its right ones: floors 0 and 1 yield left 0,
        // left 1, right 0, right 1. Sides without a room are skipped.
        for (HospitalLevel* level : tower->Levels()) {
            add(level->Left());
        }
        for (HospitalLevel* level : tower->Levels()) {
            add(level->Right());
        }
    }
    // A room listed twice keeps its first place. The rooms sorted by address show whether any
    // is (usually none) and, if so, which.
    std::vector<HospitalRoom*> sorted(all);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
        return all;
    }
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<bool> kept(sorted.size(), false);
    std::size_t out = 0;
    // With x, y, x in the list, the third entry finds its mark already set, so out stops at 2 and
    // x, y remain. out never passes the entry being read, so writing into the same vector loses
    // nothing.
    for (HospitalRoom* room : all) {
        const auto at = static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), room) - sorted.begin());
        if (!kept[at]) {
            kept[at] = true;
            all[out++] = room;
        }
    }
    all.resize(out);
    return all;
}

int HospitalController::GetRoomCountById(const std::string& id, int hospitalId) const {
    const Hospital* tower = active.Get();
    // An id outside the list, such as -1, falls back to the active tower.
    if (!hospitals.empty() && hospitalId >= 0 && hospitalId < Count()) {
        tower = hospitals[static_cast<std::size_t>(hospitalId)].Get();
    }
    if (tower == nullptr || tower->Data() == nullptr) {
        return 0;
    }
    int count = 0;
    for (const auto& level : tower->Data()->Levels()) {
        // Each comparison adds 0 or 1, so a floor with this room on both sides counts 2.
        count += level->Left() && level->Left()->RoomId() == id;
        count += level->Right() && level->Right()->RoomId() == id;
    }
    return count;
}

HospitalRoom* HospitalController::GetBreakRoomForDoctor(
    const NonPlayerCharacter::NPC& doctor) const {
    return doctor.Data() ? GetBreakRoomForDoctor(*doctor.Data()) : nullptr;
}

HospitalRoom* HospitalController::GetBreakRoomForDoctor(
    const NonPlayerCharacter::NPCData& doctor) const {
    Hospital* tower = active.Get();
    if (tower == nullptr) {
        return nullptr;
    }
    HospitalRoom* remembered = nullptr;
    for (HospitalRoom* room : tower->AllBreakRooms()) {
        const auto& record = room->Data();
        if (!record->Builded() || !record->Unlocked()) {
            return nullptr;
        }
        // Kept in case no break room has a free place: with two ready but full rooms, the doctor
        // still gets the first.
        if (remembered == nullptr) {
            remembered = room;
        }
        if (record->Holder().HasFreeSpot(&doctor)) {
            return room;
        }
    }
    return remembered;
}

}  // namespace QueloHospitalMobile::Hospital
