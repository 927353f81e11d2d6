#include "hospital/HospitalRoof.h"

#include "core/input/CameraControl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/ComponentExtensions.h"

namespace QueloHospitalMobile::Hospital {

void HospitalRoof::Focus() {
    Events::CameraControl* camera = Events::CameraControl::Instance();
    if (camera == nullptr) {
        return;
    }
    if (hasFocus) {
        camera->LeaveFocusMode(true);
        hasFocus = false;
        return;
    }
    // The roof's buttons sit at its interface point; a roof built without one uses its own place.
    auto* point = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        this, "canvas_RoofUI");
    const Engine::Vector3 at = point != nullptr ? point->Position() : GetTransform().Position();
    camera->EnterFocusMode(at.x, at.y + height * 0.5f);
    hasFocus = true;
}

}  // namespace QueloHospitalMobile::Hospital
