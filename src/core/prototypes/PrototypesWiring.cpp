/*
 * Hands the Prototypes and Constants singletons to the wiring with one Initialize call each, in
 * that order.
 */
#include "core/prototypes/PrototypesWiring.h"

#include "core/game/GameWiring.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"

namespace QueloHospitalMobile {

void RegisterPrototypes(GameWiring& wiring) {
    wiring.Initialize(Prototype::Prototypes::Instance());
    wiring.Initialize(Prototype::Constants::Instance());
}

}  // namespace QueloHospitalMobile
