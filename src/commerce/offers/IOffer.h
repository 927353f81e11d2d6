#pragma once

#include "core/price/Price.h"
#include "engine/time/Clock.h"
#include "foundation/Currencies.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Json {
class Jsonable;
}
namespace NonPlayerCharacter {
class DoctorData;
}

namespace QueloHospitalMobile::Offers {

/// One thing an offer gives: an amount of an object (so far a doctor to hire).
class IReward {
public:
    virtual ~IReward() = default;
    [[nodiscard]] virtual const std::string& Identifier() const = 0;
    [[nodiscard]] virtual bool IsDynamic() const = 0;
    [[nodiscard]] virtual int Amount() const = 0;
    /// The object, with its type name.
    [[nodiscard]] virtual const Json::Jsonable& Value() const = 0;
};

using RewardPtr = std::shared_ptr<IReward>;

/// Something the player can buy whose content is not currency: so far a doctor to hire.
class IOffer {
public:
    virtual ~IOffer() = default;
    [[nodiscard]] virtual const std::string& Identifier() const = 0;
    [[nodiscard]] virtual const std::string& Type() const = 0;
    /// When the offer starts and ends; none for an offer without time stamps.
    [[nodiscard]] virtual std::optional<Engine::UtcTime> Start() const = 0;
    [[nodiscard]] virtual std::optional<Engine::UtcTime> End() const = 0;
    /// The offer's run length in seconds: −1 without a start or end, 0 when it ends before it
    /// starts.
    [[nodiscard]] virtual float RemainingTime() const = 0;
    [[nodiscard]] virtual const ::Price& Price() const = 0;
    [[nodiscard]] virtual const std::vector<RewardPtr>& Contents() const = 0;
    /// Charges the price; true (and "Bought: " logged) only when it was charged.
    virtual bool Buy() = 0;
    [[nodiscard]] virtual Currencies Currency() const = 0;

    /// The first doctor among the rewards, or none.
    [[nodiscard]] std::shared_ptr<NonPlayerCharacter::DoctorData> Doctor() const;
};

using OfferPtr = std::shared_ptr<IOffer>;

}  // namespace QueloHospitalMobile::Offers
