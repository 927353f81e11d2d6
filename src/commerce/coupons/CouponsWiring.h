#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The settings' coupon button opens the coupon module's input window.
void RegisterCoupons(GameWiring& wiring);

/// The coupon button, the module and its window as the templates name them.
void RegisterCouponComponents();

}  // namespace QueloHospitalMobile
