#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The tutorial in the game's scene: the runner's input gate, scripted actions and guide, the
/// start rules' view of the game, and the game events that start tutorials or move them on.
void RegisterTutorialScene(GameWiring& wiring);
/// The overlay, the guide and the pointer hand.
void RegisterTutorialComponents();

}  // namespace QueloHospitalMobile
