#pragma once

namespace QueloHospitalMobile {

/// The world view's scene components: the room overlays and the roof's indicator and button.
void RegisterWorldViewComponents();

}  // namespace QueloHospitalMobile
