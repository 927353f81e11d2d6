/*
 * Feeds input to the controls frame by frame, without a frame loop or scene, and compares what the
 * hub raises, positions included, with an expected line of text. A trace is a list of small
 * functions, one per frame, that change the input state; Run applies each and then polls one
 * control. Further tests cover the hub's switches, its button range and listener removal, and the
 * controls' defaults and text form. The input state and the hub are shared between tests, so the
 * fixture resets the state and sets the hub's switches around each test that uses it.
 */
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/input/Input.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::InputState;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Events::InputControl;
using QueloHospitalMobile::Events::MouseControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::Events::TouchControl;

// Everything the hub hands on, as one line per action.
class HubRecorder {
public:
    // The listeners are for button 0 alone. Positions are cut to whole pixels, which keeps the
    // expected lines short; the traces use whole coordinates, so nothing is lost.
    HubRecorder() {
        auto& hub = PlayerInputEvent::Instance();
        auto at = [this](const char* kind) {
            return [this, kind](Vector3 p) {
                log.push_back(std::string(kind) + "(" + std::to_string(int(p.x)) + "," +
                              std::to_string(int(p.y)) + ")");
            };
        };
        c.push_back(hub.AddPressListener(0, at("press")));
        c.push_back(hub.AddReleaseListener(0, at("release")));
        c.push_back(hub.AddClickListener(0, at("click")));
        c.push_back(hub.OnDragStart.Add(at("dragstart")));
        c.push_back(hub.OnDrag.Add(at("drag")));
        c.push_back(hub.OnDragEnd.Add(at("dragend")));
        c.push_back(hub.OnZoom.Add([this](float f) {
            char b[32];
            std::snprintf(b, sizeof b, "zoom(%.2f)", static_cast<double>(f));
            log.emplace_back(b);
        }));
    }
    // The listeners hold this recorder's address while the hub lives on, so they must be cut
    // before the log goes away. Otherwise the next trace would write into a dead recorder.
    ~HubRecorder() {
        for (auto& x : c) {
            x.Disconnect();
        }
    }
    std::vector<std::string> log;

private:
    std::vector<Engine::Connection> c;
};

// An empty log gives an empty string, the expected value of a trace that raises nothing.
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) {
        out += (out.empty() ? "" : " ") + s;
    }
    return out;
}

using Frame = std::function<void(InputState&)>;

// Each entry of frames is one frame's input, and mouse chooses which control polls it.
struct Trace {
    const char* name;
    bool mouse;
    std::vector<Frame> frames;
    const char* expected;
};

// Captures by value, as the returned function runs long after the arguments are gone. The other
// builders do the same.
Frame Down(int id, float x, float y) {
    return [=](InputState& s) { s.FingerDown(id, {x, y}); };
}
Frame MoveTo(int id, float x, float y) {
    return [=](InputState& s) { s.FingerMove(id, {x, y}); };
}
Frame Up(int id, float x, float y) {
    return [=](InputState& s) { s.FingerUp(id, {x, y}); };
}
// A frame without new input still counts: the control is polled, and held fingers and buttons stay
// down.
Frame Idle() {
    return [](InputState&) {};
}
// Puts two changes into a single frame, a before b. Nested, it lands three fingers at once.
Frame Both(Frame a, Frame b) {
    return [=](InputState& s) {
        a(s);
        b(s);
    };
}
// Moves before pressing, so the press is taken at the new position and not where the pointer was
// last.
Frame MouseDown(float x, float y) {
    return [=](InputState& s) {
        s.MouseMove({x, y});
        s.MouseButton(0, true);
    };
}
Frame MouseAt(float x, float y) {
    return [=](InputState& s) { s.MouseMove({x, y}); };
}
// Moves before letting go, for the same reason as in MouseDown: the release must carry this
// position.
Frame MouseUp(float x, float y) {
    return [=](InputState& s) {
        s.MouseMove({x, y});
        s.MouseButton(0, false);
    };
}
Frame Wheel(float y) {
    return [=](InputState& s) { s.MouseWheel({0, y}); };
}

