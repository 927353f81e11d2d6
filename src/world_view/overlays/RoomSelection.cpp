/*
 * Turns a tap on one of two side buttons into a new floor holding the room chosen for building.
 * OnCreate ties buttons to a side by their object names, and both handlers end in PlaceOnNewFloor,
 * which adds the floor, fills one side and returns the controller to its default mode.
 */
#include "world_view/overlays/RoomSelection.h"

#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"

#include <vector>

namespace QueloHospitalMobile::Hospital::UI {

void RoomSelection::OnCreate() {
    UIItem::OnCreate();
    std::vector<Engine::Button*> buttons;
    GetSceneObject().GetComponentsInChildren(buttons);
    if (auto* own = GetComponent<Engine::Button>()) {
        buttons.push_back(own);
    }
    for (Engine::Button* button : buttons) {
        const std::string& name = button->GetSceneObject().Name();
        // Matching is case-sensitive and tests "Left" first, so a name holding both words acts as
        // left; a button with neither gets no listener.
        if (name.find("Left") != std::string::npos) {
            button->onClick.AddListener(GetSceneObject(), [this] { Left(); });
        } else if (name.find("Right") != std::string::npos) {
            button->onClick.AddListener(GetSceneObject(), [this] { Right(); });
        }
    }
}

void RoomSelection::Left() {
    PlaceOnNewFloor(true);
}

void RoomSelection::Right() {
    PlaceOnNewFloor(false);
}

void RoomSelection::PlaceOnNewFloor(bool left) {
    auto* controller = HospitalController::Instance();
    Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
    const auto& chosen = Prototype::PrototypesExtension::GetSelectedRoom();
    // Everything is checked before GenerateLevel, because a floor added without a chosen room
    // would stay empty.
    if (tower == nullptr || tower->Data() == nullptr || chosen == nullptr) {
        return;
    }
    Data::HospitalDataLevel& floor = tower->Data()->GenerateLevel();
    if (left) {
        floor.SetLeft(chosen->Id());
    } else {
        floor.SetRight(chosen->Id());
    }
    controller->ActivateDefaultMode();
}

}  // namespace QueloHospitalMobile::Hospital::UI
