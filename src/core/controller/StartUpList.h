#pragma once

#include "core/game/GameWiring.h"

#include <span>

namespace QueloHospitalMobile {

/// The subsystems' registrations in the order the game wires them: the handlers of one event
/// run in this order. A new subsystem adds its `Register…` function here.
[[nodiscard]] std::span<const GameRegistration> StartUpList();

/// A subsystem's registration of its scene components with the component registry.
using ComponentRegistration = void (*)();
/// The subsystems' component registrations, which `RegisterCoreComponents` runs after the core's
/// own. A new subsystem with scene components adds its function here.
[[nodiscard]] std::span<const ComponentRegistration> ComponentList();

}  // namespace QueloHospitalMobile
