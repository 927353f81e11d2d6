/*
 * Passes a click at a screen point on to the interactable characters that the ray hits.
 */
#pragma once

#include "core/input/Raycaster.h"

namespace QueloHospitalMobile::Core {

/// Taps on characters (layer 8).
class NPCRaycaster final : public Raycaster<Events::IClick>, public virtual Events::IClick {
public:
    static constexpr int kLayer = 8;
    NPCRaycaster() : Raycaster(kLayer, false) {}
    [[nodiscard]] std::string ToString() const override { return "NPCRaycaster"; }
    void OnClick(Engine::Vector3 pos) override {
        // The loop does not stop at the first hit, so one tap can reach several overlapping
        // characters.
        for (auto* npc : RaycastAll(pos)) {
            if (npc->Interactable()) {
                npc->OnClick(pos);
            }
        }
    }
};

}  // namespace QueloHospitalMobile::Core
