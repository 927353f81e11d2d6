#pragma once

#include "core/prototypes/BasePrototype.h"
#include "foundation/Currencies.h"

#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Prototype {

/// One thing an offer gives; a dynamic reward's content is decided by the offer code.
class OfferReward : public BasePrototype {
public:
    class OfferRewardException : public std::runtime_error {
    public:
        explicit OfferRewardException(const std::string& message) : std::runtime_error(message) {}
    };

    static constexpr RecordKind kKind = RecordKind::OfferReward;
    OfferReward() : BasePrototype(kKind) {}

    [[nodiscard]] bool IsDynamic() const { return isDynamic; }
    [[nodiscard]] int Amount() const { return amount; }
    /// Fails for a dynamic reward, which has no currency of its own.
    [[nodiscard]] ::Currencies Currency() const;

    [[nodiscard]] const char* ClassName() const override { return "OfferReward"; }
    void Read(const RecordReader& reader) override;

private:
    bool isDynamic = false;
    int amount = 0;
    std::string currency;
};

}  // namespace QueloHospitalMobile::Prototype
