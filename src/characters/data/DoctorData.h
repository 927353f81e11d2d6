#pragma once

#include "characters/data/Attribute.h"
#include "characters/data/NPCData.h"

#include <string>

namespace NonPlayerCharacter {

/// A doctor's record: an adult with attributes, and whether it was bought for hard currency.
///
/// For now without levels, stamina and specialisations; those come with the doctors.
class DoctorData final : public NPCData {
public:
    DoctorData(NPCGenders gender, Doctors::AttributesData attributes, std::string skin,
               bool wasHardCurrencyOffer);

    [[nodiscard]] const char* ClassName() const override { return "DoctorData"; }
    [[nodiscard]] bool IsDoctor() const override { return true; }

    [[nodiscard]] Doctors::AttributesData& Attributes() { return attributes; }
    [[nodiscard]] const Doctors::AttributesData& Attributes() const { return attributes; }
    [[nodiscard]] bool WasHardCurrencyOffer() const { return wasHardCurrencyOffer; }

private:
    Doctors::AttributesData attributes;
    bool wasHardCurrencyOffer;
};

}  // namespace NonPlayerCharacter
