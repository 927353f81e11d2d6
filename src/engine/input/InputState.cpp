/*
 * Collects raw pointer, key and text events into the state that readers query for one frame.
 * NewFrame clears the one-frame facts (down and up edges, scroll, text), moves touches on to their
 * next phase and then runs the feeder. Events fed afterwards add to that same frame, so NewFrame
 * has to come before them. Touches carry pending flags and a deferred list so that a quick down
 * and up, or up and down, is spread over frames instead of being lost.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

std::size_t KeyIndex(KeyCode key) {
    return static_cast<std::size_t>(key);
}

// The key array has Count entries, so Count itself would index one past its end. None is refused
// too, which lets a translator pass it for keys it does not know.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

}  // namespace

InputState::InputState() {
    // Gestures use a handful of fingers; keep the frame free of allocations.
    fingers.reserve(10);
    deferredDowns.reserve(10);
}

const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Touch index out of range");
    }
    return fingers[static_cast<std::size_t>(index)].touch;
}

bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouse[static_cast<std::size_t>(button)].down;
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouse[static_cast<std::size_t>(button)].held;
}

bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouse[static_cast<std::size_t>(button)].up;
}

bool InputState::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && keys[KeyIndex(key)].down;
}

bool InputState::GetKey(KeyCode key) const {
    return ValidKey(key) && keys[KeyIndex(key)].held;
}

bool InputState::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && keys[KeyIndex(key)].up;
}

bool InputState::Shift() const {
    return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift);
}

void InputState::NewFrame() {
    // Finished touches go first. Erasing after the loop below would also remove touches that have
    // only just become Ended or Canceled, before a reader saw them.
    std::erase_if(fingers, [](const Finger& f) { return Finished(f.touch); });
    for (Finger& f : fingers) {
        f.touch.deltaPosition = Vector2(0.0f, 0.0f);
        if (f.cancelPending || f.endPending) {
            // A finger that goes down at x 10 and up at x 14 in one frame reads as Began at 10,
            // then here as Ended at 14 with a delta of 4.
            f.touch.deltaPosition = f.pendingPosition - f.touch.position;
            f.touch.position = f.pendingPosition;
            f.touch.phase = f.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            f.endPending = f.cancelPending = false;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    // Added after the loop above, which would turn them from Began to Stationary before they were
    // read.
    for (Finger& f : deferredDowns) {
        fingers.push_back(f);
    }
    deferredDowns.clear();
    for (Button& b : mouse) {
        b.down = b.up = false;
    }
    for (Button& b : keys) {
        b.down = b.up = false;
    }
    scrollDelta = Vector2(0.0f, 0.0f);
    typed.clear();
    // Runs last, because the clearing above would wipe the events it adds.
    if (feeder) {
        feeder(*this);
    }
}

void InputState::SetFeeder(std::function<void(InputState&)> f) {
    feeder = std::move(f);
}

InputState::Finger* InputState::FindFinger(int fingerId) {
    for (Finger& f : fingers) {
        if (f.touch.fingerId == fingerId) {
            return &f;
        }
    }
    return nullptr;
}

void InputState::FingerDown(int fingerId, Vector2 position) {
    Finger fresh;
    fresh.touch.fingerId = fingerId;
    fresh.touch.phase = TouchPhase::Began;
    fresh.touch.position = position;
    fresh.pendingPosition = position;
    Finger* f = FindFinger(fingerId);
    if (f == nullptr) {
        // The old touch still has an end to show, so it is not overwritten; the new one waits for
        // the next frame.
        fingers.push_back(fresh);
    } else if (Finished(f->touch) || f->endPending || f->cancelPending) {
        deferredDowns.push_back(fresh);
    } else {
        // The end of the previous touch was lost; this is a new touch all the same.
        *f = fresh;
    }
}

void InputState::FingerMove(int fingerId, Vector2 position) {
    Finger* f = FindFinger(fingerId);
    if (f == nullptr || Finished(f->touch) || f->endPending || f->cancelPending) {
        return;
    }
    f->pendingPosition = position;
    // A finger that moves in its first frame stays Began, so the start is not hidden, though its
    // position and delta do change.
    if (f->touch.phase != TouchPhase::Began) {
        f->touch.phase = TouchPhase::Moved;
    }
    // Deltas add up over the frame: moves from 10 to 13 and then 15 give 3 + 2 = 5. The old
    // position is needed here, so it is replaced afterwards.
    f->touch.deltaPosition = f->touch.deltaPosition + (position - f->touch.position);
    f->touch.position = position;
}

void InputState::FingerUp(int fingerId, Vector2 position) {
    Finger* f = FindFinger(fingerId);
    if (f == nullptr || Finished(f->touch)) {
        return;
    }
    // The end is held back for NewFrame, since setting Ended now would replace Began before it was
    // read.
    if (f->touch.phase == TouchPhase::Began) {
        f->endPending = true;
        f->pendingPosition = position;
        return;
    }
    f->touch.deltaPosition = f->touch.deltaPosition + (position - f->touch.position);
    f->touch.position = position;
    f->touch.phase = TouchPhase::Ended;
}

void InputState::CancelTouches() {
    for (Finger& f : fingers) {
        if (Finished(f.touch)) {
            continue;
        }
        if (f.touch.phase == TouchPhase::Began) {
            // A cancel replaces an end already waiting. The pending position is set to the current
            // one, so the canceled touch shows no movement.
            f.cancelPending = true;
            f.endPending = false;
            f.pendingPosition = f.touch.position;
        } else {
            f.touch.phase = TouchPhase::Canceled;
        }
    }
    // These downs have not been shown to readers, so they vanish without a Canceled phase.
    deferredDowns.clear();
}

void InputState::MouseMove(Vector2 position) {
    mousePosition = position;
}

void InputState::MouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) {
        return;
    }
    Button& b = mouse[static_cast<std::size_t>(button)];
    // Only a change of the held state makes an edge, so a repeated down is ignored. A press and
    // release within one frame leaves down and up both true and held false, so a short click is
    // still noticed.
    if (down && !b.held) {
        b.down = true;
        b.held = true;
    } else if (!down && b.held) {
        b.up = true;
        b.held = false;
    }
}

void InputState::MouseWheel(Vector2 delta) {
    scrollDelta = scrollDelta + delta;
}

void InputState::Key(KeyCode key, bool down) {
    if (!ValidKey(key)) {
        return;
    }
    Button& b = keys[KeyIndex(key)];
    if (down && !b.held) {
        b.down = true;
        b.held = true;
    } else if (!down && b.held) {
        b.up = true;
        b.held = false;
    }
}

void InputState::Text(std::string_view utf8) {
    typed.append(utf8);
}

void InputState::ReleaseAll() {
    // Going through MouseButton and Key gives each held one its up edge, which Reset does not do.
    for (int i = 0; i < kMouseButtons; ++i) {
        MouseButton(i, false);
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        Key(static_cast<KeyCode>(i), false);
    }
    CancelTouches();
}

void InputState::Reset() {
    fingers.clear();
    deferredDowns.clear();
    mouse = {};
    keys = {};
    mousePosition = Vector2(0.0f, 0.0f);
    scrollDelta = Vector2(0.0f, 0.0f);
    typed.clear();
    // An attached simulator gets no more calls after this, and its queued frames stay where they
    // are.
    feeder = nullptr;
}

}  // namespace Engine
