#pragma once

#include <string>

namespace Orvane::Modules::Payment {

/// The store's record of one of its products, as the payment module hands it on.
struct StoreProduct {
    std::string Id;
    std::string StoreSpecificId;
    std::string LocalizedTitle;
    double LocalizedPrice = 0.0;
    /// The price as the store shows it to the player ("1,99 €"); empty while unknown.
    std::string LocalizedPriceString;
    std::string IsoCurrencyCode;
    std::string TransactionId;
    std::string Receipt;
    bool AvailableToPurchase = false;
};

}  // namespace Orvane::Modules::Payment
