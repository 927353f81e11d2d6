#pragma once

namespace Engine {

class SceneObject;

/// What the layout components of one object ask for, axis 0 horizontal, 1 vertical.
class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const SceneObject& object, int axis);
    /// At least the min size.
    [[nodiscard]] static float GetPreferredSize(const SceneObject& object, int axis);
    [[nodiscard]] static float GetFlexibleSize(const SceneObject& object, int axis);
    /// True when some component of the object has a layout element that ignores the layout.
    [[nodiscard]] static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace Engine
