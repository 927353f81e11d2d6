#pragma once

#include "ui/HUDItem.h"

namespace QueloHospitalMobile::Prototype {
class Room;
}

namespace QueloHospitalMobile::UI {

/// The HUD's panel while build mode waits for a tap on an empty place: the icon and price of
/// the room picked in the catalogue, and "btn_AssignEnd" to leave build mode. Not shown when the
/// place was tapped before the room was picked (the room is built there at once).
class BuildModePanel final : public HUDItem {
public:
    /// Wires the end button and the build-mode events and hides the panel; a panel whose
    /// children are missing logs it and stays hidden, not initialised.
    void Initialize() override;
    void EndAssignMode();
    void OnEnabled();
    void OnDisabled();
    void Setup(const Prototype::Room& room);

protected:
    void OnCreate() override;
};

}  // namespace QueloHospitalMobile::UI
