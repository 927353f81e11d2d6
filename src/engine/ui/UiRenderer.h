#pragma once

#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace Engine {

class Canvas;
class Draw2D;
class SceneObject;

/// Draws the canvases through the 2D drawing interface: each canvas tree depth first, an
/// object's graphics before its children, siblings in order, so later ones lie on top. Canvas
/// group alphas multiply down the tree and masks cut their branch to their rectangle.
class UiRenderer {
public:
    /// World-space canvases, projected by `worldToScreen` (skipped when it is empty).
    static void DrawWorldCanvases(Draw2D& target, const std::function<Vector3(Vector3)>& project);
    /// Screen overlays, lowest sort order first.
    static void DrawScreenCanvases(Draw2D& target);

private:
    static void DrawTree(Draw2D& target, SceneObject& object, float alpha,
                         const std::function<Vector3(Vector3)>* project);
};

}  // namespace Engine
