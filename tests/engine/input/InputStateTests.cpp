/*
 * Checks how raw input events become the state of one frame, and how the simulator plays gestures
 * back through the same state. A test calls NewFrame, feeds events, then asks for phases, buttons,
 * keys or text. NewFrame clears what lasts a single frame and keeps what is held. In the simulator
 * tests the gestures are queued first, and each NewFrame then plays the next step, so the number
 * and order of those calls decide what is seen.
 */
#include "engine/input/InputSimulator.h"
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::InputState;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

using FrameEvents = std::function<void(InputState&)>;

// What finger 0 looks like in one frame: its phase, or none when it is gone.
std::optional<TouchPhase> PhaseOfFinger0(const InputState& s) {
    // Searches by finger id, because a touch's index depends on which fingers came down before it.
    for (int i = 0; i < s.TouchCount(); ++i) {
        if (s.GetTouch(i).fingerId == 0) {
            return s.GetTouch(i).phase;
        }
    }
    return std::nullopt;
}

// The two lists run in parallel: entry f of the expected phases is compared after the events of
// frame f, so both need the same length.
struct PhaseCase {
    std::string name;
    std::vector<FrameEvents> frames;
    std::vector<std::optional<TouchPhase>> expected;
};

TEST(InputState, TouchPhases_FollowTheFingerFrameByFrame) {
    const Vector2 a(10, 10), b(30, 40);
    auto down = [=](InputState& s) { s.FingerDown(0, a); };
    auto move = [=](InputState& s) { s.FingerMove(0, b); };
    auto up = [=](InputState& s) { s.FingerUp(0, b); };
    auto none = [](InputState&) {};
    const std::vector<PhaseCase> cases = {
        {"press, hold, move, lift",
         {down, none, move, up, none},
         {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended,
          std::nullopt}},
        {"down and up in one frame is still seen as began first",
         {[=](InputState& s) {
              // Two events in one frame would hide the press if the last one won. The frame shows
              // Began, and Ended is held back to the next.
              s.FingerDown(0, a);
              s.FingerUp(0, a);
          },
          none, none},
         {TouchPhase::Began, TouchPhase::Ended, std::nullopt}},
        {"a finger that goes down again in the frame it lifted begins next frame",
         {down, move,
          [=](InputState& s) {
              // The lift takes this frame and the new press waits, giving Ended and then Began, so
              // one finger never shows two phases at once.
              s.FingerUp(0, b);
              s.FingerDown(0, a);
          },
          none},
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Began}},
        {"cancelled while held",
         {down, [](InputState& s) { s.CancelTouches(); }, none},
         {TouchPhase::Began, TouchPhase::Canceled, std::nullopt}},
        {"cancelled in the frame it began",
         {[=](InputState& s) {
              // A cancel is held back in the same way, so a touch that began is still seen as
              // begun before it is cancelled.
              s.FingerDown(0, a);
              s.CancelTouches();
          },
          none, none},
         {TouchPhase::Began, TouchPhase::Canceled, std::nullopt}},
        {"move and lift of an unknown finger are ignored",
         {move, up},
         {std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        InputState s;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // The frame is opened before its events are fed; the other way round, NewFrame would
            // already treat them as belonging to the past frame.
            s.NewFrame();
            c.frames[f](s);
            EXPECT_EQ(PhaseOfFinger0(s), c.expected[f]) << c.name << ", frame " << f;
        }
    }
}

TEST(InputState, Touches_KeepTheOrderFingersCameDownAndTheirMovement) {
    InputState s;
    s.NewFrame();
    // The ids go down from 4 to 2, so a list sorted by id would fail the order checks below.
    s.FingerDown(4, Vector2(1, 1));
    s.FingerDown(2, Vector2(5, 5));
    s.NewFrame();
    s.FingerMove(2, Vector2(8, 9));
    ASSERT_EQ(s.TouchCount(), 2);
    EXPECT_EQ(s.GetTouch(0).fingerId, 4);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(s.GetTouch(1).fingerId, 2);
    EXPECT_EQ(s.GetTouch(1).position, Vector2(8, 9));
    // The movement since the last frame: from (5, 5) to (8, 9) is (3, 4).
    EXPECT_EQ(s.GetTouch(1).deltaPosition, Vector2(3, 4));
    s.NewFrame();
    // Without a move event in this frame the movement returns to zero.
    EXPECT_EQ(s.GetTouch(1).deltaPosition, Vector2(0, 0));
    // With two touches the last valid index is 1; asking for the next one throws instead of
    // returning an empty touch.
    EXPECT_THROW((void)s.GetTouch(2), std::out_of_range);
}

TEST(InputState, MouseButtons_DownHeldUpPerFrame) {
    InputState s;
    s.NewFrame();
    s.MouseButton(0, true);
    EXPECT_TRUE(s.GetMouseButtonDown(0));
    EXPECT_TRUE(s.GetMouseButton(0));
    EXPECT_FALSE(s.GetMouseButtonUp(0));
    s.NewFrame();
    EXPECT_FALSE(s.GetMouseButtonDown(0));
    EXPECT_TRUE(s.GetMouseButton(0));
    s.NewFrame();
    s.MouseButton(0, false);
    EXPECT_TRUE(s.GetMouseButtonUp(0));
    EXPECT_FALSE(s.GetMouseButton(0));
    // A click shorter than a frame is both down and up in that frame.
    s.NewFrame();
    s.MouseButton(2, true);
    s.MouseButton(2, false);
    // Down and up describe what happened during the frame and can both be true, while the held
    // state shows only how the frame ended.
    EXPECT_TRUE(s.GetMouseButtonDown(2));
    EXPECT_TRUE(s.GetMouseButtonUp(2));
    EXPECT_FALSE(s.GetMouseButton(2));
    // Buttons outside 0-2 are never down.
    s.MouseButton(3, true);
    EXPECT_FALSE(s.GetMouseButtonDown(3));
    // Queries outside the range, negative ones included, answer false and do not throw.
    EXPECT_FALSE(s.GetMouseButton(-1));
}

