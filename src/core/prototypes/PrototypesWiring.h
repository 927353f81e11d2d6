#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The static data: the tables and then the constants, in the initialisation list.
void RegisterPrototypes(GameWiring& wiring);

}  // namespace QueloHospitalMobile
