#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The daily booster's button learns of the saved game on `Loaded`, after the tutorials, and the
/// compensation's entitlement is derived then.
void RegisterDaily(GameWiring& wiring);

/// The daily features' dialogs and buttons as the templates name them: the login calendar,
/// the daily booster's HUD button and dialog, the compensation gift and its rows.
void RegisterDailyComponents();

}  // namespace QueloHospitalMobile
