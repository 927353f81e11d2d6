#pragma once

#include "engine/events/Event.h"
#include "engine/render/SdlRenderer.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine {

class InputState;
class SdlInputTranslator;

/// The game's window on the desktop, or its stand-in in memory for screenshots, and the events
/// that reach it: input goes to the input state, focus, minimise and close are raised as events.
class SdlWindow {
public:
    struct Options {
        std::string title = "Quelo Hospital";
        /// Draw into memory with the software renderer; no display is opened.
        bool offscreen = false;
        /// The offscreen picture's size; 0 sizes it for a screen of kOffscreenScreenHeight.
        int width = 0;
        int height = 0;
    };

    /// The window size for a screen of that height: (height - 100) * 0.75 wide and height - 100
    /// tall, each to the nearest pixel.
    [[nodiscard]] static std::pair<int, int> SizeForScreenHeight(int screenHeight);
    /// The screen height offscreen pictures are sized for.
    static constexpr int kOffscreenScreenHeight = 1080;

    /// Opens the window (or the offscreen picture); throws RenderException when it cannot.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const Options& options, InputState& input);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Starts the input frame and handles every waiting event.
    void PollEvents();
    [[nodiscard]] SdlRenderer& GetRenderer() { return *renderer; }
    [[nodiscard]] bool Offscreen() const { return window == nullptr; }

    /// The window gained (true) or lost (false) the keyboard focus.
    Event<bool> FocusChanged;
    /// The window was minimised (true) or brought back (false).
    Event<bool> PauseChanged;
    /// The player closed the window.
    Event<> QuitRequested;

private:
    SdlWindow() = default;

    void* window = nullptr;  // SDL_Window
    bool videoStarted = false;
    bool minimised = false;
    InputState* input = nullptr;
    std::unique_ptr<SdlInputTranslator> translator;
    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace Engine
