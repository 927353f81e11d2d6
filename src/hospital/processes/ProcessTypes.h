#pragma once

namespace QueloHospitalMobile::Processes {

/// Enters the saved process kinds in the type-tagged JSON's registry and the timer panels and
/// the listener holder in the component registry. Once at start-up; again is harmless.
void RegisterProcessTypes();

}  // namespace QueloHospitalMobile::Processes
