#pragma once

#include "foundation/Currencies.h"

#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Core {

/// The balances a price charges and pays: in the game, the player's profile.
class Wallet {
public:
    [[nodiscard]] virtual int Get(Currencies currency) const = 0;
    virtual void Add(Currencies currency, int amount) = 0;

protected:
    ~Wallet() = default;
};

/// A balance change the profile refuses (an amount out of a balance's range); the profile's
/// `Player::PlayerException`.
class PlayerException : public std::runtime_error {
public:
    explicit PlayerException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QueloHospitalMobile::Core
