/*
 * Moves price amounts in and out of the player's balances. Buy asks CanBeBought first, then
 * charges; Collect pays a credit and marks it collected. Both round the value, pass it through
 * ToAmount and hand it to the wallet from Profile, so they need a current game.
 */
#include "core/price/Price.h"

#include "core/game/Game.h"
#include "core/price/Wallet.h"
#include "foundation/NumberExtension.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

QueloHospitalMobile::Core::Wallet& Profile() {
    auto* game = QueloHospitalMobile::Game::Current();
    if (game == nullptr) {
        throw std::logic_error("Prices need the game's player profile, and there is no game");
    }
    return game->Balances();
}

// Hard currency first, then soft currency, then the others in their own order.
int Rank(Currencies currency) {
    switch (currency) {
        case Currencies::HardCurrency:
            return 0;
        case Currencies::SoftCurrency:
            return 1;
        default:
            return 2 + static_cast<int>(currency);
    }
}

// A rounded amount as the profile takes it; one past its range is refused, never wrapped.
int ToAmount(double rounded, Currencies currency) {
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(rounded >= static_cast<double>(std::numeric_limits<int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<int>::max()))) {
        throw QueloHospitalMobile::Core::PlayerException(
            "Unable to add " + NumberExtension::ToCurrency(static_cast<float>(rounded)) + " to " +
            std::string(EnumName(currency)));
    }
    return static_cast<int>(rounded);
}

}  // namespace

void Price::Describe(Engine::JsonFields<Price>& f) {
    f.Field("value", &Price::value)
        .Field("currency", &Price::currency)
        .Field("inverted", &Price::inverted);
}

bool Price::CanBeBought() const {
    // A cost needs the balance to cover its unrounded value: 12.5 is refused at a balance of 12.
    // An uncollected credit passes whatever the balance.
    if (value <= static_cast<float>(Profile().Get(currency))) {
        return !collected;
    }
    return inverted && !collected;
}

bool Price::Buy(const std::string& action) {
    if (!CanBeBought()) {
        return false;
    }
    if (inverted) {
        throw std::runtime_error("Unable to buy a credit!");
    }
    // A half goes to the even neighbour: 2.5 charges 2 and 3.5 charges 4. If Add throws, no
    // spending is reported.
    Profile().Add(currency, -ToAmount(NumberExtension::RoundHalfToEven(value), currency));
    if (currency == Currencies::HardCurrency) {
        if (const auto& report = QueloHospitalMobile::Game::ReportHardCurrencySpent) {
            report(action, value);
        }
    }
    return true;
}

void Price::Collect(float factor) {
    if (collected) {
        return;
    }
    if (!inverted) {
        throw std::runtime_error("Unable to collect a negative price!");
    }
    const float product = value * factor;
    // A value of 5 with a factor of 1.5 gives 7.5 and pays 8.
    Profile().Add(currency, ToAmount(NumberExtension::RoundHalfToEven(product), currency));
    collected = true;
}

std::string Price::ToString() const {
    return NumberExtension::ToCurrency(value);
}

int Price::CompareTo(const Price* other) const {
    if (other == nullptr) {
        return 1;
    }
    const int rank = Rank(currency);
    const int otherRank = Rank(other->currency);
    // The currency decides before the value, so 10 in hard currency sorts before 5 in soft
    // currency.
    if (rank != otherRank) {
        return rank < otherRank ? -1 : 1;
    }
    if (value == other->value) {
        return 0;
    }
    return value < other->value ? -1 : 1;
}
