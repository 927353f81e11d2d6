// The room modes (assign, build, swap) and the operations that complete them: placing a chosen
// character, building a chosen room kind into a placeholder, moving two rooms.
#include "characters/AnimationContainer.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "core/input/CameraControl.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/SceneMeshes.h"

#include <algorithm>
#include <string>

namespace QueloHospitalMobile::Hospital {

namespace {

Hospital* ActiveTower() {
    auto* controller = HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

// A missing save store counts as the flag not being set, so without a store the camera still saves
// and restores its view.
bool CameraDisabled() {
    auto* store = SaveHandler::Module();
    return store != nullptr && store->Get<bool>("DisabledCamera", false);
}

void PlayBuildSound() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->InvokeSound(SoundManager::Sounds::BuildRoom);
    }
}

/// The floor view of the active tower whose record has that index.
HospitalLevel* FloorView(Hospital& tower, int index) {
    // The match is on the index in the floor's record, not on the position in the list. Views
    // without a record are skipped, and no match gives null, which the swap code tests before it
    // moves anything.
    for (HospitalLevel* level : tower.Levels()) {
        if (level != nullptr && level->Data() && level->Data()->Index() == index) {
            return level;
        }
    }
    return nullptr;
}

}  // namespace

// --- Camera ------------------------------------------------------------------------------------

void HospitalRoom::SaveView() {
    if (CameraDisabled()) {
        return;
    }
    // Assign, build and swap mode each call this before they raise `Enabled`, so a listener that
    // moves the camera does so after the position to return to was stored.
    if (auto* camera = Events::CameraControl::Instance()) {
        camera->SaveCurrentPosition();
    }
    if (Hospital* tower = ActiveTower()) {
        tower->HideFaccade();
    }
}

void HospitalRoom::RestoreView() {
    if (CameraDisabled()) {
        return;
    }
    // This puts back the camera alone; the facade hidden by `SaveView` is not touched here. The
    // flag is read afresh, so its value at the end of the mode decides.
    if (auto* camera = Events::CameraControl::Instance()) {
        camera->ResetPosition();
    }
}

// --- Assign ------------------------------------------------------------------------------------

void HospitalRoom::Assign::Enable(std::shared_ptr<NonPlayerCharacter::NPCData> npc) {
    expected = true;
    // Without a record the character and the room chosen earlier stay, and the call only saves the
    // view and raises `Enabled` again.
    if (npc) {
        if (!npc->IsDoctor()) {
            selectedRoom.Reset();
        }
        selected = std::move(npc);
    }
    SaveView();
    Enabled.Raise();
}

void HospitalRoom::Assign::Disable(bool valid) {
    if (!expected) {
        return;
    }
    // The flag and the room are cleared before any event, so a listener that calls `Disable` again
    // returns at the guard above and the closing events are not raised twice.
    expected = false;
    selectedRoom.Reset();
    if (!selected) {
        return;
    }
    // The local pointer keeps the record alive for the search below while `selected` is already
    // empty, so listeners of `AssignEnd` and of the closing event find no chosen character.
    const std::shared_ptr<NonPlayerCharacter::NPCData> record = std::move(selected);
    selected.reset();
    if (Characters::Find) {
        if (NonPlayerCharacter::NPC* npc = Characters::Find(*record)) {
            NonPlayerCharacter::NPC::AssignEnd.Raise(*npc);
        }
    }
    RestoreView();
    (valid ? Disabled : Aborted).Raise();
}

void HospitalRoom::AssignNPC() {
    HospitalRoom* room = Assign::SelectedRoom();
    // This is a copy of the shared pointer, not a reference: `Disable` empties `selected`, and
    // `CannotPay` still needs the record after that.
    const std::shared_ptr<NonPlayerCharacter::NPCData> record = Assign::Selected();
    if (room == nullptr || !record || !Characters::Find) {
        return;
    }
    NonPlayerCharacter::NPC* npc = Characters::Find(*record);
    // Returning here leaves assign mode on with the character still chosen, so another room can be
    // picked.
    if (npc == nullptr || !Characters::Fits || !Characters::Fits(*npc, *room)) {
        return;
    }
    // A bought doctor is placed only when it can be paid for. Otherwise nothing is charged:
    // assign mode ends as on an abort, which lets the doctor go, and the player is told.
    if (Characters::CanBeHired && !Characters::CanBeHired(*npc)) {
        Assign::Disable(false);
        if (Characters::CannotPay) {
            Characters::CannotPay(*record);
        }
        return;
    }
    // Attaching comes before `Disable`, so listeners of `AssignEnd` and `Disabled` run when the
    // character has already been handed to its room.
    if ((record->IsDoctor() || record->IsPatient()) && Characters::Attach) {
        Characters::Attach(*npc, *room);
    }
    Assign::Disable(true);
}

