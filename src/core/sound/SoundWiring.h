#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The sound manager, started on `Initialized`.
void RegisterSound(GameWiring& wiring);

}  // namespace QueloHospitalMobile
