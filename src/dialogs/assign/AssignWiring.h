#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// Has what assign mode shows read while the game loads.
void RegisterAssign(GameWiring& wiring);

/// Registers the HUD's assign-mode panel ("AssignModePanel").
void RegisterAssignComponents();

}  // namespace QueloHospitalMobile