// --- Build -------------------------------------------------------------------------------------

void HospitalRoom::Build::Enable(HospitalRoom* room) {
    // A second call while the mode is on does not replace the placeholder; the mode has to end
    // before another one is taken.
    if (expected) {
        return;
    }
    expected = true;
    if (room != nullptr) {
        emptyRoom = Engine::Ref<HospitalRoom>(room);
    }
    SaveView();
    Enabled.Raise();
}

void HospitalRoom::Build::Disable() {
    if (!expected) {
        return;
    }
    expected = false;
    emptyRoom.Reset();
    RestoreView();
    Disabled.Raise();
}

bool HospitalRoom::BuildRoom() {
    const std::shared_ptr<Prototype::Room> kind = Prototype::PrototypesExtension::GetSelectedRoom();
    Hospital* tower = ActiveTower();
    HospitalLevel* floor = Level();
    if (!kind || !data || !data->IsEmpty() || tower == nullptr || tower->Data() == nullptr ||
        floor == nullptr || !floor->Data()) {
        return false;
    }
    ::Price price = kind->Price();
    if (!price.CanBeBought()) {
        return false;
    }
    const bool isLeft = data->IsLeft();
    const bool newFloor = floor->IsEditable();
    if (!newFloor) {
        // The floor's own record decides whether the side is free: a side with no record or an
        // empty one may be built on, and any other refuses before the charge.
        const auto& side = isLeft ? floor->Data()->Left() : floor->Data()->Right();
        if (side && !side->IsEmpty()) {
            return false;
        }
    }
    // A kind the tables do not know, or one without a room template, would be paid for and then
    // fail to stand on its floor.
    if (!Prototype::PrototypesExtension::Contains(Prototype::Prototypes::Instance(), kind->Id()) ||
        !PrefabResources::Instance().GetRoom(kind->Id()).Valid()) {
        Engine::Log::Warning("[HospitalRoom.BuildRoom] no room template for " + kind->Id());
        return false;
    }
    // Every refusal lies above this line. Once the price is taken no path returns false, so a
    // caller that gets false knows that nothing was charged.
    price.Buy("BoughtRoom(" + kind->Name() + ")");
    // For a left placeholder on the building floor, `GenerateLevel` supplies the floor record and
    // `SetLeft` fills it. For a right one on an existing floor, no floor is generated and
    // `SetRight` fills that floor's record. The reference matters: a copy would take the room and
    // be lost before the save.
    Data::HospitalDataLevel& level = newFloor ? tower->Data()->GenerateLevel() : *floor->Data();
    if (isLeft) {
        level.SetLeft(kind->Id());
    } else {
        level.SetRight(kind->Id());
    }
    tower->Save();
    // The choice is dropped so that one selection is not built twice; the local `kind` still holds
    // its record.
    Prototype::PrototypesExtension::SelectRoom(nullptr);
    if (auto* controller = HospitalController::Instance()) {
        controller->ActivateDefaultMode();
    }
    // The mode ends before `Built` is raised, so its listeners already see build mode off and no
    // placeholder chosen.
    Build::Disable();
    PlayBuildSound();
    Built.Raise(*this);
    return true;
}

// --- Swap --------------------------------------------------------------------------------------

void HospitalRoom::Swap::Enable() {
    // Choices from an earlier round are dropped, so calling this while the mode is on starts the
    // selection over.
    enabled = true;
    firstRoom.Reset();
    secondRoom.Reset();
    if (Characters::HideForSwap) {
        Characters::HideForSwap(true);
    }
    SaveView();
    Enabled.Raise();
}

