/*
 * Turns gestures into a queue of frames, each a list of closures that call the InputState feeding
 * methods. A gesture method only appends to the back of the queue, and the state's NewFrame calls
 * Apply, which plays and removes the front frame. Since each gesture starts at the current end of
 * the queue, gestures never overlap.
 */
#include "engine/input/InputSimulator.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int kSimulatedFinger = 0;

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

InputSimulator::InputSimulator(InputState& state) : target(state) {
    // The closure keeps a pointer to this object, so the simulator must stay at one address while
    // attached.
    target.SetFeeder([this](InputState& s) { Apply(s); });
}

InputSimulator::~InputSimulator() {
    // Detaching stops NewFrame from calling into a destroyed object. It also means the state must
    // outlive the simulator.
    target.SetFeeder(nullptr);
}

// Grows the queue with empty frames until the index exists. Callers take frames.size() once as
// their start, because the size changes with each call here.
std::vector<InputSimulator::Step>& InputSimulator::Frame(std::size_t index) {
    while (frames.size() <= index) {
        frames.emplace_back();
    }
    return frames[index];
}

void InputSimulator::Apply(InputState& state) {
    if (frames.empty()) {
        return;
    }
    for (const Step& step : frames.front()) {
        step(state);
    }
    // A frame is used up even when it holds no steps, which is how Wait makes time pass.
    frames.pop_front();
}

void InputSimulator::Tap(Vector2 position, int holdFrames) {
    const std::size_t start = frames.size();
    Frame(start).push_back([=](InputState& s) { s.FingerDown(kSimulatedFinger, position); });
    // At least one frame separates down and up. A tap with holdFrames 0 or 1 on an empty queue
    // fills frames 0 and 1.
    Frame(start + static_cast<std::size_t>(std::max(holdFrames, 1))).push_back([=](InputState& s) {
        s.FingerUp(kSimulatedFinger, position);
    });
}

void InputSimulator::Drag(Vector2 from, Vector2 to, int moveFrames) {
    const std::size_t start = frames.size();
    const int steps = std::max(moveFrames, 1);
    Frame(start).push_back([=](InputState& s) { s.FingerDown(kSimulatedFinger, from); });
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the start point, already set by the down, and ends exactly on the
        // target. From x 0 to 100 in 4 steps gives 25, 50, 75 and 100 in frames start+1 to
        // start+4, with the lift in start+5.
        const Vector2 p = Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        Frame(start + static_cast<std::size_t>(i)).push_back([=](InputState& s) {
            s.FingerMove(kSimulatedFinger, p);
        });
    }
    Frame(start + static_cast<std::size_t>(steps) + 1).push_back([=](InputState& s) {
        s.FingerUp(kSimulatedFinger, to);
    });
}

void InputSimulator::Pinch(Vector2 center, float startDistance, float endDistance, int moveFrames) {
    const std::size_t start = frames.size();
    const int steps = std::max(moveFrames, 1);
    // Finger 0 sits left of the center and finger 1 right. With center x 100 and distance 40 they
    // are at 80 and 120. The steps hold copies of this closure because they run after Pinch has
    // returned.
    auto place = [center](float distance, int finger) {
        const float half = distance * 0.5f;
        return center + Vector2(finger == 0 ? -half : half, 0.0f);
    };
    Frame(start).push_back([=](InputState& s) {
        s.FingerDown(0, place(startDistance, 0));
        s.FingerDown(1, place(startDistance, 1));
    });
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float d = startDistance + (endDistance - startDistance) * t;
        Frame(start + static_cast<std::size_t>(i)).push_back([=](InputState& s) {
            s.FingerMove(0, place(d, 0));
            s.FingerMove(1, place(d, 1));
        });
    }
    Frame(start + static_cast<std::size_t>(steps) + 1).push_back([=](InputState& s) {
        s.FingerUp(0, place(endDistance, 0));
        s.FingerUp(1, place(endDistance, 1));
    });
}

void InputSimulator::Click(Vector2 position, int button, int holdFrames) {
    const std::size_t start = frames.size();
    Frame(start).push_back([=](InputState& s) {
        // The move comes first so the press is read at the new position.
        s.MouseMove(position);
        s.MouseButton(button, true);
    });
    Frame(start + static_cast<std::size_t>(std::max(holdFrames, 1))).push_back([=](InputState& s) {
        s.MouseButton(button, false);
    });
}

void InputSimulator::MouseDrag(Vector2 from, Vector2 to, int moveFrames, int button) {
    const std::size_t start = frames.size();
    const int steps = std::max(moveFrames, 1);
    Frame(start).push_back([=](InputState& s) {
        s.MouseMove(from);
        s.MouseButton(button, true);
    });
    for (int i = 1; i <= steps; ++i) {
        const Vector2 p = Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        Frame(start + static_cast<std::size_t>(i)).push_back([=](InputState& s) {
            s.MouseMove(p);
        });
    }
    Frame(start + static_cast<std::size_t>(steps) + 1).push_back([=](InputState& s) {
        s.MouseButton(button, false);
    });
}

void InputSimulator::Scroll(float amount) {
    Frame(frames.size()).push_back([=](InputState& s) { s.MouseWheel(Vector2(0.0f, amount)); });
}

void InputSimulator::PressKey(KeyCode key, int holdFrames, bool shift) {
    const std::size_t start = frames.size();
    // Shift goes down before the key and up after it, within the same frames. Readers see Shift()
    // true in the frame of the key's down, but already false in the frame of its up.
    Frame(start).push_back([=](InputState& s) {
        if (shift) {
            s.Key(KeyCode::LeftShift, true);
        }
        s.Key(key, true);
    });
    Frame(start + static_cast<std::size_t>(std::max(holdFrames, 1))).push_back([=](InputState& s) {
        s.Key(key, false);
        if (shift) {
            s.Key(KeyCode::LeftShift, false);
        }
    });
}

void InputSimulator::Wait(int count) {
    // A zero or negative count adds nothing.
    for (int i = 0; i < count; ++i) {
        frames.emplace_back();
    }
}

}  // namespace Engine
