/*
 * Converts an anchor's world position into a container's local rectangle, either directly for an
 * anchor on a screen canvas or through the main camera for everything else. The constructor stores
 * one result as a fallback, and later reads compute afresh and return that fallback when a
 * reference is gone or the conversion throws.
 */
#include "foundation/LogicalParent.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <stdexcept>
#include <string>

LogicalParent::LogicalParent(Engine::RectTransform& container, Engine::SceneObject& anchor)
    : LogicalParent(container, anchor, Engine::Vector3{}) {}

LogicalParent::LogicalParent(Engine::RectTransform& container, Engine::SceneObject& anchor,
                             Engine::Vector3 offset)
    : container(&container), transform(&anchor), offset(offset) {
    // An anchor that cannot be converted yet must not stop construction, so the fallback becomes
    // zero. The value is stored without the offset.
    try {
        currentPosition = CalculatePosition(container, anchor);
    } catch (const std::exception&) {
        currentPosition = Engine::Vector3{};
    }
}

Engine::Vector3 LogicalParent::Position() const {
    // Both references are read again on each call because either object may have gone since the
    // last one.
    const Engine::RectTransform* box = container.Get();
    const Engine::SceneObject* anchor = transform.Get();
    if (box == nullptr || anchor == nullptr) {
        return currentPosition;
    }
    try {
        const Engine::Vector3 at = CalculatePosition(*box, *anchor);
        return {at.x + offset.x, at.y + offset.y, at.z + offset.z};
    } catch (const std::exception&) {
        return currentPosition;
    }
}

Engine::Vector3 LogicalParent::CalculatePosition(const Engine::RectTransform& container,
                                                 const Engine::SceneObject& anchor) {
    const Engine::Vector3 world = anchor.GetTransform().Position();
    if (anchor.GetComponent<Engine::RectTransform>() != nullptr) {
        // The search starts at the parent; a canvas on the anchor itself counts only when none is
        // found above it.
        const Engine::Canvas* canvas = anchor.Parent() != nullptr
                                           ? anchor.Parent()->GetComponentInParent<Engine::Canvas>()
                                           : nullptr;
        if (canvas == nullptr) {
            canvas = anchor.GetComponent<Engine::Canvas>();
        }
        if (canvas == nullptr) {
            throw std::runtime_error("Unable to find root canvas! " + anchor.Name());
        }
        // An anchor on a world-space canvas falls through to the camera conversion, like an anchor
        // without a rectangle.
        if (canvas->Mode() != Engine::Canvas::RenderMode::WorldSpace) {
            // On a screen overlay the anchor's position is already a screen point.
            const Engine::Vector2 local = container.WorldToLocal(world);
            return {local.x, local.y, 0.0f};
        }
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        throw std::runtime_error("Unable to find the main camera!");
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::Vector2 local = container.WorldToLocal({screen.x, screen.y, 0.0f});
    return {local.x, local.y, 0.0f};
}
