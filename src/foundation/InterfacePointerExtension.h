#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

#include <vector>

/// Whether the player's pointer is over the interface, so a press there does not also reach the
/// world below it. With a finger on the screen the first finger counts; on the desktop, without
/// one, the mouse does.
class InterfacePointerExtension {
public:
    InterfacePointerExtension() = delete;

    [[nodiscard]] static bool IsPointerOverAnUserInterfaceInstance(Engine::EventSystem& events);

    /// The same, collecting the hit object into `results` (cleared first).
    [[nodiscard]] static bool IsPointerOverAnUserInterfaceInstance(
        Engine::EventSystem& events, std::vector<Engine::SceneObject*>& results);
};
