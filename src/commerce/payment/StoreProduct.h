#pragma once

#include "commerce/payment/PaymentItem.h"

#include <string>

namespace Orvane::Modules::Payment {

/// The store's record of one of its products, as the payment module hands it on; a delivered
/// purchase also carries its transaction and receipt.
struct StoreProduct {
    std::string Id;
    std::string StoreSpecificId;
    ProductType Type = ProductType::Consumable;
    /// Whether the store knows the product's definition (a delivery of something unknown has
    /// none).
    bool HasDefinition = false;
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
