#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The statistics book, started on `Built`.
void RegisterStatistics(GameWiring& wiring);

}  // namespace QueloHospitalMobile