class InputTrace : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::State().Reset();
        PlayerInputEvent::EnableAll(true);
    }
    void TearDown() override {
        Engine::Input::State().Reset();
        PlayerInputEvent::EnableAll(false);
    }

    // Plays one trace on fresh controls and returns all that the hub raised, in order. The hub's
    // switches are left as the trace set them, so a caller whose traces touch them must restore
    // them.
    std::string Run(const Trace& t) {
        // Every trace starts with empty hands, whatever the one before left down.
        Engine::Input::State().Reset();
        HubRecorder rec;
        // Set up as the game controller does on a desktop and on a phone.
        MouseControl mouse;
        mouse.SetThreshold(0.25f);
        mouse.SetZoomSensitivity(0.65f);
        TouchControl touch;
        touch.SetThreshold(0.4f);
        touch.SetZoomSensitivity(0.3f);
        // Both are enabled, but just the one that the trace names is polled below, so the other
        // raises nothing.
        mouse.SetEnabled(true);
        touch.SetEnabled(true);
        for (const Frame& f : t.frames) {
            auto& state = Engine::Input::State();
            // The frame is opened, then fed, then polled. Polling before feeding would report each
            // change a frame late and leave the last one unseen.
            state.NewFrame();
            f(state);
            if (t.mouse) {
                mouse.Check(1.0f / 30.0f);
            } else {
                touch.Check(1.0f / 30.0f);
            }
        }
        return Join(rec.log);
    }
};

