#pragma once

#include "engine/input/InputState.h"

#include <array>
#include <cstdint>

union SDL_Event;

namespace Engine {

/// Turns the window's raw events into input state: SDL's top-left origin becomes bottom-left with y
/// up, touch points (0..1 of the window) become pixels, SDL's finger ids become small numbers
/// counted from 0, and losing the focus lets go of everything.
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(InputState& state) : target(state) {}

    /// The window's size in pixels, needed for the flip; the backend keeps it current.
    void SetScreenSize(int width, int height);
    /// Returns true when the event was an input event.
    bool Translate(const SDL_Event& event);

private:
    [[nodiscard]] Vector2 FromWindow(float x, float y) const;
    [[nodiscard]] Vector2 FromTouch(float x, float y) const;
    int FingerIndex(std::int64_t sdlFinger, bool create);
    void ReleaseFinger(int index);

    static constexpr int kMaxFingers = 10;
    InputState& target;
    int width = 1;
    int height = 1;
    std::array<std::int64_t, kMaxFingers> fingerIds{};
    std::array<bool, kMaxFingers> fingerUsed{};
};

}  // namespace Engine
