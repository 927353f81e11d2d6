/*
 * Connects the coupon classes to the rest of the game through two separate calls. One registers
 * the component classes under the names given here, the other fills a static handler slot of the
 * settings dialog. The handler looks the module up anew at each press, so it keeps no pointer that
 * could go stale.
 */
#include "commerce/coupons/CouponsWiring.h"

#include "commerce/coupons/CouponModule.h"
#include "commerce/coupons/ICouponModule.h"
#include "commerce/coupons/Redeemer.h"
#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "ui/SettingsDialog.h"

namespace QueloHospitalMobile {

namespace {

// Limits the warning below to one, however often the button is pressed; once the joined reset has
// run, one more can appear.
bool warnedNoCoupons = false;
const Engine::JoinReset joined([] { warnedNoCoupons = false; });

}  // namespace

void RegisterCouponComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<Orvane::Modules::Coupons::CouponModule>("CouponModule");
    registry.Register<Orvane::Modules::Coupons::CouponWindow>("CouponWindow");
    registry.Register<UI::CouponRedeemItem>("CouponRedeemItem");
}

void RegisterCoupons(GameWiring& /*wiring*/) {
    // The settings' coupon button opens the registered module's input window (the button's
    // redeemer registered the game's module when it was made).
    UI::SettingsDialog::RedeemCoupon = [] {
        if (auto* coupons = Orvane::Modules::Core::ModuleManager::GetModule<
                Orvane::Modules::Coupons::ICouponModule>()) {
            coupons->OpenCouponInputWindow();
        } else if (!warnedNoCoupons) {
            warnedNoCoupons = true;
            Engine::Log::Warning("Coupons: no coupon module is registered; nothing opens");
        }
    };
}

}  // namespace QueloHospitalMobile
