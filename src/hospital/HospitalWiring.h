#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The hospital: the medicine stock loaded on `Loaded` and ticked on `TutorialTick`, the
/// processes listening to the rooms once built, and assign mode ended by any dialog that opens.
void RegisterHospital(GameWiring& wiring);

}  // namespace QueloHospitalMobile
