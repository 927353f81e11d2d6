/*
 * Joins Doctor's class-wide events to the engine's reset list during static initialization.
 */
#include "characters/Doctor.h"

#include "engine/reset/ResetList.h"

namespace NonPlayerCharacter {

namespace {
const Engine::JoinReset joined([] { Doctor::ResetClassState(); });
}  // namespace

}  // namespace NonPlayerCharacter