// These traces pin the rules of a gesture. A press ends either in click and release or, once the
// pointer has moved far enough, in a dragend without them. A dragging pointer raises a drag in
// each frame, even when it stands still, as the idle frame of the touch drag shows. How long a
// press is held does not matter to the click.
TEST_F(InputTrace, RecordedGestures_GiveThePressesClicksDragsAndZooms) {
    std::vector<Frame> longHold = {Down(1, 10, 10)};
    std::vector<Frame> longMouseHold = {MouseDown(5, 5)};
    // At 30 frames a second, 90 idle frames make the three seconds, far beyond both click
    // thresholds of 0.4 and 0.25.
    for (int i = 0; i < 90; ++i) {
        longHold.push_back(Idle());
        longMouseHold.push_back(Idle());
    }
    longHold.push_back(Up(1, 10, 10));
    longMouseHold.push_back(MouseUp(5, 5));
    // Two pixels a frame: every sample lies four pixels from the one two frames before it.
    std::vector<Frame> slowTouch = {Down(1, 0, 0)};
    // The finger travels 40 pixels in all, yet 4 pixels over two frames stay under the touch drag
    // threshold of 5, so the trace ends in a click at (40,0).
    for (int i = 1; i <= 20; ++i) {
        slowTouch.push_back(MoveTo(1, float(i) * 2.0f, 0));
    }
    slowTouch.push_back(Up(1, 40, 0));

    // Zoom is the change in the fingers' distance times 0.3: from 100 to 120 pixels gives 6.00,
    // from 120 to 110 gives -3.00. A new pair's first frame sets the starting distance and raises
    // nothing. A finger still counts in the frame where it lifts, hence the zoom(0.00) there. When
    // fingers 2 and 3 pinch on, they start from their own 400 pixels and spread to 420, which is
    // 6.00; measured from the old pair's 100, the first step would have been 90.
    const std::vector<Trace> traces = {
        {"touch tap",
         false,
         {Down(1, 10, 20), Idle(), Up(1, 10, 20)},
         "press(10,20) click(10,20) release(10,20)"},
        {"touch held three seconds then lifted", false, longHold,
         "press(10,10) click(10,10) release(10,10)"},
        {"touch creeping two pixels a frame", false, slowTouch,
         "press(0,0) click(40,0) release(40,0)"},
        {"touch drag",
         false,
         {Down(1, 0, 0), MoveTo(1, 10, 0), MoveTo(1, 20, 0), Idle(), Up(1, 20, 0)},
         "press(0,0) dragstart(10,0) drag(20,0) drag(20,0) dragend(20,0)"},
        {"two fingers spread then pinch",
         false,
         {Both(Down(1, 100, 0), Down(2, 200, 0)), Both(MoveTo(1, 90, 0), MoveTo(2, 210, 0)), Idle(),
          Both(MoveTo(1, 95, 0), MoveTo(2, 205, 0))},
         "zoom(6.00) zoom(0.00) zoom(-3.00)"},
        // The first finger was pressed alone before the second came; its samples are from before
        // the pinch, so it is a drag the moment it is alone again.
        {"pinch after a press, then the second finger lifts",
         false,
         {Down(1, 0, 0), Down(2, 100, 0), Both(MoveTo(1, -10, 0), MoveTo(2, 110, 0)), Up(2, 110, 0),
          Idle(), Up(1, -10, 0)},
         "press(0,0) zoom(6.00) zoom(0.00) dragstart(-10,0) dragend(-10,0)"},
        // A dragging finger that lifts while a second one is down ends its drag there; left
        // without its end, the camera would stay dragged and jump on the next drag.
        {"a drag joined by a second finger, the dragging finger lifts first",
         false,
         {Down(1, 0, 0), MoveTo(1, 20, 0), Down(2, 100, 0), Up(1, 20, 0), Idle(), Up(2, 100, 0),
          Down(1, 50, 0), MoveTo(1, 60, 0), Up(1, 60, 0)},
         "press(0,0) dragstart(20,0) zoom(0.00) dragend(20,0) release(100,0) press(50,0) "
         "dragstart(60,0) dragend(60,0)"},
        {"a finger that landed in the pinch was never pressed",
         false,
         {Both(Down(1, 100, 0), Down(2, 200, 0)), Up(1, 100, 0), Idle(), Up(2, 200, 0)},
         "zoom(0.00) release(200,0)"},
        {"three fingers raise nothing",
         false,
         {Both(Both(Down(1, 0, 0), Down(2, 50, 0)), Down(3, 90, 0)), MoveTo(1, 30, 0),
          Up(2, 50, 0)},
         ""},
        // A dragging finger that lifts among three fingers loses its drag end. When the same
        // finger comes down again, that drag ends where it was last seen and the new touch is a
        // fresh press: a tap, not a drag step that would throw the camera across the tower.
        {"a drag lost among three fingers, then the same finger taps",
         false,
         {Down(1, 0, 0), MoveTo(1, 20, 0), Both(Down(2, 100, 0), Down(3, 200, 0)), Up(1, 20, 0),
          Both(Up(2, 100, 0), Up(3, 200, 0)), Idle(), Down(1, 50, 50), Idle(), Up(1, 50, 50)},
         "press(0,0) dragstart(20,0) dragend(20,0) press(50,50) click(50,50) release(50,50)"},
        {"a drag lost among three fingers, then the same finger lands in a pinch",
         false,
         {Down(1, 0, 0), MoveTo(1, 20, 0), Both(Down(2, 100, 0), Down(3, 200, 0)), Up(1, 20, 0),
          Both(Up(2, 100, 0), Up(3, 200, 0)), Idle(), Both(Down(1, 50, 0), Down(4, 150, 0)),
          Both(Up(1, 50, 0), Up(4, 150, 0))},
         "press(0,0) dragstart(20,0) dragend(20,0)"},
        // The two fingers left after a third came are another pair: their pinch starts from
        // their own distance, not with one leap from the old pair's.
        {"a third finger comes, the first lifts, the other two pinch on",
         false,
         {Both(Down(1, 100, 0), Down(2, 200, 0)), Down(3, 600, 0), Up(1, 100, 0), Idle(),
          Both(MoveTo(2, 190, 0), MoveTo(3, 610, 0))},
         "zoom(6.00)"},
        {"mouse click",
         true,
         {MouseDown(5, 6), Idle(), MouseUp(5, 6)},
         "press(5,6) click(5,6) release(5,6)"},
        {"mouse held three seconds then released", true, longMouseHold,
         "press(5,5) click(5,5) release(5,5)"},
        {"mouse drag",
         true,
         {MouseDown(0, 0), MouseAt(3, 0), MouseAt(6, 0), MouseUp(6, 0)},
         "press(0,0) dragstart(3,0) drag(6,0) dragend(6,0)"},
        {"mouse wheel: one zoom a frame whatever the amount",
         true,
         {Wheel(3), Wheel(-0.1f), Idle()},
         "zoom(0.65) zoom(-0.65)"},
    };
    for (const Trace& t : traces) {
        // The trace's name is printed on a mismatch, and the remaining traces still run.
        EXPECT_EQ(Run(t), t.expected) << t.name;
    }
}

