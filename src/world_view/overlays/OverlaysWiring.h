#pragma once

namespace QueloHospitalMobile {

/// Registers the room overlay's components: the overlay, its details and build timer, the
/// floor-side choice, the patient and pharmacy widgets, the placeholder of an empty side, the
/// standby marker, the observation room's row and the assign information panel.
void RegisterOverlayComponents();

}  // namespace QueloHospitalMobile
