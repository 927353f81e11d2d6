/*
 * Turns polled touches or mouse state into calls on the PlayerInputEvent hub. Each finger or
 * button has a PressRecord that is kept between frames; both controls pass it through HeldMove
 * while it is held and through Lift at the end, so they share one drag and click rule. Two fingers
 * bypass that rule and zoom instead. A press that starts over the interface leaves its record
 * unpressed, which keeps its later moves from dragging the world.
 */
#include "core/input/InputControl.h"

#include "core/input/PlayerInputEvent.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "foundation/InterfacePointerExtension.h"

#include <cstdio>

namespace QueloHospitalMobile::Events {

namespace {

Engine::Vector3 At(Engine::Vector2 p) {
    return {p.x, p.y, 0.0f};
}

// A stationary finger counts too, so a held drag goes on reporting a step on each check.
bool Moving(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Moved || phase == Engine::TouchPhase::Stationary;
}

bool Finished(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

}  // namespace

void PressRecord::PressAt(Engine::Vector2 p) {
    pressed = true;
    current = old = p;
}

// Measures from `old` before shifting the samples, so the distance spans at most two moves and
// slow drift never adds up. With a threshold of 5, steps of 3 pixels measure 3, then 6, and the
// second starts the drag; steps of 2 measure 2, 4, 4 and start none.
bool PressRecord::Move(Engine::Vector2 p, float threshold) {
    const float d = Engine::Vector2::Distance(old, p);
    old = current;
    dragged = dragged || d >= threshold;
    current = p;
    return d >= threshold;
}

void PressRecord::Release(Engine::Vector2 p) {
    pressed = false;
    current = old = p;
    dragged = false;
}

std::string PressRecord::Text(float timer) const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Pressed=%s, Timer=%.2f", pressed ? "True" : "False",
                  static_cast<double>(timer));
    return buffer;
}

void TouchControl::TouchInfo::Press(Engine::Vector2 p, float clickThreshold) {
    PressAt(p);
    timer = clickThreshold;
}

void MouseControl::MouseButtonInfo::Press(Engine::Vector2 p, float clickThreshold) {
    PressAt(p);
    clickTimer = clickThreshold;
}

InputControl::InputControl() {
    current = this;
}

InputControl::~InputControl() {
    // A newer control may have taken this place; destroying the older one must not clear it.
    if (current == this) {
        current = nullptr;
    }
}

bool InputControl::PointerOverInterface() {
    auto* events = Engine::EventSystem::Current();
    return events != nullptr &&
           InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*events);
}

void InputControl::HeldMove(PressRecord& record, Engine::Vector2 p) const {
    auto& hub = PlayerInputEvent::Instance();
    if (record.dragged) {
        record.Move(p, 0.0f);
        hub.PerformDrag(At(record.current));
    } else if (record.Move(p, dragThreshold)) {
        // Move has just set `dragged`, so this call reports the start alone and steps follow from
        // the next one.
        hub.StartDrag(At(record.current));
    }
}

void InputControl::Lift(PressRecord& record, Engine::Vector2 p, int button) {
    auto& hub = PlayerInputEvent::Instance();
    if (record.dragged) {
        record.Release(p);
        hub.EndDrag(At(record.current));
        return;
    }
    // Release clears `pressed`, so it is read first. A press begun over the interface still
    // reports a release here, but no click.
    const bool wasPressed = record.pressed;
    record.Release(p);
    if (wasPressed) {
        hub.PerformClick(button, At(record.current));
    }
    hub.PerformRelease(button, At(record.current));
}

TouchControl::TouchControl() {
    SetDragThreshold(5.0f);
}

void TouchControl::PerformCheck(float deltaTime) {
    for (auto& [id, record] : touches) {
        record.timer -= deltaTime;
    }
    const int count = Engine::Input::TouchCount();
    if (count == 2) {
        PerformPinch();
    } else if (count == 1) {
        PerformSingleTouch(deltaTime);
    } else if (count > 2) {
        crowded = true;
    }
}

