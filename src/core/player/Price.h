#pragma once

#include "foundation/Currencies.h"

#include <string>

/// An amount in one currency: a cost (charged from the player) or, inverted, a credit.
class Price {
public:
    Price(Currencies currency, float value) : value(value), currency(currency) {}
    Price(Currencies currency, float value, bool isCredit)
        : value(value), currency(currency), inverted(isCredit) {}

    [[nodiscard]] Currencies Currency() const { return currency; }
    [[nodiscard]] float Value() const { return value; }
    [[nodiscard]] bool IsInverted() const { return inverted; }
    [[nodiscard]] bool Collected() const { return collected; }

private:
    float value = 0.0f;
    Currencies currency = Currencies::SoftCurrency;
    bool inverted = false;
    bool collected = false;
};
