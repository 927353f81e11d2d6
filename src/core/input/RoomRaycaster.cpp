#include "core/input/RoomRaycaster.h"

#include "engine/reset/ResetList.h"

namespace QueloHospitalMobile::Core {

namespace {
// What this file keeps for the whole run goes back to its start when the game is torn down.
const Engine::JoinReset joined([] { RoomRaycaster::HitNothing = nullptr; });
}  // namespace

void RoomRaycaster::OnClick(Engine::Vector3 pos) {
    const auto hits = RaycastAll(pos);
    if (Events::IDoubleClick* first = pending.Get()) {
        pending.Reset();
        if (std::find(hits.begin(), hits.end(), first) != hits.end()) {
            first->OnDoubleClick(pos);
        } else {
            first->OnDoubleClickInterrupted(pos);
        }
        return;
    }
    pending.Reset();
    if (hits.empty()) {
        if (HitNothing) {
            HitNothing();
        }
        return;
    }
    pending = hits.front();
    timer = 0.0f;
    hits.front()->OnClick(pos);
}

void RoomRaycaster::OnTick(float deltaTime) {
    if (pending.Get() == nullptr) {
        return;
    }
    timer += deltaTime;
    if (timer >= doubleClickThreshold) {
        pending.Reset();
    }
}

}  // namespace QueloHospitalMobile::Core
