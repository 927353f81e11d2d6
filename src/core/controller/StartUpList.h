#pragma once

#include "core/game/GameWiring.h"

#include <span>

namespace QueloHospitalMobile {

/// The subsystems' registrations in the order the game wires them: the handlers of one event
/// run in this order. A new subsystem adds its `Register…` function here.
[[nodiscard]] std::span<const GameRegistration> StartUpList();

}  // namespace QueloHospitalMobile
