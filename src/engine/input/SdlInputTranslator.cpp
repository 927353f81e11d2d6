/*
 * Maps SDL events to calls on the target InputState. Translate picks the call by event type, after
 * helpers have converted key codes, button numbers, coordinates and finger ids. Finger slots live
 * from a finger's down to its up, or until the focus is lost, and the screen size must be set
 * before positions come out right. Events beyond the known keys, buttons or finger slots are
 * dropped but still count as input.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

namespace Engine {

namespace {

KeyCode FromSdlKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Relies on KeyCode keeping its letters in a row, as SDL does: SDLK_c is 2 past SDLK_a, so
        // it becomes A + 2. The digits below work the same way.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    switch (sym) {
        case SDLK_ESCAPE:
        // Android's back button arrives as this key, and Escape is what BackKeyDown looks for.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            // InputState::Key ignores None, so unmapped keys have no effect.
            return KeyCode::None;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the game counts 0 primary, 1 secondary, 2 middle.
int FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // InputState::MouseButton ignores numbers out of range, so extra buttons press
            // nothing.
            return -1;
    }
}

}  // namespace

void SdlInputTranslator::SetScreenSize(int w, int h) {
    // A size of at least 1 keeps width - 1 and height - 1 from going negative.
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
    // The last row is height - 1, so with a height of 600 a y of 0 becomes 599 and 599 becomes 0.
    return Vector2(x, static_cast<float>(height - 1) - y);
}

Vector2 SdlInputTranslator::FromTouch(float x, float y) const {
    // Scaling by size - 1 keeps 1.0 on the last pixel: at a width of 800 it gives 799.
    return FromWindow(x * static_cast<float>(width - 1), y * static_cast<float>(height - 1));
}

// Looks for the finger's existing slot first, then, if create is set, takes the lowest free one.
// Returns -1 for an unknown finger without create, or when all slots are taken. The two loops must
// stay separate, or a known finger could get a second slot when a lower one is free.
int SdlInputTranslator::FingerIndex(std::int64_t sdlFinger, bool create) {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingerUsed[static_cast<std::size_t>(i)] &&
            fingerIds[static_cast<std::size_t>(i)] == sdlFinger) {
            return i;
        }
    }
    if (!create) {
        return -1;
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingerUsed[static_cast<std::size_t>(i)]) {
            fingerUsed[static_cast<std::size_t>(i)] = true;
            fingerIds[static_cast<std::size_t>(i)] = sdlFinger;
            return i;
        }
    }
    return -1;
}

void SdlInputTranslator::ReleaseFinger(int index) {
    // The old id stays in fingerIds, which has no effect because lookups check fingerUsed first.
    fingerUsed[static_cast<std::size_t>(index)] = false;
}

bool SdlInputTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            target.MouseMove(
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The button event carries its own position, applied first so the press is read where
            // it happened.
            target.MouseMove(
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            target.MouseButton(FromSdlButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEWHEEL: {
            // SDL reports flipped scrolling with reversed signs, so multiplying by -1 restores the
            // usual direction.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            target.MouseWheel(Vector2(e.wheel.preciseX * sign, e.wheel.preciseY * sign));
            return true;
        }
        case SDL_FINGERDOWN: {
            const int index = FingerIndex(e.tfinger.fingerId, true);
            if (index >= 0) {
                target.FingerDown(index, FromTouch(e.tfinger.x, e.tfinger.y));
            }
            return true;
        }
        case SDL_FINGERMOTION: {
            const int index = FingerIndex(e.tfinger.fingerId, false);
            if (index >= 0) {
                target.FingerMove(index, FromTouch(e.tfinger.x, e.tfinger.y));
            }
            return true;
        }
        case SDL_FINGERUP: {
            const int index = FingerIndex(e.tfinger.fingerId, false);
            if (index >= 0) {
                target.FingerUp(index, FromTouch(e.tfinger.x, e.tfinger.y));
                // Freed only after FingerUp has used the index. The next finger may get the same
                // number.
                ReleaseFinger(index);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is skipped, so holding a key gives one down edge.
            if (e.key.repeat == 0) {
                target.Key(FromSdlKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            }
            return true;
        case SDL_TEXTINPUT:
            target.Text(e.text.text);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                target.ReleaseAll();
                // Frees the slots along with the canceled touches. Later motion or up events from
                // those fingers find no slot and are ignored.
                fingerUsed = {};
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetScreenSize(e.window.data1, e.window.data2);
            }
            // Window events are reported as not input, even when handled here.
            return false;
        default:
            return false;
    }
}

}  // namespace Engine