TEST(InputState, WheelAndTextLastOneFrame_KeysStayHeld) {
    InputState s;
    s.NewFrame();
    // Several wheel events in one frame add up, 1 + 2 = 3, and text pieces are joined in the order
    // they came.
    s.MouseWheel(Vector2(0, 1));
    s.MouseWheel(Vector2(0, 2));
    s.Text("a");
    s.Text("é");
    s.Key(KeyCode::RightShift, true);
    EXPECT_EQ(s.MouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(s.InputString(), "aé");
    EXPECT_TRUE(s.Shift());
    s.NewFrame();
    EXPECT_EQ(s.MouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(s.InputString(), "");
    EXPECT_TRUE(s.Shift());
    // Shift is still held, but going down was an event of the previous frame.
    EXPECT_FALSE(s.GetKeyDown(KeyCode::RightShift));
    // Takes effect within the current frame: the key counts as released without another NewFrame.
    s.ReleaseAll();
    EXPECT_FALSE(s.Shift());
    EXPECT_TRUE(s.GetKeyUp(KeyCode::RightShift));
}

TEST(InputSimulator, Tap_BeginsAndEndsAtThePoint) {
    InputState s;
    Engine::InputSimulator sim(s);
    // A hold of 3 spans four frames: Began, two Stationary, then Ended.
    sim.Tap(Vector2(100, 200), 3);
    std::vector<TouchPhase> phases;
    // NewFrame plays one queued step each time, which is what brings this count to zero and ends
    // the loop.
    while (sim.PendingFrames() > 0) {
        s.NewFrame();
        ASSERT_EQ(s.TouchCount(), 1);
        EXPECT_EQ(s.GetTouch(0).position, Vector2(100, 200));
        phases.push_back(s.GetTouch(0).phase);
    }
    // The lifted finger is still listed in the frame where it ends and is gone only in the one
    // after.
    s.NewFrame();
    EXPECT_EQ(s.TouchCount(), 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                               TouchPhase::Stationary, TouchPhase::Ended}));
}

TEST(InputSimulator, DragAndPinch_MoveInEqualSteps) {
    InputState s;
    Engine::InputSimulator sim(s);
    sim.Drag(Vector2(0, 0), Vector2(40, 20), 4);
    s.NewFrame();
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
    for (int i = 1; i <= 4; ++i) {
        s.NewFrame();
        EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
        // Four equal steps from (0, 0) to (40, 20) move 10 and 5 each, so step 3 stands at (30,
        // 15). The press had a frame of its own before these.
        EXPECT_EQ(s.GetTouch(0).position, Vector2(10.0f * i, 5.0f * i));
    }
    s.NewFrame();
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);

    sim.Pinch(Vector2(100, 100), 50, 150, 2);
    s.NewFrame();  // the drag's finger leaves
    ASSERT_EQ(s.TouchCount(), 2);
    // Reads the touches anew at each call. The fingers lie side by side, so the difference in x is
    // their whole distance.
    auto distance = [&] { return s.GetTouch(1).position.x - s.GetTouch(0).position.x; };
    EXPECT_FLOAT_EQ(distance(), 50);
    s.NewFrame();
    // From 50 to 150 in two steps is 50 for each step, so the halfway distance is 100.
    EXPECT_FLOAT_EQ(distance(), 100);
    s.NewFrame();
    EXPECT_FLOAT_EQ(distance(), 150);
    s.NewFrame();
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(s.GetTouch(1).phase, TouchPhase::Ended);
}

TEST(InputSimulator, MouseAndKeys_ShiftChordAndBackKey) {
    InputState s;
    Engine::InputSimulator sim(s);
    // The queued actions run one after another and do not overlap: two frames for Space, two for
    // Escape, one for the wheel and two for the click. The seven NewFrame calls below play exactly
    // these.
    sim.PressKey(KeyCode::Space, 1, true);
    sim.PressKey(KeyCode::Escape);
    sim.Scroll(-1);
    sim.Click(Vector2(5, 6), 1);
    s.NewFrame();
    EXPECT_TRUE(s.Shift());
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
    s.NewFrame();
    // Shift is let go together with the key, so it does not leak into the next action.
    EXPECT_FALSE(s.Shift());
    EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));
    s.NewFrame();
    // Escape is what the state reports as the back key, and only in the frame it goes down.
    EXPECT_TRUE(s.BackKeyDown());
    s.NewFrame();
    EXPECT_FALSE(s.BackKeyDown());
    s.NewFrame();
    EXPECT_EQ(s.MouseScrollDelta(), Vector2(0, -1));
    s.NewFrame();
    EXPECT_TRUE(s.GetMouseButtonDown(1));
    EXPECT_EQ(s.MousePosition(), Vector2(5, 6));
    s.NewFrame();
    EXPECT_TRUE(s.GetMouseButtonUp(1));
    EXPECT_EQ(sim.PendingFrames(), 0);
}

}  // namespace
