/*
 * Builds the views of one tower floor from its record, with a room or an empty placeholder on each
 * side, and also sets up the extra building floor. Setup subscribes to the record's events, so a
 * room added to the data reaches AddRoom, which clears the placeholder, copies the room template
 * and places the copy by its mesh width. left and right hold real rooms only, while placeholders
 * go to a separate list of the tower.
 */
#include "hospital/scene/HospitalLevel.h"

#include "core/exceptions/GameExceptions.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/GlobalConstants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/reset/ResetList.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/SceneMeshes.h"

namespace QueloHospitalMobile::Hospital {

namespace {
const Engine::JoinReset joined([] {
    // Both sizes are static and outlive any floor. They need new values after this reset before a
    // floor is set up: with Height at 0 the index would no longer raise a floor.
    HospitalLevel::Width = 0.0f;
    HospitalLevel::Height = 0.0f;
});
}  // namespace

void HospitalLevel::SetLeft(HospitalRoom* room) {
    left = Engine::Ref<HospitalRoom>(room);
    // This only adds to the tower's list: null empties the side but takes nothing out of Rooms().
    if (room != nullptr && tower != nullptr) {
        tower->Rooms().push_back(room);
    }
}

void HospitalLevel::SetRight(HospitalRoom* room) {
    right = Engine::Ref<HospitalRoom>(room);
    if (room != nullptr && tower != nullptr) {
        tower->Rooms().push_back(room);
    }
}

bool HospitalLevel::IsFull() const {
    // The records are asked, not the views, so a floor is full as soon as both sides are assigned,
    // even before their views exist.
    return data && data->Left() && data->Right() && !data->Left()->IsEmpty() &&
           !data->Right()->IsEmpty();
}

bool HospitalLevel::IsEditable() const {
    return GetSceneObject().Name() == kEditName;
}

float HospitalLevel::SideX(bool isLeft, float width) {
    // Widths below 1 are scaled by 100, so 0.08 counts as 8. With a Width of 20 the left side then
    // gives 10 - 4 - horizontalOffset, and the right side the same value negated.
    const float w = width < 1.0f ? width * 100.0f : width;
    const float x = Width * 0.5f - w * 0.5f - horizontalOffset;
    return isLeft ? x : -x;
}

void HospitalLevel::Setup(std::shared_ptr<Data::HospitalDataLevel> level) {
    data = std::move(level);
    Listen(data->OnCreateLeft, [this](Data::HospitalDataRoom& room) { OnAddLeft(Share(room)); });
    Listen(data->OnCreateRight, [this](Data::HospitalDataRoom& room) { OnAddRight(Share(room)); });
    Listen(data->OnResetLeft, [this](Data::HospitalDataRoom&) { OnResetLeft(); });
    Listen(data->OnResetRight, [this](Data::HospitalDataRoom&) { OnResetRight(); });
    GetSceneObject().SetName("HospitalLevel-" + std::to_string(data->Index()));
    tower = ComponentExtensions::GetComponentInPredecessors<Hospital>(this);
    auto& transform = GetTransform();
    // The height is added to the current position, so Setup must run once per floor; a second call
    // would lift it again. With Height 5, index 2 lifts the floor by 10.
    transform.SetLocalPosition(
        transform.LocalPosition() +
        Engine::Vector3(0.0f, Height * static_cast<float>(data->Index()), 0.0f));
    PlaceRoof();
}

std::shared_ptr<Data::HospitalDataRoom> HospitalLevel::Share(
    const Data::HospitalDataRoom& room) const {
    // The event passes a plain reference; comparing addresses finds the shared pointer that
    // already owns the record, so no second owner is made. A record of neither side gives null,
    // which AddRoom ignores.
    if (data->Left().get() == &room) {
        return data->Left();
    }
    return data->Right().get() == &room ? data->Right() : nullptr;
}

void HospitalLevel::PlaceRoof() {
    if (tower == nullptr) {
        return;
    }
    if (HospitalRoof* roof = tower->Roof()) {
        const float floors = static_cast<float>(tower->Levels().size());
        roof->GetTransform().SetLocalPosition(
            Engine::Vector3(0.0f, Height * floors - HospitalRoof::kOffset, 0.0f));
        roof->ReplaceNonPlayerCharacters();
    }
}

void HospitalLevel::OnAddLeft(const std::shared_ptr<Data::HospitalDataRoom>& room) {
    // An exception ends here and does not travel back through the event to the code that raised
    // it; Fail keeps its text.
    try {
        AddRoom(room, true);
    } catch (const std::exception& e) {
        Fail(e);
    }
}

void HospitalLevel::OnAddRight(const std::shared_ptr<Data::HospitalDataRoom>& room) {
    try {
        AddRoom(room, false);
    } catch (const std::exception& e) {
        Fail(e);
    }
}

void HospitalLevel::Fail(const std::exception& e) {
    failure = e.what();
    // While the tower loads, the loading step reports it with the floor and the side.
    if (tower != nullptr && tower->IsLoaded()) {
        Engine::Log::Error("[HospitalLevel : " + GetSceneObject().Name() + "] " + failure);
    }
}

void HospitalLevel::AddRoom(const std::shared_ptr<Data::HospitalDataRoom>& room, bool isLeft) {
    if (!room || room->IsEmpty()) {
        return;
    }
    const char* side = isLeft ? "left" : "right";
    // This test and the id check come before the placeholder is removed, so a room refused by them
    // leaves the floor as it was.
    if (isLeft ? static_cast<bool>(left) : static_cast<bool>(right)) {
        throw Exception::HospitalException(GetSceneObject().Name() + " has already a " + side +
                                           " room!");
    }
    if (!Prototype::PrototypesExtension::Contains(Prototype::Prototypes::Instance(),
                                                  room->RoomId())) {
        throw Exception::HospitalException("Invalid entry ID! " + room->RoomId());
    }
    const std::string placeholderName = std::string("Placeholder(") + side + ")";
    if (tower != nullptr) {
        auto& placeholders = tower->Placeholders();
        for (std::size_t i = 0; i < GetSceneObject().ChildCount();) {
            Engine::SceneObject& child = GetSceneObject().GetChild(i);
            if (child.IsAlive() && child.Name() == placeholderName) {
                // The list holds raw pointers, so the view is taken out before its object is
                // destroyed; otherwise Placeholders() would keep a dangling one.
                if (auto* view = child.GetComponent<HospitalRoom>()) {
                    std::erase(placeholders, view);
                }
                Engine::Destroy(&child);
            }
            ++i;
        }
    }
    const Engine::Template source = PrefabResources::Instance().GetRoom(room->RoomId());
    if (!source.Valid()) {
        throw Exception::RoomPrefabException("Unable to find the room template of " +
                                             room->RoomId() + "!");
    }
    Engine::SceneObject& copy = Engine::Instantiate(source, &GetSceneObject());
    // One template serves both sides and may carry a part for each, so the other side's part is
    // switched off.
    if (Engine::SceneObject* unused = copy.FindChild(isLeft ? "room_right" : "room_left")) {
        unused->SetActive(false);
    }
    auto* view = copy.GetComponent<HospitalRoom>();
    if (view == nullptr) {
        Engine::Destroy(&copy);
        throw Exception::RoomPrefabException("The room template of " + room->RoomId() +
                                             " has no HospitalRoom!");
    }
    if (isLeft) {
        SetLeft(view);
    } else {
        SetRight(view);
    }
    view->Setup(room);
    if (tower != nullptr) {
        tower->ShowRoomLabel(copy);
    }
    const Engine::Mesh* widest = SceneMeshes::Widest(copy);
    const float width = widest != nullptr ? widest->Bounds().Size().x : 0.0f;
    copy.GetTransform().SetLocalPosition(Engine::Vector3(SideX(isLeft, width), 0.0f, 0.0f));
    // When both records are already filled, the other side gets no placeholder even if its view is
    // still to come. Otherwise the empty side gets one, placed by the new room's width; without a
    // mesh there is no width to use, so none is made.
    if (!IsFull() && widest != nullptr) {
        if (isLeft && !right) {
            AddRightPlaceHolder(*widest);
        } else if (!isLeft && !left) {
            AddLeftPlaceHolder(*widest);
        }
    }
}

void HospitalLevel::AddLeftPlaceHolder(const Engine::Mesh& biggest) {
    AddPlaceHolder(biggest, true);
}

void HospitalLevel::AddRightPlaceHolder(const Engine::Mesh& biggest) {
    AddPlaceHolder(biggest, false);
}

void HospitalLevel::AddPlaceHolder(const Engine::Mesh& biggest, bool isLeft) {
    const char* side = isLeft ? "left" : "right";
    const Engine::Template source = GetPlaceHolderPrefab(side);
    if (!source.Valid()) {
        throw Exception::RoomPrefabException("Unable to find the room template of placeholder!");
    }
    Engine::SceneObject& copy = Engine::Instantiate(source, &GetSceneObject());
    if (Engine::SceneObject* unused = copy.FindChild(isLeft ? "room_right" : "room_left")) {
        unused->SetActive(false);
    }
    copy.SetName(std::string("Placeholder(") + side + ")");
    if (tower != nullptr) {
        tower->ShowRoomLabel(copy);
    }
    // The side's record must exist, as it is used without a test. It gets an empty room id and a
    // generated one of its own before SetupEmpty, so the view starts from that state.
    const auto& record = isLeft ? data->Left() : data->Right();
    record->SetId("", side, GlobalConstants::GenerateUniqueId(side, data->Index()));
    if (auto* view = copy.GetComponent<HospitalRoom>()) {
        view->SetupEmpty(record);
        if (tower != nullptr) {
            tower->Placeholders().push_back(view);
        }
    }
    copy.GetTransform().SetLocalPosition(
        Engine::Vector3(SideX(isLeft, biggest.Bounds().Size().x), 0.0f, 0.0f));
}

Engine::Template HospitalLevel::GetPlaceHolderPrefab(std::string_view side) {
    if (const auto it = placeHolders.find(side); it != placeHolders.end()) {
        return it->second;
    }
    // Both sides use the same template; side is only the key it is kept under.
    Engine::Template source = PrefabResources::Instance().GetRoom("placeholder");
    placeHolders.emplace(std::string(side), source);
    return source;
}

void HospitalLevel::SetupAsEditLevel(int index) {
    GetSceneObject().SetName(kEditName);
    auto& transform = GetTransform();
    // One height more than the index, so index 2 gives three heights, the place right above floor
    // 2. It is added to the current position, so this too must run once.
    transform.SetLocalPosition(transform.LocalPosition() +
                               Engine::Vector3(0.0f, Height * static_cast<float>(index + 1), 0.0f));
    if (auto* controller = HospitalController::Instance()) {
        Listen(controller->OnModeChanged, [this](bool editMode) { SetEditable(editMode); });
    }
    tower = ComponentExtensions::GetComponentInPredecessors<Hospital>(this);
    if (!data) {
        data = std::make_shared<Data::HospitalDataLevel>(-1);
    }
    const Engine::Template source = GetPlaceHolderPrefab("left");
    if (!source.Valid()) {
        return;
    }
    // This copy serves only to measure the widest mesh. The mesh is then copied by value before
    // the object is destroyed, so its bounds can still be read for both placeholders.
    Engine::SceneObject& scratch = Engine::Instantiate(source, &GetSceneObject());
    const Engine::Mesh* widest = SceneMeshes::Widest(scratch);
    if (widest != nullptr) {
        const Engine::Mesh biggest = *widest;
        Engine::Destroy(&scratch);
        AddLeftPlaceHolder(biggest);
        AddRightPlaceHolder(biggest);
    } else {
        Engine::Destroy(&scratch);
    }
}

void HospitalLevel::SetEditable(bool editMode) {
    (void)editMode;
    if (tower == nullptr) {
        return;
    }
    // The mode event is only the cue to look again: the building floor shows when no floor has a
    // free side, whichever mode was announced.
    const bool full = tower->AllFloorsFull();
    GetSceneObject().SetActive(full);
    // The roof's height is set, not moved: above the building floor while it shows, on the
    // top floor otherwise, however many notifications come.
    if (HospitalRoof* roof = tower->Roof()) {
        // With three full floors the roof goes to 4 × Height - kOffset, one floor height above its
        // usual 3 × Height - kOffset. ResetBuildMode relies on that difference.
        const auto floors = static_cast<float>(tower->Levels().size() + (full ? 1 : 0));
        roof->GetTransform().SetLocalPosition(
            Engine::Vector3(0.0f, Height * floors - HospitalRoof::kOffset, 0.0f));
        roof->ReplaceNonPlayerCharacters();
    }
}

Engine::MeshRenderer& HospitalLevel::Faccade() {
    // The renderer is searched for on the first call and kept for later ones. A floor without that
    // mesh throws, so callers need no null test.
    if (!faccade) {
        faccade = Engine::Ref<Engine::MeshRenderer>(
            SceneMeshes::Named(GetSceneObject(), "building_front_floor"));
        if (!faccade) {
            throw Exception::HospitalException("Unable to find faccade! " +
                                               GetSceneObject().Name() + " (HospitalLevel)");
        }
    }
    return *faccade;
}

}  // namespace QueloHospitalMobile::Hospital
