#pragma once

#include "platform/IInAppPurchases.h"

#include <cmath>
#include <string>
#include <vector>

namespace Orvane::Modules::Payment {

using ProductType = Platform::ProductType;

/// One store package.
struct PaymentItem {
    /// Hard currency credited.
    int Value = 0;
    int BonusValue = 0;
    /// The store's price tier.
    std::string Tier;
    bool IsBonusOffer = false;
    /// The store's product id.
    std::string PackageId;
    ProductType Type = ProductType::Consumable;
    std::vector<int> BonusItems;
    int IngameCurrency = 0;

    /// (bonus / value - 1) x 100, halves to even; 0 for a value of 0.
    [[nodiscard]] int Discount() const {
        if (Value == 0) {
            return 0;
        }
        return static_cast<int>(std::nearbyint(
            (static_cast<double>(BonusValue) / static_cast<double>(Value) - 1.0) * 100.0));
    }
};

}  // namespace Orvane::Modules::Payment
