/*
 * Fills the table of store packages through a small helper that takes the columns by position.
 * PaymentManager hands the table to the payment module and later looks up a delivered product's id
 * in it to find the amount to credit.
 */
#include "commerce/purchases/PaymentItems.h"

namespace QueloHospitalMobile::Payment {

namespace {

Orvane::Modules::Payment::PaymentItem Package(const char* id, const char* tier, int value,
                                              int bonus, bool bonusOffer) {
    Orvane::Modules::Payment::PaymentItem item;
    item.PackageId = id;
    item.Tier = tier;
    item.Value = value;
    item.BonusValue = bonus;
    item.IsBonusOffer = bonusOffer;
    return item;
}

}  // namespace

// The columns are id, tier, value, bonus and bonus-offer mark. A delivered qhmhardcurrencypack03
// credits 120, its value; qhmnoads and qhmstarterpack are credited without reading theirs.
const std::vector<Orvane::Modules::Payment::PaymentItem> PaymentItems::Items = {
    Package("qhmhardcurrencypack01", "2", 20, 0, false),
    Package("qhmhardcurrencypack02", "5", 55, 0, false),
    Package("qhmhardcurrencypack03", "10", 120, 10, false),
    Package("qhmhardcurrencypack04", "20", 260, 20, false),
    Package("qhmhardcurrencypack05", "50", 700, 30, false),
    Package("qhmnoads", "2", 1, 0, false),
    Package("qhmstarterpack", "3", 1, 0, false),
    Package("qhmhardcurrencypack01sale", "1", 20, 50, true),
    Package("qhmhardcurrencypack02sale", "3", 55, 50, true),
    Package("qhmhardcurrencypack03sale", "5", 120, 50, true),
    Package("qhmhardcurrencypack04sale", "9", 260, 50, true),
    Package("qhmhardcurrencypack05sale", "23", 700, 50, true),
};

}  // namespace QueloHospitalMobile::Payment
