#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::InputState;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Events::MouseControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::Events::TouchControl;

// Everything the hub hands on, as one line per action.
class HubRecorder {
public:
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
    ~HubRecorder() {
        for (auto& x : c) {
            x.Disconnect();
        }
    }
    std::vector<std::string> log;

private:
    std::vector<Engine::Connection> c;
};

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) {
        out += (out.empty() ? "" : " ") + s;
    }
    return out;
}

using Frame = std::function<void(InputState&)>;

struct Trace {
    const char* name;
    bool mouse;
    std::vector<Frame> frames;
    const char* expected;
};

Frame Down(int id, float x, float y) {
    return [=](InputState& s) { s.FingerDown(id, {x, y}); };
}
Frame MoveTo(int id, float x, float y) {
    return [=](InputState& s) { s.FingerMove(id, {x, y}); };
}
Frame Up(int id, float x, float y) {
    return [=](InputState& s) { s.FingerUp(id, {x, y}); };
}
Frame Idle() {
    return [](InputState&) {};
}
Frame Both(Frame a, Frame b) {
    return [=](InputState& s) {
        a(s);
        b(s);
    };
}
Frame MouseDown(float x, float y) {
    return [=](InputState& s) {
        s.MouseMove({x, y});
        s.MouseButton(0, true);
    };
}
Frame MouseAt(float x, float y) {
    return [=](InputState& s) { s.MouseMove({x, y}); };
}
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

    std::string Run(const Trace& t) {
        HubRecorder rec;
        MouseControl mouse;
        TouchControl touch;
        mouse.Enabled = touch.Enabled = true;
        for (const Frame& f : t.frames) {
            auto& state = Engine::Input::State();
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

TEST_F(InputTrace, RecordedGestures_GiveThePressesClicksDragsAndZooms) {
    std::vector<Frame> longHold = {Down(1, 10, 10)};
    for (int i = 0; i < 90; ++i) {
        longHold.push_back(Idle());
    }
    longHold.push_back(Up(1, 10, 10));
    // Two pixels a frame: every sample lies four pixels from the one two frames before it.
    std::vector<Frame> slowTouch = {Down(1, 0, 0)};
    for (int i = 1; i <= 20; ++i) {
        slowTouch.push_back(MoveTo(1, float(i) * 2.0f, 0));
    }
    slowTouch.push_back(Up(1, 40, 0));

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
        {"three fingers raise nothing",
         false,
         {Both(Both(Down(1, 0, 0), Down(2, 50, 0)), Down(3, 90, 0)), MoveTo(1, 30, 0),
          Up(2, 50, 0)},
         ""},
        {"mouse click",
         true,
         {MouseDown(5, 6), Idle(), MouseUp(5, 6)},
         "press(5,6) click(5,6) release(5,6)"},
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
        EXPECT_EQ(Run(t), t.expected) << t.name;
    }
}

TEST_F(InputTrace, SwitchedOffHub_SwallowsEverything_AndEndsADragItDelivered) {
    HubRecorder rec;
    MouseControl mouse;
    mouse.Enabled = true;
    auto& state = Engine::Input::State();
    auto frame = [&](const Frame& f) {
        state.NewFrame();
        f(state);
        mouse.Check(0.03f);
    };
    frame(MouseDown(0, 0));
    frame(MouseAt(4, 0));
    frame(MouseAt(8, 0));
    PlayerInputEvent::EnableAll(false);
    frame(MouseAt(12, 0));
    frame(MouseUp(12, 0));
    frame(Wheel(1));
    EXPECT_EQ(Join(rec.log), "press(0,0) dragstart(4,0) drag(8,0) dragend(8,0)");
}

TEST_F(InputTrace, DisabledControl_PollsNothing) {
    HubRecorder rec;
    MouseControl mouse;
    auto& state = Engine::Input::State();
    state.NewFrame();
    MouseDown(1, 1)(state);
    mouse.Check(0.03f);
    EXPECT_FALSE(mouse.Button(0).pressed);
    EXPECT_TRUE(rec.log.empty());
}

TEST(PlayerInputEventTest, UndefinedButtons_Throw_AndOffSwitchReturnsFirst) {
    auto& hub = PlayerInputEvent::Instance();
    try {
        auto c = hub.AddClickListener(2, [](Vector3) {});
        FAIL() << "button 2 accepted";
    } catch (const PlayerInputEvent::PlayerInputEventException& e) {
        EXPECT_STREQ(e.what(), "No click event defined for button = 2");
    }
    PlayerInputEvent::EnableAll(false);
    EXPECT_NO_THROW(hub.PerformPress(5, {}));
    PlayerInputEvent::EnableAll(true);
    EXPECT_THROW(hub.PerformPress(5, {}), PlayerInputEvent::PlayerInputEventException);
    PlayerInputEvent::EnableAll(false);
}

TEST(PressRecordTest, TextForm) {
    QueloHospitalMobile::Events::PressRecord r;
    r.Press({1, 2}, 0.4f);
    EXPECT_EQ(r.ToString(), "Pressed=True, Timer=0.40");
}

}  // namespace