void HospitalRoom::Swap::Disable() {
    // Unlike the other two modes there is no guard: the characters are shown again and the events
    // raised even when swap mode was off. Both rooms are cleared first, so listeners of `Selected`
    // read an empty selection.
    enabled = false;
    firstRoom.Reset();
    secondRoom.Reset();
    if (Characters::HideForSwap) {
        Characters::HideForSwap(false);
    }
    Selected.Raise();
    RestoreView();
    Disabled.Raise();
}

bool HospitalRoom::Swap::SelectRoom(HospitalRoom* room) {
    if (room == nullptr) {
        Selected.Raise();
        return false;
    }
    if (firstRoom.Get() == room) {
        firstRoom.Reset();
        Selected.Raise();
        return false;
    }
    if (secondRoom.Get() == room) {
        secondRoom.Reset();
        Selected.Raise();
        return false;
    }
    // With two rooms chosen, a third is ignored without an event; one of the two must be let go
    // first.
    if (AlreadySelectedFirstRoom() && AlreadySelectedSecondRoom()) {
        return false;
    }
    // Tapping A, then B, then A again leaves only B, as the second room. A tap on C then fills the
    // first place, so C is first and B second, and `FinishedSelection` is raised instead of
    // `Selected`.
    if (!AlreadySelectedFirstRoom()) {
        firstRoom = Engine::Ref<HospitalRoom>(room);
    } else {
        secondRoom = Engine::Ref<HospitalRoom>(room);
    }
    if (AlreadySelectedFirstRoom() && AlreadySelectedSecondRoom()) {
        FinishedSelection.Raise();
    } else {
        Selected.Raise();
    }
    return true;
}

bool HospitalRoom::Swap::CanSwapRooms() {
    const HospitalRoom* first = FirstRoom();
    const HospitalRoom* second = SecondRoom();
    const Hospital* tower = ActiveTower();
    const auto movable = [](const HospitalRoom* room) {
        // The null test must stay in front, since either choice may be missing or its room gone.
        return room != nullptr && room->data && !room->data->IsEmpty() && !room->data->IsLobby() &&
               !room->data->IsRoof() && (room->data->IsLeft() || room->data->IsRight());
    };
    return tower != nullptr && tower->Data() != nullptr && first != second && movable(first) &&
           movable(second);
}

bool HospitalRoom::Swap::SwapRooms() {
    HospitalRoom* first = FirstRoom();
    HospitalRoom* second = SecondRoom();
    Hospital* tower = ActiveTower();
    if (!CanSwapRooms()) {
        Engine::Log::Warning("[HospitalRoom.Swap] two rooms of the tower's floors are needed");
        return false;
    }
    // Level and side are copied because `PerformSwap` overwrites them in the record. Read later,
    // the second room would be sent to the first room's new place, which is its own.
    const int firstLevel = first->data->Level();
    const int secondLevel = second->data->Level();
    const std::string firstSide = first->data->Side();
    const std::string secondSide = second->data->Side();
    const auto record = [&](int index) -> std::shared_ptr<Data::HospitalDataLevel> {
        for (const auto& level : tower->Data()->Levels()) {
            if (level->Index() == index) {
                return level;
            }
        }
        return nullptr;
    };
    const auto firstFloor = record(firstLevel);
    const auto secondFloor = record(secondLevel);
    HospitalLevel* firstView = FloorView(*tower, firstLevel);
    HospitalLevel* secondView = FloorView(*tower, secondLevel);
    // Both floors' records and views are looked up before the first write, so this return leaves
    // the tower as it was.
    if (!firstFloor || !secondFloor || firstView == nullptr || secondView == nullptr) {
        Engine::Log::Warning("[HospitalRoom.Swap] a room's floor is missing");
        return false;
    }
    // Both records change places before any object moves, so no record is ever on two sides.
    secondFloor->OverrideRoom(secondSide, first->data);
    // The records come from the room views, not from the floors, so the override above cannot lose
    // one. This also holds when both rooms share a floor: for 3 left and 3 right, the one floor
    // record simply gets its two sides exchanged.
    firstFloor->OverrideRoom(firstSide, second->data);
    first->PerformSwap(secondLevel, secondSide);
    second->PerformSwap(firstLevel, firstSide);
    const auto line = [](const char* which, const HospitalRoom& room, int fromLevel,
                         const std::string& fromSide, int toLevel, const std::string& toSide) {
        Engine::Log::Info(std::string("[HospitalRoom.Swap ") + which + "(" +
                          room.GetSceneObject().Name() + ") from " + std::to_string(fromLevel) +
                          "(" + fromSide + ") to " + std::to_string(toLevel) + "(" + toSide + ")]");
    };
    line("FirstRoom", *first, firstLevel, firstSide, secondLevel, secondSide);
    line("SecondRoom", *second, secondLevel, secondSide, firstLevel, firstSide);
    // Ending the mode after both moves means the hidden characters reappear only when `AfterMove`
    // has run for each room.
    Disable();
    // With no stored value the count is taken as 1, so the first swap writes 2.
    Engine::Prefs::SetInt("RoomChangeTotalChanges",
                          Engine::Prefs::GetInt("RoomChangeTotalChanges", 1) + 1);
    PlayBuildSound();
    tower->Save("HospitalRoom.SwapRooms");
    return true;
}

