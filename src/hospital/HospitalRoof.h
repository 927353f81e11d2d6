#pragma once

#include "engine/core/Component.h"

namespace QueloHospitalMobile::Hospital {

/// The roof above the top floor, where doctors train.
///
/// For now it only knows its height and whether the camera is focused on it; its room data,
/// characters and taps come with the tower.
class HospitalRoof final : public Engine::Component {
public:
    /// Toggles the camera's focus on the roof: leaves focus (back to where the camera was) when
    /// the roof has it, otherwise focuses on the roof's interface point "canvas_RoofUI" raised
    /// by half the roof's height. Nothing without a camera control.
    void Focus();
    [[nodiscard]] bool HasFocus() const { return hasFocus; }

    /// The roof's height in world units.
    [[nodiscard]] float Height() const { return height; }
    void SetHeight(float value) { height = value; }

private:
    float height = 0.0f;
    bool hasFocus = false;
};

}  // namespace QueloHospitalMobile::Hospital
