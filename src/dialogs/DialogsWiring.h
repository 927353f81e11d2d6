#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// Registers the management dialogs' scene components.
void RegisterDialogComponents();
/// Declares what the management dialogs show for the game's load to read (the doctors'
/// portraits).
void RegisterDialogs(GameWiring& wiring);

}  // namespace QueloHospitalMobile
