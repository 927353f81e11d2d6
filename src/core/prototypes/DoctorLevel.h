#pragma once

#include "core/price/Price.h"
#include "core/prototypes/BasePrototype.h"

#include <optional>

namespace QueloHospitalMobile::Prototype {

/// A doctor level reached by training, with its training and retraining prices.
class DoctorLevel : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::DoctorLevel;
    DoctorLevel() : BasePrototype(kKind) {}

    [[nodiscard]] int Level() const { return level; }
    /// Books needed to train to this level.
    [[nodiscard]] const ::Price& Required() const;
    [[nodiscard]] const ::Price& Books() const;
    [[nodiscard]] const ::Price& HardCurrency() const;
    [[nodiscard]] float Duration() const { return trainingDuration; }

    [[nodiscard]] const char* ClassName() const override { return "DoctorLevel"; }
    void Read(const RecordReader& reader) override;

private:
    int level = 0;
    int trainingPrice = 0;
    int retrainingPriceHC = 0;
    int retrainingPriceBooks = 0;
    float trainingDuration = 0.0f;
    // Built on first use.
    mutable std::optional<::Price> required;
    mutable std::optional<::Price> books;
    mutable std::optional<::Price> hardCurrency;
};

}  // namespace QueloHospitalMobile::Prototype
