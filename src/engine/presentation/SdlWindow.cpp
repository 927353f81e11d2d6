/*
 * Open builds either a desktop window or an in-memory picture, then gives its size to Screen and
 * the input translator alike. PollEvents starts an input frame and drains the queue: size changes
 * are taken first, the translator is offered the rest, and what it declines may become a focus,
 * pause or quit event. A null window marks the offscreen case, for which polling stops after the
 * input frame starts.
 */
#include "engine/presentation/SdlWindow.h"

#include "engine/input/InputState.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// A height of 1080 gives 735 by 980. At 100 or less the height is held at 1 and the width, 0.75,
// rounds to 1, so neither side reaches zero.
std::pair<int, int> SdlWindow::SizeForScreenHeight(int screenHeight) {
    const double height = std::max(screenHeight - 100, 1);
    return {static_cast<int>(std::lround(height * 0.75)), static_cast<int>(std::lround(height))};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, InputState& input) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->input = &input;
    w->translator = std::make_unique<SdlInputTranslator>(input);
    if (options.offscreen) {
        auto [width, height] = SizeForScreenHeight(kOffscreenScreenHeight);
        // Both sides must be positive; a single one given alone is ignored.
        if (options.width > 0 && options.height > 0) {
            width = options.width;
            height = options.height;
        }
        w->renderer = SdlRenderer::Offscreen(width, height);
        Screen::SetSize(width, height);
        w->translator->SetScreenSize(width, height);
        return w;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw RenderException(std::string("Unable to start the display: ") + SDL_GetError());
    }
    // Set only once the subsystem has started, so the destructor also balances it when a later
    // step here throws.
    w->videoStarted = true;
    SDL_DisplayMode mode{};
    const int screenHeight =
        SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : kOffscreenScreenHeight;
    const auto [width, height] = SizeForScreenHeight(screenHeight);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        throw RenderException(std::string("Unable to open the window: ") + SDL_GetError());
    }
    // Stored before the renderer is made, so the window is destroyed if that throws.
    w->window = window;
    w->renderer = SdlRenderer::ForWindow(window);
    Screen::SetSize(w->renderer->Width(), w->renderer->Height());
    w->translator->SetScreenSize(w->renderer->Width(), w->renderer->Height());
    return w;
}

SdlWindow::~SdlWindow() {
    // Members outlive the destructor's body, so without this reset the renderer would go after the
    // window it draws to.
    renderer.reset();
    if (window != nullptr) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindow::PollEvents() {
    // Must precede the events, so that the input they carry counts towards the new frame.
    input->NewFrame();
    if (window == nullptr) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The drawing size, which differs from the window size on dense displays.
            Screen::SetSize(renderer->Width(), renderer->Height());
            translator->SetScreenSize(renderer->Width(), renderer->Height());
            continue;
        }
        if (translator->Translate(e)) {
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                QuitRequested.Raise();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                PauseChanged.Raise(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                PauseChanged.Raise(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        FocusChanged.Raise(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        FocusChanged.Raise(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // SDL also reports a restore when a maximised window returns to normal
                        // size; the flag keeps that from raising an unpause with no pause before
                        // it.
                        minimised = true;
                        PauseChanged.Raise(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimised) {
                            minimised = false;
                            PauseChanged.Raise(false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace Engine
