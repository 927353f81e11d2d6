#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// Hands the pointer events that reach its object to listeners set up in code: one list per
/// kind of event. Like any drag handler it takes drags that start on its object.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    UiEvent<PointerEventData&> pointerDown;
    UiEvent<PointerEventData&> pointerUp;
    UiEvent<PointerEventData&> pointerClick;
    UiEvent<PointerEventData&> beginDrag;
    UiEvent<PointerEventData&> drag;
    UiEvent<PointerEventData&> endDrag;
    UiEvent<PointerEventData&> scroll;

    void OnPointerDown(PointerEventData& data) override { pointerDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { pointerUp.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { pointerClick.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { beginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override { drag.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { endDrag.Invoke(data); }
    void OnScroll(PointerEventData& data) override { scroll.Invoke(data); }
};

}  // namespace Engine
