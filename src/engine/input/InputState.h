#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The pointer and keyboard as one frame sees them. A backend (the window's event pump, or a test's
/// simulator) reports raw events between NewFrame calls; readers see the state they add up to.
/// Positions are screen pixels with the origin bottom-left and y up.
class InputState {
public:
    static constexpr int kMouseButtons = 3;

    InputState();

    // --- Reading ---------------------------------------------------------------------------
    [[nodiscard]] int TouchCount() const { return static_cast<int>(fingers.size()); }
    /// The touches in the order their fingers came down. Index must be below TouchCount().
    [[nodiscard]] const Touch& GetTouch(int index) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] Vector2 MousePosition() const { return mousePosition; }
    /// Wheel movement this frame; y > 0 is away from the player.
    [[nodiscard]] Vector2 MouseScrollDelta() const { return scrollDelta; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const;
    [[nodiscard]] bool GetKey(KeyCode key) const;
    [[nodiscard]] bool GetKeyUp(KeyCode key) const;
    /// Either shift key is held.
    [[nodiscard]] bool Shift() const;
    /// The back key (Escape) went down this frame.
    [[nodiscard]] bool BackKeyDown() const { return GetKeyDown(KeyCode::Escape); }
    /// Text typed this frame (UTF-8).
    [[nodiscard]] const std::string& InputString() const { return typed; }

    // --- Feeding ---------------------------------------------------------------------------
    /// Starts a new frame: what happened last frame is forgotten, touches that did not move become
    /// stationary, and the attached feeder (if any) adds this frame's events.
    void NewFrame();
    /// A source that adds each frame's events when NewFrame runs; empty to detach.
    void SetFeeder(std::function<void(InputState&)> feeder);

    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    /// Every finger is cancelled (the window lost focus, the system took the touch).
    void CancelTouches();
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    void MouseWheel(Vector2 delta);
    void Key(KeyCode key, bool down);
    void Text(std::string_view utf8);
    /// Lets go of every key and button (focus lost) and cancels the touches.
    void ReleaseAll();
    /// Back to nothing pressed and no feeder.
    void Reset();

private:
    struct Finger {
        Touch touch;
        Vector2 pendingPosition;
        // An end that came in the frame the finger went down shows in the next frame, so every
        // touch is seen as began once.
        bool endPending = false;
        bool cancelPending = false;
    };
    struct Button {
        bool down = false;
        bool held = false;
        bool up = false;
    };

    Finger* FindFinger(int fingerId);
    static bool Finished(const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }

    std::vector<Finger> fingers;
    // Downs of a finger whose previous touch ends this frame; they begin next frame.
    std::vector<Finger> deferredDowns;
    std::array<Button, kMouseButtons> mouse{};
    std::array<Button, static_cast<std::size_t>(KeyCode::Count)> keys{};
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::string typed;
    std::function<void(InputState&)> feeder;
};

}  // namespace Engine
