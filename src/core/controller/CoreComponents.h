#pragma once

namespace QueloHospitalMobile {

/// Makes the game's scene components known to scene files and templates: the core's own, then
/// each subsystem's from the component list (core/controller/StartUpList.cpp).
void RegisterCoreComponents();

}  // namespace QueloHospitalMobile
