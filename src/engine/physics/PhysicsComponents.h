#pragma once

namespace Engine {

/// Adds the physics components to the component registry under their class names.
void RegisterPhysicsComponents();

}  // namespace Engine
