#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;

/// Turns touches and the mouse into interface events. One per scene (a second one disables
/// itself); it runs first in the frame's updates through its own step.
///
/// A press goes to the topmost raycast-target graphic under the pointer across all canvases;
/// its handlers are looked up on the hit object and then its ancestors, skipping disabled
/// components. A click is a press and release on the same handler. A drag handler above the
/// hit (a scroll view) takes over once the pointer has moved past the drag threshold, and the
/// press is then no click.
class EventSystem final : public Component {
public:
    /// The live event system, or nullptr.
    [[nodiscard]] static EventSystem* Current();

    /// Pixels a pointer must move before a drag starts.
    [[nodiscard]] float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    /// How world-space canvases reach the screen; without it the main camera's projection is
    /// used, and without a camera they cannot be hit.
    static void SetWorldToScreen(std::function<Vector3(Vector3)> project);
    [[nodiscard]] static const std::function<Vector3(Vector3)>& WorldToScreen();

    /// The topmost interface object under a screen point, or nullptr.
    [[nodiscard]] SceneObject* Raycast(Vector2 screen);
    /// The graphic that Raycast found.
    [[nodiscard]] Graphic* RaycastGraphic(Vector2 screen);

    /// Whether the mouse or any finger on the screen is over the interface.
    [[nodiscard]] bool IsPointerOverGameObject();
    /// The same for one pointer: a finger id, or -1 for the mouse.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId);

    /// Mouse buttons 0..2; touches count as button 0.
    [[nodiscard]] static bool GetPointerDown(int button);
    [[nodiscard]] static bool GetPointer(int button);
    [[nodiscard]] static bool GetPointerUp(int button);

    /// Reads the input of this frame and sends the events; the frame's update calls it.
    void Process();

    /// A pointer went down or up anywhere (button, screen position), before the handlers ran.
    Event<int, Vector2> PointerPressed;
    Event<int, Vector2> PointerReleased;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { Process(); }

private:
    struct PointerState {
        PointerEventData data;
        bool used = false;
    };

    PointerState& StateFor(int pointerId, int button);
    void Press(PointerState& p, Vector2 position);
    void Move(PointerState& p, Vector2 position);
    void Release(PointerState& p, Vector2 position);
    void Scroll(Vector2 position, Vector2 delta);
    [[nodiscard]] Graphic* HitIn(SceneObject& object, Vector2 screen, bool blocked,
                                 bool world) const;

    float dragThreshold = 10.0f;
    std::vector<PointerState> pointers;
    // Reused between raycasts so hit testing does not allocate once warm.
    std::vector<Canvas*> canvases;
    std::function<Vector3(Vector3)> worldProjection;
};

}  // namespace Engine
