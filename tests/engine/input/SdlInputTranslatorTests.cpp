/*
 * Turns hand-built SDL events into input state and checks it as a game would read it. Small
 * builders fill in the event fields a test needs, the fixture passes a list of events through the
 * translator as one frame, and the tests then query the InputState the translator writes to. The
 * fixture starts with a window of 400 by 600 pixels, from which most expected positions follow.
 * Events act in the order listed, after the new frame has begun.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Engine::InputState;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

// Events as the window's event queue hands them over.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixel positions of
// mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override { translator.SetScreenSize(400, 600); }
    // Runs one frame: NewFrame ends the Down and Up answers of the last call, so a query after
    // Feed sees these events plus what is still held.
    void Feed(const std::vector<SDL_Event>& events) {
        state.NewFrame();
        for (const auto& e : events) {
            translator.Translate(e);
        }
    }
    // Declared before the translator, which is constructed with it and so needs it to exist first.
    InputState state;
    Engine::SdlInputTranslator translator{state};
};

TEST_F(SdlInputTranslatorTest, Mouse_YIsFlippedAndButtonsAreRenumbered) {
    struct Case {
        Uint8 sdlButton;
        int button;
    };
    for (const Case c :
         {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        Feed({MouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton, 10, 20)});
        EXPECT_TRUE(state.GetMouseButtonDown(c.button)) << c.button;
        // The flipped y counts from the bottom row: 600 - 1 - 20 = 579.
        EXPECT_EQ(state.MousePosition(), Vector2(10, 579));
        Feed({MouseButton(SDL_MOUSEBUTTONUP, c.sdlButton, 0, 599)});
        EXPECT_TRUE(state.GetMouseButtonUp(c.button)) << c.button;
        // The bottom-left pixel of the window is the origin.
        EXPECT_EQ(state.MousePosition(), Vector2(0, 0));
    }
}

TEST_F(SdlInputTranslatorTest, Fingers_GetSmallIdsPixelPositionsAndPhases) {
    // The first id does not fit in 32 bits; neither id may show up as the small number a touch
    // reports.
    const SDL_FingerID first = 0x7ffff00012345678LL, second = 42;
    Feed({Finger(SDL_FINGERDOWN, first, 0.0f, 0.0f), Finger(SDL_FINGERDOWN, second, 1.0f, 1.0f)});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(0, 599));  // top-left of the window
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    EXPECT_EQ(state.GetTouch(1).position, Vector2(399, 0));  // bottom-right
    Feed({Finger(SDL_FINGERMOTION, second, 0.5f, 0.5f)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Moved);
    // Fractions scale by the size minus one, without rounding: 0.5 * 399 = 199.5 and 0.5 * 599 =
    // 299.5.
    EXPECT_FLOAT_EQ(state.GetTouch(1).position.x, 199.5f);
    EXPECT_FLOAT_EQ(state.GetTouch(1).position.y, 299.5f);
    Feed({Finger(SDL_FINGERUP, first, 0.0f, 0.0f)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    // The freed number goes to the next finger.
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    // The ended touch left with the new frame, so the second finger moved to index 0 and the
    // newcomer stands at index 1 with number 0.
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(1).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Began);
    // Losing the focus cancels the touches still down and releases the mouse.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
          Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlInputTranslatorTest, Keys_RepeatsAreNotNewPressesAndEscapeIsBack) {
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT), KeyEvent(SDL_KEYDOWN, SDLK_p)});
    EXPECT_TRUE(state.Shift());
    EXPECT_TRUE(state.GetKeyDown(KeyCode::P));
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_p, 1)});
    EXPECT_FALSE(state.GetKeyDown(KeyCode::P));
    EXPECT_TRUE(state.GetKey(KeyCode::P));
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYDOWN, SDLK_7)});
    EXPECT_TRUE(state.BackKeyDown());
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Alpha7));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ab");
    Feed({text});
    EXPECT_EQ(state.InputString(), "ab");
}

TEST_F(SdlInputTranslatorTest, WheelAndResize) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The integer y stays 0, so the -1 expected below comes from preciseY, negated for the flipped
    // direction.
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed({wheel});
    EXPECT_EQ(state.MouseScrollDelta(), Vector2(0, -1));
    // The resize stands first in the list, so the click is flipped with the new height: 300 - 1 -
    // 0 = 299.
    Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 300),
          MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0)});
    EXPECT_EQ(state.MousePosition(), Vector2(0, 299));
}

}  // namespace
