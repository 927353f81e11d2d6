/*
 * Builds a doctor's record on top of the common character record, with the age fixed to adult.
 */
#include "characters/data/DoctorData.h"

#include <utility>

namespace NonPlayerCharacter {

DoctorData::DoctorData(NPCGenders gender, Doctors::AttributesData attributes, std::string skin,
                       bool wasHardCurrencyOffer)
    : NPCData(gender, NPCAge::Adult, std::move(skin)),
      attributes(std::move(attributes)),
      wasHardCurrencyOffer(wasHardCurrencyOffer) {}

}  // namespace NonPlayerCharacter
