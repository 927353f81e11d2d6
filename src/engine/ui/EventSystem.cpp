/*
 * Turns touches, the mouse and the wheel into calls on interface handlers. Process runs once
 * through the frame's input and feeds each pointer's stored state to Press, Move and Release,
 * which raycast for the object under the pointer and look up handlers from there. The raycast
 * walks the canvases from front to back, and HitIn searches each one's object tree. What Press
 * stores about the pressed and dragged objects decides who gets the later drag, release and click.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <exception>

namespace Engine {

namespace {

EventSystem*& CurrentSlot() {
    static EventSystem* current = nullptr;
    return current;
}

std::function<Vector3(Vector3)>& WorldToScreenSlot() {
    static std::function<Vector3(Vector3)> project;
    return project;
}

/// The first live, enabled T on `object` itself.
template <class T>
T* FindOn(SceneObject* object) {
    if (object == nullptr || !object->IsAlive()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->GetComponentAt(i);
        if (!c.IsAlive() || !c.IsActiveAndEnabled()) {
            continue;  // a disabled handler lets the event go on up
        }
        // Handler interfaces are not Components, so this casts across to another base of the same
        // object; the first match in component order wins.
        if (T* handler = dynamic_cast<T*>(&c)) {
            return handler;
        }
    }
    return nullptr;
}

/// The nearest enabled T on `object` or its ancestors, and the object it is on.
template <class T>
T* FindHandler(SceneObject* object, SceneObject*& where) {
    // The walk upwards lets a press on a label inside a button reach the button's handler, with
    // `where` telling which object that was.
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (T* handler = FindOn<T>(o)) {
            where = o;
            return handler;
        }
    }
    where = nullptr;
    return nullptr;
}

template <class F>
void Guarded(F&& f) {
    // An interface callback that fails is logged; the frame and the other pointers go on.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::UnknownException();
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    return CurrentSlot();
}

void EventSystem::SetWorldToScreen(std::function<Vector3(Vector3)> project) {
    WorldToScreenSlot() = std::move(project);
}

const std::function<Vector3(Vector3)>& EventSystem::WorldToScreen() {
    return WorldToScreenSlot();
}

void EventSystem::OnEnable() {
    // The first system enabled keeps the slot until it is disabled; a later one switches itself
    // off.
    if (CurrentSlot() != nullptr && CurrentSlot() != this) {
        Log::Warning("A second EventSystem is switched off; the first one stays in charge.");
        SetEnabled(false);
        return;
    }
    CurrentSlot() = this;
}

void EventSystem::OnDisable() {
    // A second system that was turned away must not clear the slot of the first.
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
    // Presses under way are forgotten, so tracking starts afresh when the system is enabled again.
    pointers.clear();
}

// Finds the topmost graphic at a screen point in this branch by going depth first in reverse
// drawing order. `blocked` carries the raycast verdict of the groups above down the tree, and
// `world` tells whether corners must be projected.
Graphic* EventSystem::HitIn(SceneObject& object, Vector2 screen, bool blocked, bool world) const {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled()) {
        // Being blocked does not end the search, because a group further down that ignores its
        // parents can lift it: under a group that does not block raycasts, such a group that does
        // makes its own branch hittable again.
        blocked = group->IgnoreParentGroups() ? !group->BlocksRaycasts()
                                              : blocked || !group->BlocksRaycasts();
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const std::function<Vector3(Vector3)>* project = world ? &worldProjection : nullptr;
    // Outside an enabled mask the whole branch is skipped, children included, even where their own
    // rectangles reach the point.
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->Enabled() && rect != nullptr &&
        !UiGeometry::ScreenQuadContains(UiGeometry::ScreenCorners(*rect, project), screen)) {
        return nullptr;
    }
    // Later siblings are drawn over earlier ones, and children over their parent.
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        if (Graphic* hit = HitIn(object.GetChild(i), screen, blocked, world)) {
            return hit;
        }
    }
    if (blocked || rect == nullptr) {
        return nullptr;
    }
    // The object's own graphics come last, since its children are drawn over it.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.GetComponentAt(i);
        auto* g = dynamic_cast<Graphic*>(&c);
        if (g == nullptr || !g->IsAlive() || !g->IsActiveAndEnabled() || !g->RaycastTarget()) {
            continue;
        }
        const auto corners = UiGeometry::ScreenCorners(*rect, project);
        if (!UiGeometry::ScreenQuadContains(corners, screen)) {
            continue;
        }
        // The rectangle is only the first test; the graphic itself may still refuse the point in
        // its local space, and then the next component is tried.
        if (g->HitsLocalPoint(UiGeometry::ScreenToLocal(*rect, corners, screen))) {
            return g;
        }
    }
    return nullptr;
}

Graphic* EventSystem::RaycastGraphic(Vector2 screen) {
    Canvas::InDrawOrder(canvases);
    // World canvases are seen through the main camera unless a projection was set.
    const Camera* camera = Camera::Main();
    // Rebuilt on every raycast, so a captured camera pointer is not carried over into a later one.
    // A projection that was set takes precedence over the camera.
    if (WorldToScreenSlot()) {
        worldProjection = WorldToScreenSlot();
    } else if (camera != nullptr) {
        worldProjection = [camera](Vector3 p) { return camera->WorldToScreenPoint(p); };
    } else {
        worldProjection = nullptr;
    }
    // Backwards through the drawing order, so the canvas drawn last is asked first.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas& canvas = *canvases[i];
        const bool world = canvas.Mode() == Canvas::RenderMode::WorldSpace;
        // Without a projection a world canvas has no place on the screen and cannot be hit.
        if (world && !worldProjection) {
            continue;
        }
        if (Graphic* g = HitIn(canvas.GetSceneObject(), screen, false, world)) {
            return g;
        }
    }
    return nullptr;
}

SceneObject* EventSystem::Raycast(Vector2 screen) {
    Graphic* g = RaycastGraphic(screen);
    return g != nullptr ? &g->GetSceneObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const InputState& in = Input::State();
    // Negative ids all stand for the mouse, whichever button they name.
    if (pointerId < 0) {
        return Raycast(in.MousePosition()) != nullptr;
    }
    for (int i = 0; i < in.TouchCount(); ++i) {
        if (in.GetTouch(i).fingerId == pointerId) {
            return Raycast(in.GetTouch(i).position) != nullptr;
        }
    }
    // A finger id not among the current touches is over nothing.
    return false;
}

bool EventSystem::IsPointerOverGameObject() {
    const InputState& in = Input::State();
    for (int i = 0; i < in.TouchCount(); ++i) {
        if (Raycast(in.GetTouch(i).position) != nullptr) {
            return true;
        }
    }
    return Raycast(in.MousePosition()) != nullptr;
}

namespace {
// Takes two phases so that ended and cancelled touches need one pass; callers interested in a
// single phase pass it twice.
bool AnyTouchIn(TouchPhase a, TouchPhase b) {
    const InputState& in = Input::State();
    for (int i = 0; i < in.TouchCount(); ++i) {
        const TouchPhase p = in.GetTouch(i).phase;
        if (p == a || p == b) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool EventSystem::GetPointerDown(int button) {
    return Input::GetMouseButtonDown(button) ||
           (button == 0 && AnyTouchIn(TouchPhase::Began, TouchPhase::Began));
}

// A touch that has just begun counts as held too, so GetPointerDown(0) and GetPointer(0) are both
// true in that frame.
bool EventSystem::GetPointer(int button) {
    return Input::GetMouseButton(button) ||
           (button == 0 && AnyTouchIn(TouchPhase::Moved, TouchPhase::Stationary)) ||
           (button == 0 && AnyTouchIn(TouchPhase::Began, TouchPhase::Began));
}

bool EventSystem::GetPointerUp(int button) {
    return Input::GetMouseButtonUp(button) ||
           (button == 0 && AnyTouchIn(TouchPhase::Ended, TouchPhase::Canceled));
}

// Finds the pointer's state by its id or adds a new one. The state carries the press over from
// frame to frame, which is how Move and Release know what Press found.
EventSystem::PointerState& EventSystem::StateFor(int pointerId, int button) {
    for (PointerState& p : pointers) {
        if (p.data.pointerId == pointerId) {
            p.used = true;
            return p;
        }
    }
    PointerState& p = pointers.emplace_back();
    p.data.pointerId = pointerId;
    p.data.button = button;
    p.used = true;
    return p;
}

void EventSystem::Press(PointerState& p, Vector2 position) {
    PointerEventData& d = p.data;
    d.position = position;
    d.pressPosition = position;
    d.delta = Vector2::Zero();
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    SceneObject* hit = Raycast(position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;

    SceneObject* downAt = nullptr;
    // The handler runs before pointerPress and pointerDrag are set for this press.
    if (auto* down = FindHandler<IPointerDownHandler>(hit, downAt)) {
        Guarded([&] { down->OnPointerDown(d); });
    }
    SceneObject* clickAt = nullptr;
    (void)FindHandler<IPointerClickHandler>(hit, clickAt);
    // The object handling the down takes the press even if the nearest click handler sits
    // elsewhere. Release wants both on the same object, so in that case no click follows.
    d.pointerPress = downAt != nullptr ? downAt : clickAt;

    SceneObject* dragAt = nullptr;
    (void)FindHandler<IDragHandler>(hit, dragAt);
    d.pointerDrag = dragAt;
    // Looked up on the drag target alone, not on its ancestors; without a target FindOn returns
    // null.
    if (auto* init = FindOn<IInitializePotentialDragHandler>(dragAt)) {
        Guarded([&] { init->OnInitializePotentialDrag(d); });
    }
}

void EventSystem::Move(PointerState& p, Vector2 position) {
    PointerEventData& d = p.data;
    // Must come before the position is overwritten, or the delta would be zero.
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = Raycast(position);
    if (!d.pressed) {
        return;
    }
    SceneObject* dragAt = d.pointerDrag.Get();
    // Measured from the press point, so a slow drag adds up over frames. With a threshold of 10, a
    // move of (6, 8) gives 100 >= 100 and starts the drag. Without a drag handler no drag starts,
    // and the press stays a possible click however far the pointer travels.
    if (dragAt != nullptr && !d.dragging &&
        (position - d.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold) {
        d.dragging = true;
        if (auto* begin = FindOn<IBeginDragHandler>(dragAt)) {
            Guarded([&] { begin->OnBeginDrag(d); });
        }
        // The drag took the pointer: it is no tap any more, and something else that was
        // pressed is let go at once.
        d.eligibleForClick = false;
        SceneObject* pressed = d.pointerPress.Get();
        // An object that is both pressed and dragged stays pressed and gets its up call in
        // Release.
        if (pressed != nullptr && pressed != d.pointerDrag.Get()) {
            if (auto* up = FindOn<IPointerUpHandler>(pressed)) {
                Guarded([&] { up->OnPointerUp(d); });
            }
            d.pointerPress.Reset();
        }
    }
    // Read again because the handlers called above may have destroyed the target.
    dragAt = d.pointerDrag.Get();
    // The frame that starts a drag can also deliver its first OnDrag; a pointer that rests
    // delivers none.
    if (d.dragging && dragAt != nullptr && d.delta != Vector2::Zero()) {
        if (auto* drag = FindOn<IDragHandler>(dragAt)) {
            Guarded([&] { drag->OnDrag(d); });
        }
    }
}

void EventSystem::Release(PointerState& p, Vector2 position) {
    PointerEventData& d = p.data;
    // A release without a recorded press, such as one that began before this system was enabled,
    // does nothing.
    if (!d.pressed) {
        return;
    }
    d.position = position;
    SceneObject* hit = Raycast(position);
    d.pointerCurrentRaycast = hit;
    SceneObject* pressed = d.pointerPress.Get();
    // The up call goes to the pressed object wherever the pointer is now, while the click also
    // needs the pointer to be back over that object.
    if (auto* up = FindOn<IPointerUpHandler>(pressed)) {
        Guarded([&] { up->OnPointerUp(d); });
    }
    SceneObject* clickAt = nullptr;
    auto* click = FindHandler<IPointerClickHandler>(hit, clickAt);
    pressed = d.pointerPress.Get();  // the up handler may have destroyed it
    if (click != nullptr && d.eligibleForClick && pressed != nullptr && clickAt == pressed) {
        Guarded([&] { click->OnPointerClick(d); });
    }
    if (d.dragging) {
        if (auto* end = FindOn<IEndDragHandler>(d.pointerDrag.Get())) {
            Guarded([&] { end->OnEndDrag(d); });
        }
    }
    // Cleared only after the handlers have run, since they are given this same data and may read
    // it.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    // The wheel shares the state of the mouse's main button, id -1.
    PointerState& p = StateFor(-1, 0);
    p.data.position = position;
    p.data.scrollDelta = delta;
    SceneObject* hit = Raycast(position);
    p.data.pointerCurrentRaycast = hit;
    SceneObject* at = nullptr;
    if (auto* s = FindHandler<IScrollHandler>(hit, at)) {
        Guarded([&] { s->OnScroll(p.data); });
    }
    // Reset so that later events of this pointer do not carry an old wheel movement.
    p.data.scrollDelta = Vector2::Zero();
}

void EventSystem::Process() {
    const InputState& in = Input::State();
    for (int b = 0; b < 3; ++b) {
        if (GetPointerDown(b)) {
            // Raised before any handler of this frame's presses runs; the matching release events
            // come last.
            PointerPressed.Raise(b, in.MousePosition());
        }
    }
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        PointerState& p = StateFor(t.fingerId, 0);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(p, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Moves first, so that the last stretch of a drag reaches its handler before the
                // drag ends.
                Move(p, t.position);
                Release(p, t.position);
                break;
        }
    }
    // The mouse's main button works like a finger; the other buttons only count as presses.
    const Vector2 mouse = in.MousePosition();
    // With the main button idle the mouse is not tracked, which also saves a raycast per frame.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        PointerState& p = StateFor(-1, 0);
        if (Input::GetMouseButtonDown(0)) {
            Press(p, mouse);
        } else {
            Move(p, mouse);
        }
        // Not an else branch: a button pressed and let go within one frame gets both Press and
        // Release, and so can still click.
        if (Input::GetMouseButtonUp(0)) {
            Release(p, mouse);
        }
    }
    const Vector2 wheel = in.MouseScrollDelta();
    if (wheel != Vector2::Zero()) {
        Scroll(mouse, wheel);
    }
    // Comes after all pointers are handled, so listeners run once this frame's clicks and drags
    // are done.
    for (int b = 0; b < 3; ++b) {
        if (GetPointerUp(b)) {
            PointerReleased.Raise(b, in.MousePosition());
        }
    }
}

}  // namespace Engine
