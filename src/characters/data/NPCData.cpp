/*
 * Stores the gender, age and skin that the character records share.
 */
#include "characters/data/NPCData.h"

#include <utility>

namespace NonPlayerCharacter {

NPCData::NPCData(NPCGenders gender, NPCAge age, std::string skin)
    : gender(gender), age(age), skin(std::move(skin)) {}

}  // namespace NonPlayerCharacter
