#pragma once

#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"

#include <deque>
#include <functional>
#include <vector>

namespace Engine {

/// Plays gestures into an input state frame by frame, the way a player's hand would: attached as
/// the state's feeder, each NewFrame applies the events of the next scripted frame. Gestures run
/// one after another in the order they were asked for.
class InputSimulator {
public:
    explicit InputSimulator(InputState& state);
    ~InputSimulator();
    InputSimulator(const InputSimulator&) = delete;
    InputSimulator& operator=(const InputSimulator&) = delete;

    /// A finger goes down at `position`, stays for `holdFrames` frames, and lifts there.
    void Tap(Vector2 position, int holdFrames = 1);
    /// A finger goes down at `from`, moves in `moveFrames` equal steps to `to`, then lifts.
    void Drag(Vector2 from, Vector2 to, int moveFrames);
    /// Two fingers on either side of `center` along x, `startDistance` apart, move in `moveFrames`
    /// steps until they are `endDistance` apart, then lift.
    void Pinch(Vector2 center, float startDistance, float endDistance, int moveFrames);
    /// The mouse moves to `position`, the button goes down, stays for `holdFrames`, goes up.
    void Click(Vector2 position, int button = 0, int holdFrames = 1);
    /// The mouse button goes down at `from`, the mouse moves in `moveFrames` steps to `to`, goes
    /// up.
    void MouseDrag(Vector2 from, Vector2 to, int moveFrames, int button = 0);
    /// One frame of wheel movement.
    void Scroll(float amount);
    /// The key goes down, is held for `holdFrames` frames, and goes up. With `shift`, the left
    /// shift key is held around it.
    void PressKey(KeyCode key, int holdFrames = 1, bool shift = false);
    /// Frames with no event at all.
    void Wait(int frames);

    /// Scripted frames still to come.
    [[nodiscard]] int PendingFrames() const { return static_cast<int>(frames.size()); }

private:
    using Step = std::function<void(InputState&)>;
    std::vector<Step>& Frame(std::size_t index);
    void Apply(InputState& state);

    InputState& target;
    std::deque<std::vector<Step>> frames;
};

}  // namespace Engine
