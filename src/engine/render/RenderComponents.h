#pragma once

namespace Engine {

/// Adds the camera, renderers and particle emitter to the component registry under their class
/// names.
void RegisterRenderComponents();

}  // namespace Engine
