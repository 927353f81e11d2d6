#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// One pointer (a finger, or the mouse) as the interface's handlers see it.
struct PointerEventData {
    /// Finger id for touches; -1, -2, -3 for mouse buttons 0, 1, 2.
    int pointerId = 0;
    /// 0, 1 or 2; touches are 0.
    int button = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    /// The topmost interface object under the pointer now, or none.
    Ref<SceneObject> pointerCurrentRaycast;
    /// The object hit when the pointer went down.
    Ref<SceneObject> pointerPressRaycast;
    /// The object whose handler took the press (it gets the release and maybe the click).
    Ref<SceneObject> pointerPress;
    /// The object whose drag handler is tracking this pointer.
    Ref<SceneObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;

    [[nodiscard]] SceneObject* CurrentHit() const { return pointerCurrentRaycast.Get(); }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// Told when a press lands on it that a drag may follow (a scroll view stops its fling).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace Engine
