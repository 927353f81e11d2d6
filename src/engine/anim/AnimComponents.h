#pragma once

namespace Engine {

/// Makes "Animator" and "SkeletonAnimation" known to scene files and templates; call once at
/// start-up.
void RegisterAnimComponents();

/// Draws the skeletons that stand in the world in the renderer's world overlay pass.
void InstallSkeletonDrawing();

}  // namespace Engine
