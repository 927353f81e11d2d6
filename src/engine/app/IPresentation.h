#pragma once

namespace Engine {

/// What the frame loop needs from a window: its events once per frame and a picture at the end
/// of it. The headless form has neither; a window backend implements the same interface.
class IPresentation {
public:
    virtual ~IPresentation() = default;

    /// Handles pending window and input events; false once the window asks to close.
    virtual bool PollEvents() = 0;
    /// Draws the frame. Not called when running headless.
    virtual void Render() = 0;
    /// Vertical sync on or off; the game runs with it off.
    virtual void SetVSync(bool on) = 0;
    /// True when frames are stepped with a fixed delta as fast as possible.
    [[nodiscard]] virtual bool IsHeadless() const = 0;
};

}  // namespace Engine
