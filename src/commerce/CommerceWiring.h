#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// Commerce: boosters loaded on `Loaded` and ticked (in the tutorial too),
/// the analytics started on `Initialized`, and the payments started with the player's id
/// after the initialisation list.
void RegisterCommerce(GameWiring& wiring);

/// The shop dialog, its offers and the HUD's booster icons as the templates name them.
void RegisterCommerceComponents();

}  // namespace QueloHospitalMobile
