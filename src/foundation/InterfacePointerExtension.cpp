/*
 * Picks one screen point, the first touch or else the mouse, and raycasts there through the event
 * system it is given; both overloads share that choice, so they agree on where the pointer is.
 */
#include "foundation/InterfacePointerExtension.h"

#include "engine/input/Input.h"

namespace {

Engine::Vector2 PointerPosition() {
    if (Engine::Input::TouchCount() > 0) {
        return Engine::Input::GetTouch(0).position;
    }
    return Engine::Input::MousePosition();
}

}  // namespace

bool InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(Engine::EventSystem& events) {
    return events.Raycast(PointerPosition()) != nullptr;
}

bool InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(
    Engine::EventSystem& events, std::vector<Engine::SceneObject*>& results) {
    results.clear();
    if (Engine::SceneObject* hit = events.Raycast(PointerPosition())) {
        results.push_back(hit);
    }
    return !results.empty();
}
