#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The interface: any dialog that opens ends assign mode; the back key opens the quit dialog
/// while no dialog is open outside tutorials.
void RegisterUi(GameWiring& wiring);
/// The interface's scene components: "SaveControlHandler", "InformationDialog", "Tooltip",
/// "ErrorLayer", "ErrorDialog".
void RegisterInterfaceComponents();

}  // namespace QueloHospitalMobile