// A finger that lifted among three keeps its press record until it comes down again. Coming
// down on the interface, it must not carry that old press into a world drag or click.
TEST_F(InputTrace, APressLostAmongThreeFingers_IsForgottenWhenTheFingerLandsOnTheInterface) {
    QueloTest::UiWorld ui;
    ui.Panel("bar", nullptr, {0, 300}, {QueloTest::UiWorld::kWidth, 100});  // y 650 to 750
    ui.Step();
    // The first touch at y 100 lies below the bar and is pressed; the second at y 700 lies on it.
    // Its move of 10 pixels exceeds the drag threshold of 5, so a press record still standing
    // would show up as a dragstart. The release comes through even over the interface.
    const Trace t{"pressed, lost among three fingers, then down on the bar",
                  false,
                  {Down(1, 100, 100), Both(Down(2, 200, 100), Down(3, 300, 100)), Up(1, 100, 100),
                   Both(Up(2, 200, 100), Up(3, 300, 100)), Idle(), Down(1, 300, 700),
                   MoveTo(1, 310, 700), Up(1, 310, 700)},
                  "press(100,100) release(310,700)"};
    EXPECT_EQ(Run(t), t.expected) << t.name;
}

// Takes effect before the control is polled in the same frame. Joined with a move by Both, it
// decides whether the hub passes that very move on.
Frame SwitchHub(bool on) {
    return [=](InputState&) { PlayerInputEvent::EnableAll(on); };
}

// The control goes on tracking the pointer while the hub is off. In the first trace the closing
// dragend carries (8,0), the last step the hub passed on, and not the (12,0) of the switching
// frame; switching off a second time adds no second end. In the second trace the press and the
// dragstart fall into the time when the hub is off, so listeners must cope with a drag that has no
// start.
TEST_F(InputTrace, SwitchingTheHubDuringADrag) {
    const std::vector<Trace> traces = {
        // Nobody is left in a drag whose end the switched-off hub would swallow.
        {"switched off mid-drag: the drag ends where it was last seen, the rest is swallowed",
         true,
         {MouseDown(0, 0), MouseAt(4, 0), MouseAt(8, 0), Both(SwitchHub(false), MouseAt(12, 0)),
          SwitchHub(false), MouseUp(12, 0), Wheel(1)},
         "press(0,0) dragstart(4,0) drag(8,0) dragend(8,0)"},
        {"switched on mid-drag: steps and the end arrive without a start",
         true,
         {SwitchHub(false), MouseDown(0, 0), MouseAt(4, 0), Both(SwitchHub(true), MouseAt(8, 0)),
          MouseUp(8, 0)},
         "drag(8,0) dragend(8,0)"},
        {"switched off and on between two drags: nothing extra",
         false,
         {Down(1, 0, 0), MoveTo(1, 10, 0), Up(1, 10, 0), SwitchHub(false), SwitchHub(true),
          Down(1, 0, 0), Up(1, 0, 0)},
         "press(0,0) dragstart(10,0) dragend(10,0) press(0,0) click(0,0) release(0,0)"},
    };
    for (const Trace& t : traces) {
        EXPECT_EQ(Run(t), t.expected) << t.name;
        // The first trace leaves the hub off, and SetUp runs once per test, not once per trace.
        PlayerInputEvent::EnableAll(true);
    }
}

