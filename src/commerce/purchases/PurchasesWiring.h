#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The received-items dialog and its rows, the HUD's starter-pack and first-payment buttons and
/// their dialogs as the templates name them.
void RegisterPurchaseComponents();

/// The HUD's payment buttons check themselves whenever the HUD shows; the sparkles of the
/// first-payment dialog stand still while its details show.
void RegisterPurchases(GameWiring& wiring);

}  // namespace QueloHospitalMobile