void HospitalRoom::PerformSwap(int levelIndex, const std::string& side) {
    Hospital* tower = ActiveTower();
    HospitalLevel* target = tower != nullptr ? FloorView(*tower, levelIndex) : nullptr;
    if (!data || target == nullptr) {
        return;
    }
    const bool isLeft = side == Data::HospitalDataRoom::leftKey;
    // The record's own level and side must follow the floor record, since later swaps read a
    // room's origin from them.
    data->SetLevel(levelIndex);
    data->SetSide(side);
    if (Engine::SceneObject* right = GetSceneObject().FindChild("room_right")) {
        right->SetActive(side == Data::HospitalDataRoom::rightKey);
    }
    if (Engine::SceneObject* left = GetSceneObject().FindChild("room_left")) {
        left->SetActive(isLeft);
    }
    // Under the new floor, at its side's place, and that floor's view of the side.
    GetTransform().SetParent(&target->GetTransform(), false);
    const Engine::Mesh* widest = SceneMeshes::Widest(GetSceneObject());
    // This local hides the member `width`, which stays as measured. Without a mesh the offset is
    // worked out for a width of 0.
    const float width = widest != nullptr ? widest->Bounds().Size().x : 0.0f;
    GetTransform().SetLocalPosition(Engine::Vector3(HospitalLevel::SideX(isLeft, width), 0, 0));
    // Only the destination side is written. The side this room leaves is filled by the other
    // room's `PerformSwap`, so the two calls belong together.
    target->Replace(isLeft, this);
    // `Level()` keeps the floor it found once, so the stored floor is replaced here or it would go
    // on naming the old one.
    level = Engine::Ref<HospitalLevel>(target);
    // Paths depend on the room's side as well as its kind, so they are fetched again and given to
    // the holder before `AfterMove` puts the characters on them.
    paths = Animation::AnimationContainer::Instance().GetAllPathsForRoom(
        entry != nullptr ? entry->Id() : data->RoomId(), side);
    data->Holder().SetPaths(false, paths);
    if (Characters::AfterMove) {
        Characters::AfterMove(*this);
    }
    if (entry != nullptr) {
        NameAfter(*entry, side);
    }
    // One burst of sparks per room, played again on every later swap.
    if (!swapEffect) {
        const Engine::Template effect =
            PrefabResources::Instance().Get("Prefabs/Effects/particle_OnSwapped");
        // Without a valid template the reference stays empty, and the next swap tries again.
        if (effect.Valid()) {
            swapEffect =
                Engine::Ref<Engine::SceneObject>(&Engine::Instantiate(effect, &GetSceneObject()));
        }
    } else if (auto* sparks = swapEffect->GetComponent<Engine::ParticleEmitter>()) {
        sparks->Play();
    }
    if (swapEffect) {
        swapEffect->SetAsLastSibling();
    }
    // For the first room of a swap this is raised while the second still stands in its old place,
    // although both floor records are already exchanged.
    Swapped.Raise(*this);
}

}  // namespace QueloHospitalMobile::Hospital
