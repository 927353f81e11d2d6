#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <map>
#include <string>

namespace QueloHospitalMobile::Events {

/// One press of a finger or a mouse button, followed until it is lifted.
struct PressRecord {
    bool pressed = false;
    bool dragged = false;
    Engine::Vector2 current;
    Engine::Vector2 old;

    /// True when `p` lies `threshold` or more from the sample before the previous one (the
    /// press point for the first two samples).
    bool Move(Engine::Vector2 p, float threshold);
    void Release(Engine::Vector2 p);

protected:
    void PressAt(Engine::Vector2 p);
    [[nodiscard]] std::string Text(float timer) const;
};

/// Polls the pointer once per frame and turns it into the hub's presses, clicks, drags and zooms.
/// Mouse control on desktops, touch control elsewhere.
class InputControl {
public:
    InputControl();
    virtual ~InputControl();
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    void Check(float deltaTime) {
        if (enabled) {
            PerformCheck(deltaTime);
        }
    }
    virtual void PerformCheck(float deltaTime) = 0;

    /// The control constructed last (none once it is gone).
    [[nodiscard]] static InputControl* Current() { return current; }

    [[nodiscard]] bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    /// Multiplier of pinch distance and wheel steps.
    [[nodiscard]] float ZoomSensitivity() const { return zoomSensitivity; }
    void SetZoomSensitivity(float value) { zoomSensitivity = value; }
    /// Seconds a press record's timer starts with.
    [[nodiscard]] float ClickThreshold() const { return clickThreshold; }
    void SetThreshold(float threshold) { clickThreshold = threshold; }
    /// Pixels a held press must move to become a drag.
    [[nodiscard]] float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float value) { dragThreshold = value; }

protected:
    /// Whether the pointer lies over an interface element, so the world does not get the press.
    [[nodiscard]] static bool PointerOverInterface();
    /// The drag rule of a held press: drag start once it moved far enough, then a step each frame.
    void HeldMove(PressRecord& record, Engine::Vector2 p) const;
    /// Lift of a press at `p`: drag end after a drag, otherwise click (if pressed) and release,
    /// all reported at the record's release point.
    static void Lift(PressRecord& record, Engine::Vector2 p, int button);

private:
    static inline InputControl* current = nullptr;

    bool enabled = false;
    float zoomSensitivity = 0.01f;
    float clickThreshold = 0.25f;
    float dragThreshold = 1.0f;
};

class TouchControl final : public InputControl {
public:
    /// One finger, from the first frame it is seen until it lifts.
    struct TouchInfo : PressRecord {
        float timer = 0.0f;
        /// The touch as it was when the record was made.
        Engine::Touch touch;

        void Press(Engine::Vector2 p, float clickThreshold);
        [[nodiscard]] std::string ToString() const { return Text(timer); }
    };

    TouchControl();
    void PerformCheck(float deltaTime) override;

    [[nodiscard]] const std::map<int, TouchInfo>& Touches() const { return touches; }

private:
    void PerformPinch();
    void PerformSingleTouch(float deltaTime);
    /// A finger whose lift the one-finger rule never saw: it lifted beside a second finger, or
    /// among three or more (then it is found when it begins again). Its press is over: a drag it
    /// held ends where it was last seen, so nobody is left in that drag, and a new touch starts
    /// as a fresh press or, on the interface, as no press at all.
    static void EndLostPress(TouchInfo& record);

    std::map<int, TouchInfo> touches;
    float currentDistance = 0.0f;
    float oldDistance = 0.0f;
    // Three or more fingers were down since the pinch distance was last measured: the two left
    // may be another pair, so the next pinch frame measures afresh.
    bool crowded = false;
};

class MouseControl final : public InputControl {
public:
    struct MouseButtonInfo : PressRecord {
        float clickTimer = 0.0f;

        void Press(Engine::Vector2 p, float clickThreshold);
        [[nodiscard]] std::string ToString() const { return Text(clickTimer); }
    };

    MouseControl();
    void PerformCheck(float deltaTime) override;

    [[nodiscard]] const MouseButtonInfo& Button(int button) const { return buttons.at(button); }

private:
    // Only the primary button is watched.
    std::map<int, MouseButtonInfo> buttons;
};

}  // namespace QueloHospitalMobile::Events
