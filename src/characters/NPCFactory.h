#pragma once

#include "characters/data/NPCEnums.h"

#include <memory>
#include <string>

namespace NonPlayerCharacter {

class DoctorData;

/// Makes the records of new characters.
class NPCFactory {
public:
    NPCFactory() = delete;

    /// A new doctor: one level-0 attribute per doctor-attribute record of the static data, in
    /// the static data's order. A record whose id names no attribute fails the call.
    [[nodiscard]] static std::shared_ptr<DoctorData> CreateDoctorData(NPCGenders gender,
                                                                      std::string skin,
                                                                      bool wasHardCurrencyOffer);
};

}  // namespace NonPlayerCharacter
