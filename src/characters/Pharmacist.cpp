/*
 * Picks a skin name by adding a random number to the base name.
 */
#include "characters/Pharmacist.h"

#include "engine/math/Random.h"

namespace NonPlayerCharacter {

std::string Pharmacist::PickSkinName() {
    // The upper bound is exclusive, hence the + 1.
    return skinBaseName + std::to_string(Engine::Random::Range(1, possibleSkins + 1));
}

}  // namespace NonPlayerCharacter
