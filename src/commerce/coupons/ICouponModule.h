#pragma once

#include "engine/routines/Routine.h"
#include "foundation/modules/Core/IModule.h"

namespace Orvane::Modules::Coupons {

/// Redeems the coupon codes the player types in.
class ICouponModule : public virtual Core::IModule {
public:
    virtual void OpenCouponInputWindow() = 0;
    virtual void StartCouponChecking() = 0;
    /// The check of the entered code, to be started on a component; it waits on the frame loop.
    [[nodiscard]] virtual Engine::Routine CheckCoupon() = 0;
};

}  // namespace Orvane::Modules::Coupons
