#pragma once

#include "core/prototypes/BasePrototype.h"

#include <string>

namespace QueloHospitalMobile::Prototype {

/// A medicine grade; its id is the grade number as text.
class MedicineQuality : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::MedicineQuality;
    MedicineQuality() : BasePrototype(kKind) {}

    [[nodiscard]] float BonusTimeFactor() const { return bonusTimeFactor; }
    [[nodiscard]] float ProductionTimeModifier() const { return productionTimeModifier; }
    [[nodiscard]] int BaseProductionPrice() const { return baseProductionPrice; }
    [[nodiscard]] const std::string& ProductionPriceCurrency() const {
        return productionPriceCurrency;
    }
    [[nodiscard]] bool Producible() const { return producible; }
    /// The id read as a number; fails for an id that is not one.
    [[nodiscard]] int Value() const;
    /// Grade 3 and above is best.
    [[nodiscard]] bool IsBest() const { return Value() > 2; }

    [[nodiscard]] const char* ClassName() const override { return "MedicineQuality"; }
    void Read(const RecordReader& reader) override;

private:
    float bonusTimeFactor = 0.0f;
    float productionTimeModifier = 0.0f;
    int baseProductionPrice = 0;
    std::string productionPriceCurrency;
    bool producible = false;
};

}  // namespace QueloHospitalMobile::Prototype
