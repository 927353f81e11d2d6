#pragma once

#include "core/prototypes/BasePrototype.h"

namespace QueloHospitalMobile::Prototype {

/// A doctor attribute ("speed", "skill", ...) and the effect of one of its levels.
class DoctorAttribute : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::DoctorAttribute;
    DoctorAttribute() : BasePrototype(kKind) {}

    [[nodiscard]] int MaxUpgrades() const { return maxUpgrades; }
    [[nodiscard]] float BonusValue() const { return bonusValue; }
    [[nodiscard]] float Value() const { return value; }

    [[nodiscard]] const char* ClassName() const override { return "DoctorAttribute"; }
    void Read(const RecordReader& reader) override;

private:
    int maxUpgrades = 0;
    float bonusValue = 0.0f;
    float value = 0.0f;
};

}  // namespace QueloHospitalMobile::Prototype
