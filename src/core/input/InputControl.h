#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <map>
#include <string>

namespace QueloHospitalMobile::Events {

/// One press of a finger or a mouse button, followed until it is lifted.
struct PressRecord {
    bool pressed = false;
    bool dragged = false;
    Engine::Vector2 current;
    Engine::Vector2 old;
    float timer = 0.0f;

    void Press(Engine::Vector2 p, float clickThreshold);
    /// True when `p` lies `threshold` or more from the sample before the previous one.
    bool Move(Engine::Vector2 p, float threshold);
    void Release(Engine::Vector2 p);
    [[nodiscard]] std::string ToString() const;
};

/// Polls the pointer once per frame and turns it into the hub's presses, clicks, drags and zooms.
/// Mouse control on desktops, touch control elsewhere.
class InputControl {
public:
    InputControl();
    virtual ~InputControl() = default;
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    void Check(float deltaTime) {
        if (Enabled) {
            PerformCheck(deltaTime);
        }
    }
    virtual void PerformCheck(float deltaTime) = 0;
    void SetThreshold(float threshold) { ClickThreshold = threshold; }

    /// The control constructed last.
    static inline InputControl* Current = nullptr;

    bool Enabled = false;
    float ZoomSensitivity = 0.01f;
    float ClickThreshold = 0.25f;
    float DragThreshold = 1.0f;

protected:
    /// Whether the pointer lies over an interface element, so the world does not get the press.
    [[nodiscard]] static bool PointerOverInterface();
    /// The drag rule of a held press: drag start once it moved far enough, then a step each frame.
    void HeldMove(PressRecord& record, Engine::Vector2 p);
    /// Lift of a press: drag end after a drag, otherwise click (if pressed) and release.
    static void Lift(PressRecord& record, Engine::Vector2 p, int button, bool atRecord);
};

class TouchControl final : public InputControl {
public:
    TouchControl();
    void PerformCheck(float deltaTime) override;

    [[nodiscard]] const std::map<int, PressRecord>& Touches() const { return touches; }

private:
    std::map<int, PressRecord> touches;
    float currentDistance = 0.0f;
    float oldDistance = 0.0f;
};

class MouseControl final : public InputControl {
public:
    MouseControl();
    void PerformCheck(float deltaTime) override;

    [[nodiscard]] const PressRecord& Button(int button) const { return buttons.at(button); }

private:
    std::map<int, PressRecord> buttons;
};

}  // namespace QueloHospitalMobile::Events
