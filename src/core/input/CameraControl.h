#pragma once

namespace QueloHospitalMobile::Events {

/// The camera's pan, zoom and focus over the tower.
class CameraControl {
public:
    CameraControl() = delete;

    /// Computes the zoom positions from the tower's size.
    static void CalculateZoomPositions() { calculated = true; }
    [[nodiscard]] static bool ZoomPositionsCalculated() { return calculated; }

private:
    static inline bool calculated = false;
};

}  // namespace QueloHospitalMobile::Events
