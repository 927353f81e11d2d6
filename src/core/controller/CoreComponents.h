#pragma once

namespace QueloHospitalMobile {

/// Makes the game core's scene components known to scene files and templates.
void RegisterCoreComponents();

}  // namespace QueloHospitalMobile
