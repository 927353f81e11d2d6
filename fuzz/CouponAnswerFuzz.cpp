// The coupon service's answer: any text is read as an answer or refused with CouponAnswerException,
// never a crash nor another failure.
#include "commerce/coupons/CouponModule.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto coupon = Orvane::Modules::Coupons::Coupon::Parse(text);
        if (coupon.package) {
            for (const auto& [name, amount] : *coupon.package) {
                if (!std::isfinite(amount) || amount < 0.0) {
                    __builtin_trap();
                }
                (void)name;
            }
        }
    } catch (const Orvane::Modules::Coupons::CouponAnswerException&) {
    }
    return 0;
}
