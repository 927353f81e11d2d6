#pragma once

#include "engine/json/JsonFields.h"
#include "foundation/Currencies.h"

#include <string>

/// An amount in one currency: a cost, charged from the player's profile by `Buy`, or (inverted)
/// a credit, paid into it once by `Collect`. Whole units are reached by rounding half to even.
class Price {
public:
    /// An empty cost of soft currency, for saved records that fill it in.
    Price() = default;
    Price(Currencies currency, float value) : value(value), currency(currency) {}
    Price(Currencies currency, float value, bool isCredit)
        : value(value), currency(currency), inverted(isCredit) {}

    [[nodiscard]] Currencies Currency() const { return currency; }
    [[nodiscard]] float Value() const { return value; }
    [[nodiscard]] bool IsInverted() const { return inverted; }
    [[nodiscard]] bool Collected() const { return collected; }
    /// A price read back from a record that keeps whether it was paid.
    [[nodiscard]] static Price Restored(Currencies currency, float value, bool isCredit,
                                        bool collected) {
        Price price(currency, value, isCredit);
        price.collected = collected;
        return price;
    }

    /// A cost while the balance covers it; a credit until it is collected.
    [[nodiscard]] bool CanBeBought() const;
    /// Charges a cost (rounded half to even) and tells whether it did. A price that cannot be
    /// bought charges nothing, reports nothing and gives false; a credit fails. Hard currency
    /// spent is reported with `action`, the reason.
    bool Buy(const std::string& action);
    /// Pays a credit once, `value` x `factor` rounded half to even; a cost fails. A failing
    /// payment leaves the credit uncollected.
    void Collect(float factor = 1.0f);

    /// The value as a whole number with its digits grouped by three.
    [[nodiscard]] std::string ToString() const;
    /// Negative, zero or positive as this price sorts before, with or after `other`; a missing
    /// price (null) sorts first. Hard currency sorts before soft currency, then any other
    /// currency, each by value.
    [[nodiscard]] int CompareTo(const Price* other) const;
    [[nodiscard]] int CompareTo(const Price& other) const { return CompareTo(&other); }
    friend bool operator<(const Price& a, const Price& b) { return a.CompareTo(b) < 0; }

    /// Saved as "value", "currency" (the number) and "inverted"; `collected` is not saved.
    static void Describe(Engine::JsonFields<Price>& f);

private:
    float value = 0.0f;
    Currencies currency = Currencies::SoftCurrency;
    bool inverted = false;
    bool collected = false;
};
