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

bool Moving(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Moved || phase == Engine::TouchPhase::Stationary;
}

bool Finished(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

}  // namespace

void PressRecord::Press(Engine::Vector2 p, float clickThreshold) {
    pressed = true;
    current = old = p;
    timer = clickThreshold;
}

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

std::string PressRecord::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Pressed=%s, Timer=%.2f", pressed ? "True" : "False",
                  static_cast<double>(timer));
    return buffer;
}

InputControl::InputControl() {
    Current = this;
}

bool InputControl::PointerOverInterface() {
    auto* events = Engine::EventSystem::Current();
    return events != nullptr &&
           InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*events);
}

void InputControl::HeldMove(PressRecord& record, Engine::Vector2 p) {
    auto& hub = PlayerInputEvent::Instance();
    if (record.dragged) {
        record.Move(p, 0.0f);
        hub.PerformDrag(At(record.current));
    } else if (record.Move(p, DragThreshold)) {
        hub.StartDrag(At(record.current));
    }
}

void InputControl::Lift(PressRecord& record, Engine::Vector2 p, int button, bool atRecord) {
    auto& hub = PlayerInputEvent::Instance();
    if (record.dragged) {
        record.Release(p);
        hub.EndDrag(At(atRecord ? record.current : p));
        return;
    }
    const bool wasPressed = record.pressed;
    record.Release(p);
    const Engine::Vector3 at = At(atRecord ? record.current : p);
    if (wasPressed) {
        hub.PerformClick(button, at);
    }
    hub.PerformRelease(button, at);
}

TouchControl::TouchControl() {
    ClickThreshold = 0.4f;
    ZoomSensitivity = 0.3f;
    DragThreshold = 5.0f;
}

void TouchControl::PerformCheck(float deltaTime) {
    for (auto& [id, record] : touches) {
        record.timer -= deltaTime;
    }
    const int count = Engine::Input::TouchCount();
    if (count == 2) {
        const Engine::Touch first = Engine::Input::GetTouch(0);
        const Engine::Touch second = Engine::Input::GetTouch(1);
        for (const Engine::Touch* t : {&first, &second}) {
            if (t->phase == Engine::TouchPhase::Began) {
                if (touches.erase(t->fingerId) > 0) {
                    Engine::Log::Info("### handle unhandled touch exception ###");
                }
                PressRecord fresh;
                fresh.timer = ClickThreshold;
                touches[t->fingerId] = fresh;
            }
        }
        const float distance = Engine::Vector2::Distance(first.position, second.position);
        if (first.phase == Engine::TouchPhase::Began || second.phase == Engine::TouchPhase::Began) {
            currentDistance = oldDistance = distance;
        } else if (Moving(first.phase) || Moving(second.phase)) {
            currentDistance = distance;
            PlayerInputEvent::Instance().PerformZoom((currentDistance - oldDistance) *
                                                     ZoomSensitivity);
            oldDistance = currentDistance;
        }
        for (const Engine::Touch* t : {&first, &second}) {
            if (Finished(t->phase)) {
                touches.erase(t->fingerId);
            }
        }
        return;
    }
    if (count != 1) {
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    PressRecord& record = touches[touch.fingerId];
    if (touch.phase == Engine::TouchPhase::Began && !PointerOverInterface()) {
        record.Press(touch.position, ClickThreshold);
        PlayerInputEvent::Instance().PerformPress(0, At(touch.position));
    }
    if (record.pressed) {
        record.timer -= deltaTime;
        if (Moving(touch.phase)) {
            HeldMove(record, touch.position);
        }
    }
    if (Finished(touch.phase)) {
        Lift(record, touch.position, 0, false);
        touches.erase(touch.fingerId);
    }
}

MouseControl::MouseControl() {
    ClickThreshold = 0.25f;
    ZoomSensitivity = 0.65f;
    buttons[0] = PressRecord{};
}

void MouseControl::PerformCheck(float deltaTime) {
    auto& hub = PlayerInputEvent::Instance();
    const Engine::Vector2 mouse = Engine::Input::MousePosition();
    for (auto& [button, record] : buttons) {
        if (Engine::Input::GetMouseButtonDown(button) && !PointerOverInterface()) {
            record.Press(mouse, ClickThreshold);
            hub.PerformPress(button, At(record.current));
        }
        if (record.pressed) {
            record.timer -= deltaTime;
            if (button == 0 && Engine::Input::GetMouseButton(button)) {
                HeldMove(record, mouse);
            }
        }
        if (Engine::Input::GetMouseButtonUp(button)) {
            Lift(record, mouse, button, true);
        }
    }
    const float wheel = Engine::Input::MouseScrollDelta().y;
    if (wheel > 0.0f) {
        hub.PerformZoom(ZoomSensitivity);
    } else if (wheel < 0.0f) {
        hub.PerformZoom(-ZoomSensitivity);
    }
}

}  // namespace QueloHospitalMobile::Events
