#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The hospital: the medicine stock loaded on `Loaded` and ticked on `TutorialTick` and the
/// processes listening to the rooms once built.
void RegisterHospital(GameWiring& wiring);
/// The hospital's scene components: "HospitalController", "Hospital" and "HospitalRoof" (with
/// its "height").
void RegisterHospitalComponents();

}  // namespace QueloHospitalMobile
