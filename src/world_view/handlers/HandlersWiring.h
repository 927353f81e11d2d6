#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The pin handlers over patients, doctors and rooms, and the thought bubble.
void RegisterPinHandlerComponents();
/// Lets the characters show their thought bubbles.
void RegisterPinHandlers(GameWiring& wiring);

}  // namespace QueloHospitalMobile
