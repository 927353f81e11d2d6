#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The characters: the name lists, the walking paths and the character registry in the
/// initialisation list, the walking paths requested from "Config/Animations", the doctors loaded
/// on `Loaded`, the spawn check on `Tick`, the refresh of the current processes on
/// `TutorialTick`, the tower's re-creation of its characters and the rooms' staff.
void RegisterCharacters(GameWiring& wiring);
/// The characters' animation step, on both ticks.
void RegisterCharacterAnimation(GameWiring& wiring);
/// The scene characters' components ("Patient", "Doctor", the staff).
void RegisterCharacterComponents();

}  // namespace QueloHospitalMobile
