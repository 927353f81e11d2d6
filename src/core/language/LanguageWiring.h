#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The translations: requested from "Config/Language" and read in the initialisation list.
void RegisterLanguage(GameWiring& wiring);

}  // namespace QueloHospitalMobile
