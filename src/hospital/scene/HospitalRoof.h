#pragma once

#include "engine/math/Vector3.h"
#include "hospital/scene/HospitalRoom.h"

namespace QueloHospitalMobile::Hospital {

class Hospital;

/// The roof above the top floor, where doctors train. It holds the roof's record (given with
/// `SetData`: the roof has no overlays and no process refresher) and its characters' places.
class HospitalRoof final : public HospitalRoom {
public:
    /// The player level from which a tap on the roof opens the training tab.
    static constexpr int unlockLevel = 7;
    /// The bound of a roof point's random depth factor.
    static constexpr float max = 0.9f;
    /// How high above the roof's origin its characters stand.
    static constexpr float yOffset = 5.65029764175415f;
    /// How far below its floor line the roof sits.
    static constexpr float kOffset = 0.14033f;

    [[nodiscard]] Hospital* Tower() const { return tower; }
    void SetTower(Hospital* value) { tower = value; }

    /// The roof's record; its occupancy gets the roof as its owner.
    void SetData(RecordPtr record);
    /// A random point left or right of the roof's middle (5.5 to 14 away), on the roof.
    [[nodiscard]] Engine::Vector3 GetRandomPoint() const;
    /// A random horizontal offset as `GetRandomPoint` uses.
    [[nodiscard]] static float GetX();
    /// Puts the roof's characters back on the roof after it moved. The characters come with the
    /// characters in the scene; until then the roof has none to move.
    void ReplaceNonPlayerCharacters() {}
    /// Toggles the camera's focus on the roof's interface point.
    void Focus();

protected:
    void Click(Engine::Vector3 position) override;
    void DoubleClick(Engine::Vector3 position) override { (void)position; }

private:
    Hospital* tower = nullptr;
};

}  // namespace QueloHospitalMobile::Hospital
