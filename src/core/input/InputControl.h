#pragma once

namespace QueloHospitalMobile::Events {

/// Polls the pointer once per frame. Mouse control on desktops, touch control elsewhere.
class InputControl {
public:
    InputControl(float clickThreshold, float zoomSensitivity)
        : ClickThreshold(clickThreshold), ZoomSensitivity(zoomSensitivity) {}
    virtual ~InputControl() = default;

    virtual void Check(float deltaTime) { (void)deltaTime; }

    float ClickThreshold;
    float ZoomSensitivity;
    bool Enabled = false;
};

class MouseControl final : public InputControl {
public:
    MouseControl() : InputControl(0.25f, 0.65f) {}
};

class TouchControl final : public InputControl {
public:
    TouchControl() : InputControl(0.4f, 0.3f) {}
};

}  // namespace QueloHospitalMobile::Events
