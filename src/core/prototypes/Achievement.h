#pragma once

#include "core/price/Price.h"
#include "core/prototypes/BasePrototype.h"

#include <optional>
#include <string>

namespace QueloHospitalMobile::Prototype {

/// One tier of an achievement over a statistics counter.
class Achievement : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::Achievement;
    Achievement() : BasePrototype(kKind) {}

    [[nodiscard]] int Tier() const { return tier; }
    [[nodiscard]] const std::string& Condition() const { return condition; }
    [[nodiscard]] int Amount() const { return conditionAmount; }
    /// A credit of the reward, built once.
    [[nodiscard]] const ::Price& Reward() const;

    [[nodiscard]] const char* ClassName() const override { return "Achievement"; }
    void Read(const RecordReader& reader) override;

private:
    int tier = 0;
    std::string condition;
    int conditionAmount = 0;
    std::string rewardType;
    int rewardAmount = 0;
    mutable std::optional<::Price> reward;  // built on first use
};

}  // namespace QueloHospitalMobile::Prototype
