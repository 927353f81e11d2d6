#pragma once

namespace QueloHospitalMobile {

/// Registers the HUD's assign-mode panel ("AssignModePanel").
void RegisterAssignComponents();

}  // namespace QueloHospitalMobile
