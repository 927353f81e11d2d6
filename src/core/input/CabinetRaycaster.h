/*
 * Turns a click at a position into clicks on the cabinets found there.
 */
#pragma once

#include "core/input/Raycaster.h"

namespace QueloHospitalMobile::Core {

/// Taps on medicine cabinets (layer 10).
class CabinetRaycaster final : public Raycaster<Events::IClick>, public virtual Events::IClick {
public:
    static constexpr int kLayer = 10;
    CabinetRaycaster() : Raycaster(kLayer, true) {}
    [[nodiscard]] std::string ToString() const override { return "CabinetRaycaster"; }
    void OnClick(Engine::Vector3 pos) override {
        // Each hit gets the click with the same position, so overlapping cabinets all react;
        // without a hit nothing happens.
        for (auto* cabinet : RaycastAll(pos)) {
            cabinet->OnClick(pos);
        }
    }
};

}  // namespace QueloHospitalMobile::Core
