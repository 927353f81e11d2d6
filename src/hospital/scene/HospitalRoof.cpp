/*
 * Gives the roof its record, picks places for its characters and answers taps and camera focus.
 * `SetData` stands in for the base `Setup`, binding the record first and then the walk indicator,
 * which gets the roof itself. A tap goes through swap mode, the open facade and build mode in that
 * order.
 */
#include "hospital/scene/HospitalRoof.h"

#include "core/input/CameraControl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "world_view/RoomOverlays.h"

namespace QueloHospitalMobile::Hospital {

void HospitalRoof::SetData(RecordPtr record) {
    data = std::move(record);
    // A null record is accepted and leaves the roof without a holder; the indicator is still
    // bound.
    if (data) {
        data->Holder().SetParent(data.get());
    }
    if (auto* indicator = ComponentExtensions::GetComponentInAnchestorsByName<UI::IRoomBound>(
            this, "panel_DoctorWalkIndicator")) {
        indicator->Setup(this);
    }
}

float HospitalRoof::GetX() {
    // The sign is drawn apart from the distance, so x falls in -14 to -5.5 or 5.5 to 14 and the
    // middle stays free.
    const float side = Engine::Random::Value() <= 0.5f ? -1.0f : 1.0f;
    return Engine::Random::Range(5.5f, 14.0f) * side;
}

Engine::Vector3 HospitalRoof::GetRandomPoint() const {
    const Engine::Vector3 at = GetTransform().Position();
    const float x = GetX();
    const float depth = Engine::Random::Range(-max, max);
    // The depth factor ends up times 3, so 0.9 gives 2.7 in front of or behind the roof's origin.
    return {at.x + x, at.y + yOffset, at.z + depth * 6.0f * 0.5f};
}

void HospitalRoof::Click(Engine::Vector3 position) {
    (void)position;
    if (Swap::IsEnabled()) {
        return;
    }
    if (tower != nullptr && tower->IsFaccedeVisible()) {
        tower->HideFaccade();
        return;
    }
    if (Build::Expected()) {
        HitNothing();
    }
    // The doctors' training tab opens from here once the doctors dialog exists.
}

void HospitalRoof::Focus() {
    Events::CameraControl* camera = Events::CameraControl::Instance();
    if (camera == nullptr) {
        return;
    }
    if (HasFocus()) {
        camera->LeaveFocusMode(true);
        SetHasFocus(false);
        return;
    }
    auto* point = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        this, "canvas_RoofUI");
    // Without the interface point the camera aims from the roof's own position.
    const Engine::Vector3 at = point != nullptr ? point->Position() : GetTransform().Position();
    camera->EnterFocusMode(at.x, at.y + Height() * 0.5f);
    SetHasFocus(true);
}

}  // namespace QueloHospitalMobile::Hospital
