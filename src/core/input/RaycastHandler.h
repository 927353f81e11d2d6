#pragma once

#include "engine/core/Component.h"

namespace QueloHospitalMobile::Events {

/// Offers world taps to the raycasters of characters, rooms and cabinets.
class RaycastHandler final : public Engine::Component {
public:
    void Tick(float deltaTime) { (void)deltaTime; }
};

}  // namespace QueloHospitalMobile::Events
