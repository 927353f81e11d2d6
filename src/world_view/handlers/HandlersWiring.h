#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The scene components of the pins' handlers and the thought bubble.
void RegisterPinHandlerComponents();
/// Lets the characters show their thought bubbles.
void RegisterPinHandlers(GameWiring& wiring);

}  // namespace QueloHospitalMobile
