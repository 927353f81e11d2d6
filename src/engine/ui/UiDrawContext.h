#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <functional>

namespace Engine {

/// How the interface being drawn maps to the screen.
struct UiDrawContext {
    /// Alpha of the canvas groups above the graphic.
    float alpha = 1.0f;
    /// World point to screen pixels; empty for screen overlays, whose world is the screen.
    const std::function<Vector3(Vector3)>* worldToScreen = nullptr;

    [[nodiscard]] Vector2 ToScreen(Vector3 world) const {
        return worldToScreen != nullptr && *worldToScreen ? (*worldToScreen)(world).XY()
                                                          : world.XY();
    }
};

}  // namespace Engine