void TouchControl::PerformPinch() {
    const Engine::Touch first = Engine::Input::GetTouch(0);
    const Engine::Touch second = Engine::Input::GetTouch(1);
    for (const Engine::Touch* t : {&first, &second}) {
        if (t->phase == Engine::TouchPhase::Began) {
            if (const auto stale = touches.find(t->fingerId); stale != touches.end()) {
                EndLostPress(stale->second);
                touches.erase(stale);
                Engine::Log::Info("### handle unhandled touch exception ###");
            }
            // The record stays unpressed: if this finger is the one left after the pinch, it
            // neither drags nor clicks until it touches again.
            TouchInfo fresh;
            fresh.timer = ClickThreshold();
            fresh.touch = *t;
            touches[t->fingerId] = fresh;
        }
    }
    const float distance = Engine::Vector2::Distance(first.position, second.position);
    // A new finger or another pair would make the distance jump, so such a frame only sets the
    // baseline. After that, spreading from 100 to 130 pixels at the default sensitivity of 0.01
    // zooms by 0.3.
    if (first.phase == Engine::TouchPhase::Began || second.phase == Engine::TouchPhase::Began ||
        crowded) {
        currentDistance = oldDistance = distance;
        crowded = false;
    } else if (Moving(first.phase) || Moving(second.phase)) {
        currentDistance = distance;
        PlayerInputEvent::Instance().PerformZoom((currentDistance - oldDistance) *
                                                 ZoomSensitivity());
        oldDistance = currentDistance;
    }
    for (const Engine::Touch* t : {&first, &second}) {
        if (Finished(t->phase)) {
            if (const auto it = touches.find(t->fingerId); it != touches.end()) {
                // Not Lift: a finger leaving a pinch reports neither a click nor a release.
                EndLostPress(it->second);
                touches.erase(it);
            }
        }
    }
}

void TouchControl::PerformSingleTouch(float deltaTime) {
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    auto [it, made] = touches.try_emplace(touch.fingerId);
    TouchInfo& record = it->second;
    if (made) {
        record.touch = touch;
    } else if (touch.phase == Engine::TouchPhase::Began) {
        EndLostPress(record);
    }
    if (touch.phase == Engine::TouchPhase::Began && !PointerOverInterface()) {
        record.Press(touch.position, ClickThreshold());
        PlayerInputEvent::Instance().PerformPress(0, At(touch.position));
    }
    if (record.pressed) {
        record.timer -= deltaTime;
        if (Moving(touch.phase)) {
            HeldMove(record, touch.position);
        }
    }
    if (Finished(touch.phase)) {
        Lift(record, touch.position, 0);
        // `record` refers into this entry, so erasing comes last.
        touches.erase(it);
    }
}

void TouchControl::EndLostPress(TouchInfo& record) {
    const bool wasDragged = record.dragged;
    record.Release(record.current);
    if (wasDragged) {
        PlayerInputEvent::Instance().EndDrag(At(record.current));
    }
}

MouseControl::MouseControl() {
    buttons[0] = MouseButtonInfo{};
}

void MouseControl::PerformCheck(float deltaTime) {
    auto& hub = PlayerInputEvent::Instance();
    const Engine::Vector2 mouse = Engine::Input::MousePosition();
    for (auto& [button, record] : buttons) {
        // The mouse counts as a pointer over the interface too: a click on a button must not
        // also reach the room behind it.
        if (Engine::Input::GetMouseButtonDown(button) && !PointerOverInterface()) {
            record.Press(mouse, ClickThreshold());
            hub.PerformPress(button, At(record.current));
        }
        if (record.pressed) {
            record.clickTimer -= deltaTime;
            // This also runs in the frame of the press, where the distance is 0 and stays below
            // the default threshold of 1, so a still click does not become a drag.
            if (button == 0 && Engine::Input::GetMouseButton(button)) {
                HeldMove(record, mouse);
            }
        }
        if (Engine::Input::GetMouseButtonUp(button)) {
            Lift(record, mouse, button);
        }
    }
    const float wheel = Engine::Input::MouseScrollDelta().y;
    // Only the wheel's sign counts: deltas of 3 and 0.5 both zoom by one sensitivity step.
    if (wheel > 0.0f) {
        hub.PerformZoom(ZoomSensitivity());
    } else if (wheel < 0.0f) {
        hub.PerformZoom(-ZoomSensitivity());
    }
}

}  // namespace QueloHospitalMobile::Events
