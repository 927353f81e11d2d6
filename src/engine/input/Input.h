/*
 * Forwards each query to the one InputState that State() returns, so answers change as soon as
 * that object is fed or starts a new frame. State() gives out a mutable reference, so the same
 * call serves code that feeds events. GetTouch throws std::out_of_range for a bad index, while
 * button and key queries answer false for values out of range. References from GetTouch and
 * InputString point into live storage, so copy what must outlast the frame.
 */
#pragma once

#include "engine/input/InputState.h"

namespace Engine {

/// The process's input, read by game code once the frame has begun.
class Input {
public:
    [[nodiscard]] static InputState& State();

    [[nodiscard]] static int TouchCount() { return State().TouchCount(); }
    [[nodiscard]] static const Touch& GetTouch(int index) { return State().GetTouch(index); }
    [[nodiscard]] static bool GetMouseButtonDown(int b) { return State().GetMouseButtonDown(b); }
    [[nodiscard]] static bool GetMouseButton(int b) { return State().GetMouseButton(b); }
    [[nodiscard]] static bool GetMouseButtonUp(int b) { return State().GetMouseButtonUp(b); }
    [[nodiscard]] static Vector2 MousePosition() { return State().MousePosition(); }
    [[nodiscard]] static Vector2 MouseScrollDelta() { return State().MouseScrollDelta(); }
    [[nodiscard]] static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    [[nodiscard]] static bool GetKey(KeyCode key) { return State().GetKey(key); }
    [[nodiscard]] static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    [[nodiscard]] static bool Shift() { return State().Shift(); }
    [[nodiscard]] static bool BackKeyDown() { return State().BackKeyDown(); }
    [[nodiscard]] static const std::string& InputString() { return State().InputString(); }
};

}  // namespace Engine
