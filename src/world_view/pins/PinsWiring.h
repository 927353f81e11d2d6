#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The pins' scene components, the pin classes the templates carry.
void RegisterPinComponents();
/// Gives the pin handlers what they need from above the world view (the factory, assign mode,
/// the automatic-collection booster, the star) and the video pin the advertising service's id.
void RegisterPins(GameWiring& wiring);
/// The same services without a game, for a scene built by hand.
void InstallPinServices();

}  // namespace QueloHospitalMobile