TEST_F(InputTrace, DisabledControl_PollsNothing_AndKeepsItsRecords) {
    HubRecorder rec;
    MouseControl mouse;
    auto& state = Engine::Input::State();
    // Same order as in Run: open the frame, feed it, poll. It is written out here because the
    // control must be switched on and off between frames.
    auto frame = [&](const Frame& f) {
        state.NewFrame();
        f(state);
        mouse.Check(0.03f);
    };
    // The control is still disabled, as it is when new, so this press leaves no record.
    frame(MouseDown(1, 1));
    EXPECT_FALSE(mouse.Button(0).pressed);
    mouse.SetEnabled(true);
    // The lift arrives without a known press: it raises a release but no click.
    frame(MouseUp(1, 1));
    frame(MouseDown(2, 2));
    mouse.SetEnabled(false);
    // Neither this lift nor the wheel step after it is polled, so the record of the press at (2,2)
    // stays and no zoom is raised.
    frame(MouseUp(2, 2));
    frame(Wheel(1));
    EXPECT_TRUE(mouse.Button(0).pressed) << "the lift was not seen";
    EXPECT_EQ(Join(rec.log), "release(1,1) press(2,2)");
}

// Runs the same checks on press, release and click: buttons outside 0 and 1 must fail with a
// message that names the kind and the button.
TEST(PlayerInputEventTest, OnlyButtonsZeroAndOneHaveListeners) {
    using Exception = PlayerInputEvent::PlayerInputEventException;
    auto& hub = PlayerInputEvent::Instance();
    // One row per kind of event, so that the loop below can treat adding, removing and performing
    // alike.
    struct Kind {
        const char* message;
        std::function<Engine::Connection(int)> add;
        std::function<void(int, Engine::Connection&)> remove;
        std::function<void(int)> perform;
    };
    const std::vector<Kind> kinds = {
        {"No press event defined for button = ",
         [&](int b) { return hub.AddPressListener(b, [](Vector3) {}); },
         [&](int b, Engine::Connection& c) { hub.RemovePressListener(b, c); },
         [&](int b) { hub.PerformPress(b, {}); }},
        {"No release event defined for button = ",
         [&](int b) { return hub.AddReleaseListener(b, [](Vector3) {}); },
         [&](int b, Engine::Connection& c) { hub.RemoveReleaseListener(b, c); },
         [&](int b) { hub.PerformRelease(b, {}); }},
        {"No click event defined for button = ",
         [&](int b) { return hub.AddClickListener(b, [](Vector3) {}); },
         [&](int b, Engine::Connection& c) { hub.RemoveClickListener(b, c); },
         [&](int b) { hub.PerformClick(b, {}); }},
    };
    // Turns the outcome into text, so that failing and not failing compare the same way. An
    // exception of another type is not caught and fails the test.
    auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const Exception& e) {
            return e.what();
        }
        return "<no failure>";
    };
    for (const Kind& k : kinds) {
        // The nearest values on either side of the valid range.
        for (const int button : {-1, 2}) {
            const std::string expected = k.message + std::to_string(button);
            Engine::Connection none;
            EXPECT_EQ(message([&] { (void)k.add(button); }), expected);
            EXPECT_EQ(message([&] { k.remove(button, none); }), expected);
            // With the switch off, performing returns before the button is checked, so a bad
            // button passes silently. With it on, the same call fails.
            PlayerInputEvent::EnableAll(false);
            EXPECT_EQ(message([&] { k.perform(button); }), "<no failure>") << "switch off first";
            PlayerInputEvent::EnableAll(true);
            EXPECT_EQ(message([&] { k.perform(button); }), expected);
        }
        for (const int button : {0, 1}) {
            Engine::Connection c = k.add(button);
            EXPECT_TRUE(c.Connected()) << k.message << button;
            // Removing also disconnects the caller's own connection, which the next check reads.
            k.remove(button, c);
            EXPECT_FALSE(c.Connected()) << k.message << button;
        }
    }
    // There is no fixture here to restore the shared hub, so the test switches it off itself.
    PlayerInputEvent::EnableAll(false);
}

