#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The tutorial: its own requests and listeners when the scene starts with tutorials enabled;
/// the question whether a tutorial runs.
void RegisterTutorial(GameWiring& wiring);

}  // namespace QueloHospitalMobile
