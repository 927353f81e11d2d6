#pragma once

#include "core/input/Raycaster.h"
#include "engine/core/Ref.h"

#include <functional>

namespace QueloHospitalMobile::Core {

/// Taps on rooms (layer 9). A second tap within half a second is a double tap on the room of the
/// first, or interrupts it when it lands elsewhere. A room destroyed while its tap is pending
/// takes the pending tap with it.
class RoomRaycaster final : public Raycaster<Events::IDoubleClick>, public virtual Events::IClick {
public:
    static constexpr int kLayer = 9;
    static constexpr float doubleClickThreshold = 0.5f;

    RoomRaycaster() : Raycaster(kLayer, true) {}
    [[nodiscard]] std::string ToString() const override { return "RoomRaycaster"; }

    void OnClick(Engine::Vector3 pos) override;
    void OnTick(float deltaTime);

    /// What a tap on no room does (the hospital leaves its build or assign mode).
    static inline std::function<void()> HitNothing;

    [[nodiscard]] bool Pending() const { return pending.Get() != nullptr; }

private:
    Engine::Ref<Events::IDoubleClick> pending;
    float timer = 0.0f;
};

}  // namespace QueloHospitalMobile::Core
