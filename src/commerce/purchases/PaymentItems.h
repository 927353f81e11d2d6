#pragma once

#include "commerce/payment/PaymentItem.h"

#include <vector>

namespace QueloHospitalMobile::Payment {

/// The game's store packages, all consumable.
class PaymentItems {
public:
    PaymentItems() = delete;

    /// The twelve packages in store order: five hard-currency packs, no ads, the starter pack
    /// and the sale variants of the five packs (which credit as much as their pack; the bonus
    /// columns are data no purchase reads).
    static const std::vector<Orvane::Modules::Payment::PaymentItem> Items;
};

}  // namespace QueloHospitalMobile::Payment
