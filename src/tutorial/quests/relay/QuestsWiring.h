#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The daily quests join the game: saved on `Save`, loaded on `Initialized` (then the relay of
/// the game's events starts), the day check ticked first on both pre-ticks; the tower tells them
/// whether a room could be built.
void RegisterQuests(GameWiring& wiring);

}  // namespace QueloHospitalMobile
