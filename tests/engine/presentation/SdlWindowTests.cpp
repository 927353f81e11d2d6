// Opens a real window (any SDL video driver, the dummy one included): run with the label
// "device".
#include "engine/core/SceneWorld.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/presentation/SdlWindow.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Application;
using Engine::Input;
using Engine::SdlPresentation;

SDL_Event WindowEvent(Uint8 what) {
    // The braces zero the other fields, so a handler does not read leftover values.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlWindow, FocusMinimiseAndCloseBecomeApplicationNotifications) {
    QueloTest::SceneWorld world;
    // Application and input state are static and outlive a test, so they are cleared here and
    // again at the end.
    Application::Reset();
    Input::State().Reset();
    SdlPresentation presentation(SdlPresentation::Mode::Window);
    EXPECT_FALSE(presentation.IsHeadless());
    std::vector<bool> focus, pause;
    // Both callbacks hold references to the vectors, which therefore have to live as long as
    // events can still arrive.
    auto f = Application::FocusChanged().Add([&](bool v) { focus.push_back(v); });
    auto p = Application::PauseChanged().Add([&](bool v) { pause.push_back(v); });
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e = WindowEvent(what);
        SDL_PushEvent(&e);
    }
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 3;
    click.button.y = 0;
    SDL_PushEvent(&click);
    // One poll handles the whole queue, all four window events and the click, and returns true
    // because none of them asks to quit.
    EXPECT_TRUE(presentation.PollEvents());
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    // Minimising means paused, so the values run the other way round from focus: true first, then
    // false.
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y down from the top, the game up from the bottom, so a click on row 0 arrives as
    // Height() - 1.
    EXPECT_EQ(Input::MousePosition(),
              Engine::Vector2(3, static_cast<float>(Engine::Screen::Height() - 1)));
    presentation.Render();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit event turns the result to false and also leaves the request readable in Application.
    EXPECT_FALSE(presentation.PollEvents());
    EXPECT_TRUE(Application::QuitRequested());
    Application::Reset();
    Input::State().Reset();
}

}  // namespace
