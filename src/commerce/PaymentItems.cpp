/*
 * Lists the store packages with their amounts, which PaymentManager hands to the payment module; a
 * sale pack repeats its base pack's amount, as 55 for qhmhardcurrencypack02 and
 * qhmhardcurrencypack02sale.
 */
#include "commerce/PaymentItems.h"

namespace QueloHospitalMobile::Payment {

const std::vector<Orvane::Modules::Payment::PaymentItem> PaymentItems::Items = {
    {"qhmhardcurrencypack01", 20},
    {"qhmhardcurrencypack02", 55},
    {"qhmhardcurrencypack03", 120},
    {"qhmhardcurrencypack04", 260},
    {"qhmhardcurrencypack05", 700},
    {"qhmnoads", 1},
    {"qhmstarterpack", 1},
    {"qhmhardcurrencypack01sale", 20},
    {"qhmhardcurrencypack02sale", 55},
    {"qhmhardcurrencypack03sale", 120},
    {"qhmhardcurrencypack04sale", 260},
    {"qhmhardcurrencypack05sale", 700},
};

}  // namespace QueloHospitalMobile::Payment