TEST(PlayerInputEventTest, RemovingAListenerNeverAdded_ChangesNothing) {
    auto& hub = PlayerInputEvent::Instance();
    int clicks = 0;
    Engine::Connection kept = hub.AddClickListener(0, [&](Vector3) { ++clicks; });
    // Never connected to anything, so removing it must leave the kept listener in place.
    Engine::Connection never;
    hub.RemoveClickListener(0, never);
    PlayerInputEvent::EnableAll(true);
    hub.PerformClick(0, {});
    PlayerInputEvent::EnableAll(false);
    // The hub is off by now, so this click is swallowed and the count stays at 1, from the click
    // before.
    hub.PerformClick(0, {});
    EXPECT_EQ(clicks, 1);
}

TEST(PlayerInputEventTest, EnableAllSetsEverySwitch) {
    auto& hub = PlayerInputEvent::Instance();
    // Going through true and then false proves that each switch follows the call both ways, and
    // leaves the hub off for the next test.
    for (const bool on : {true, false}) {
        PlayerInputEvent::EnableAll(on);
        EXPECT_EQ(hub.IsZoomEnabled(), on);
        EXPECT_EQ(hub.IsDragEnabled(), on);
        EXPECT_EQ(hub.IsClickEnabled(), on);
        EXPECT_EQ(PlayerInputEvent::IsPressEnabled(), on);
        EXPECT_EQ(PlayerInputEvent::IsReleaseEnabled(), on);
    }
}

TEST(InputControlTest, FreshControls_WaitForTheGameToSetThemUp) {
    {
        // Current follows the control built last: first touch, then mouse. The values checked here
        // are the defaults before a game sets its own, and a new control is disabled. The inner
        // block ends both lifetimes, so that the check after it can see Current become null.
        TouchControl touch;
        EXPECT_EQ(InputControl::Current(), &touch);
        EXPECT_FALSE(touch.Enabled());
        EXPECT_FLOAT_EQ(touch.ZoomSensitivity(), 0.01f);
        EXPECT_FLOAT_EQ(touch.ClickThreshold(), 0.25f);
        EXPECT_FLOAT_EQ(touch.DragThreshold(), 5.0f);
        MouseControl mouse;
        EXPECT_EQ(InputControl::Current(), &mouse);
        EXPECT_FLOAT_EQ(mouse.DragThreshold(), 1.0f);
        EXPECT_FALSE(mouse.Button(0).pressed);
    }
    EXPECT_EQ(InputControl::Current(), nullptr) << "no dangling control";
}

TEST(PressRecordTest, TextForm) {
    TouchControl::TouchInfo touch;
    touch.Press({1, 2}, 0.4f);
    // The timer starts at the threshold given to Press: 0.4 less 0.126 is 0.274, printed with two
    // decimals as 0.27.
    touch.timer -= 0.126f;
    EXPECT_EQ(touch.ToString(), "Pressed=True, Timer=0.27");
    MouseControl::MouseButtonInfo mouse;
    mouse.Press({1, 2}, 0.25f);
    // Release clears the pressed mark but leaves the timer at the 0.25 that Press gave it.
    mouse.Release({3, 4});
    EXPECT_EQ(mouse.ToString(), "Pressed=False, Timer=0.25");
}

}  // namespace
