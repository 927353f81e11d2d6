#pragma once

namespace QueloHospitalMobile {

/// Registers the management dialogs' scene components.
void RegisterDialogComponents();

}  // namespace QueloHospitalMobile
