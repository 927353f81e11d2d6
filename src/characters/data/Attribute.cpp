/*
 * Raises an attribute's level up to its maximum and finds an attribute by its type.
 */
#include "characters/data/Attribute.h"

#include <algorithm>

namespace NonPlayerCharacter::Doctors {

void Attribute::Upgrade() {
    if (level < maxLevel) {
        ++level;
    }
}

const Attribute* AttributesData::Get(Attributes type) const {
    const auto it = std::find_if(attributes.begin(), attributes.end(),
                                 [type](const Attribute& a) { return a.Type() == type; });
    // Points into the vector, so it holds while the vector is unchanged.
    return it != attributes.end() ? &*it : nullptr;
}

}  // namespace NonPlayerCharacter::Doctors
