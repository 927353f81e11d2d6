#include "core/input/RoomRaycaster.h"

namespace QueloHospitalMobile::Core {

void RoomRaycaster::OnClick(Engine::Vector3 pos) {
    const auto hits = RaycastAll(pos);
    if (pending != nullptr) {
        Events::IDoubleClick* first = pending;
        pending = nullptr;
        if (std::find(hits.begin(), hits.end(), first) != hits.end()) {
            first->OnDoubleClick(pos);
        } else {
            first->OnDoubleClickInterrupted(pos);
        }
        return;
    }
    if (hits.empty()) {
        if (HitNothing) {
            HitNothing();
        }
        return;
    }
    pending = hits.front();
    timer = 0.0f;
    pending->OnClick(pos);
}

void RoomRaycaster::OnTick(float deltaTime) {
    if (pending == nullptr) {
        return;
    }
    timer += deltaTime;
    if (timer >= doubleClickThreshold) {
        pending = nullptr;
    }
}

}  // namespace QueloHospitalMobile::Core
