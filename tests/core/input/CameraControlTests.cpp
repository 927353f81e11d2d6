#include "core/input/CameraControl.h"
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Events::CameraControl;
using QueloHospitalMobile::Events::CameraControlExtension;
using QueloHospitalMobile::Events::MouseControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using Clamp = CameraControl::ClampControl;
using Drag = CameraControl::DragControl;
using Focus = CameraControl::FocusControl;
using Zoom = CameraControl::ZoomControl;

constexpr float kDelta = 1.0f / 30.0f;
constexpr float kPi = 3.14159265f;

// The tower the camera looks at: floors 16 wide and 4 high, 12 high in all.
constexpr float kW = 16.0f;
constexpr float kH = 4.0f;
constexpr float kT = 12.0f;

/// The view's width at a depth, straight from the field of view and the screen's shape.
float ViewWidth(float depth, float fieldOfView, float aspect) {
    return 2.0f * depth * std::tan(fieldOfView * kPi / 360.0f) * aspect;
}

/// The bounds the camera is to stay in, worked out here from the tower's size.
struct Bounds {
    float zoom;
    float aspect;

    [[nodiscard]] float Edge(float tolerance) const {
        return (1.0f + tolerance) * 0.468f * kW * zoom;
    }
    [[nodiscard]] float Bottom() const {
        const float share = std::clamp((aspect - 0.5625f) / 0.1875f, 0.0f, 1.0f);
        return kH + (1.0f - share) * kH * (1.0f - zoom);
    }
    [[nodiscard]] float Upper() const {
        return std::max(kT + kH * (0.5f * zoom + 0.5f) * 2.5f, Bottom());
    }
};

/// Whether a point lies inside the tower's bounds at the camera's zoom level, with `tolerance`
/// on the horizontal edge, and between the nearest and the farthest distance.
::testing::AssertionResult Inside(const CameraControl& c, Vector3 p, float tolerance) {
    const Bounds b{c.ZoomFactor(), c.AspectRatio()};
    const float slack = 1e-3f;
    if (std::fabs(p.x) > b.Edge(tolerance) + slack || p.y < b.Bottom() - slack ||
        p.y > b.Upper() + slack || p.z < Zoom::zoomedIn - slack || p.z > Zoom::zoomedOut + slack) {
        return ::testing::AssertionFailure()
               << "(" << p.x << ", " << p.y << ", " << p.z << ") outside x ±" << b.Edge(tolerance)
               << ", y [" << b.Bottom() << ", " << b.Upper() << "], z [" << Zoom::zoomedIn << ", "
               << Zoom::zoomedOut << "] at zoom " << c.ZoomFactor();
    }
    return ::testing::AssertionSuccess();
}

/// Whether a point lies anywhere the camera may ever be once it has flown in: the bounds of
/// the nearest zoom with the widest tolerance any drag uses.
::testing::AssertionResult InsideTower(const CameraControl& c, Vector3 p) {
    const Bounds near{1.0f, c.AspectRatio()};
    const Bounds far{0.0f, c.AspectRatio()};
    const float slack = 1e-3f;
    if (std::fabs(p.x) > near.Edge(0.75f) + slack || p.y < std::min(near.Bottom(), far.Bottom()) ||
        p.y > near.Upper() + slack || p.z < Zoom::zoomedIn - slack ||
        p.z > Zoom::zoomedOut + slack) {
        return ::testing::AssertionFailure()
               << "(" << p.x << ", " << p.y << ", " << p.z << ") outside the tower's bounds";
    }
    return ::testing::AssertionSuccess();
}

/// A camera in front of the tower on a 600 × 800 screen, driven frame by frame the way the
/// game drives it: the mouse is polled, then the camera follows.
class CameraScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(600, 800);
        CameraControl::LevelWidth = kW;
        CameraControl::LevelHeight = kH;
        CameraControl::TowerHeight = kT;
        SceneObject& o = SceneObject::Create("Main Camera");
        camera = &o.AddComponent<Engine::Camera>();
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(200.0f);
        control = &o.AddComponent<CameraControl>();
        world.Frame();
        for (auto* e :
             {&control->OnInteraction, &control->OnZoomedIn, &control->OnZoomedOut,
              &control->OnGainedFocus, &control->OnLostFocus, &control->OnDrag, &control->OnZoom}) {
            const std::string name = e == &control->OnInteraction   ? "interaction"
                                     : e == &control->OnZoomedIn    ? "zoomedIn"
                                     : e == &control->OnZoomedOut   ? "zoomedOut"
                                     : e == &control->OnGainedFocus ? "gainedFocus"
                                     : e == &control->OnLostFocus   ? "lostFocus"
                                     : e == &control->OnDrag        ? "drag"
                                                                    : "zoom";
            connections.push_back(e->Add([this, name] { events.push_back(name); }));
        }
        // The mouse as the game controller sets it up on a desktop.
        mouse.SetThreshold(0.25f);
        mouse.SetZoomSensitivity(0.65f);
        mouse.SetEnabled(true);
        PlayerInputEvent::EnableAll(true);
    }
    void TearDown() override {
        PlayerInputEvent::EnableAll(false);
        Engine::Input::State().Reset();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
        CameraControl::LevelWidth = CameraControl::LevelHeight = CameraControl::TowerHeight = 0;
    }

    /// The zoom limits, then Play: the camera is enabled and flies in.
    void Play() {
        control->CalculateZoomPositions();
        control->EnableCamera();
    }
    /// Play and wait for the opening flight to end.
    void FlownIn() {
        Play();
        while (!control->InterpolatedRotation()) {
            Frame();
        }
        events.clear();
    }
    void Frame() {
        Engine::Input::State().NewFrame();
        mouse.Check(kDelta);
        control->Tick(kDelta);
    }
    /// Runs the simulated hand's frames, then `extra` frames more, checking the bounds in every
    /// frame.
    void Run(int extra = 0) {
        for (int frames = 0; hand.PendingFrames() > 0 || extra-- > 0; ++frames) {
            ASSERT_LT(frames, 5000) << "the hand's frames do not run out";
            Frame();
            CheckBounds();
        }
    }
    /// The camera and its destination stay inside the tower's bounds. The destination also
    /// stays inside those of the zoom level (with the widest tolerance, a drag's) in frames
    /// that kept the zoom level and were not on the way to or from a focus: the follow step
    /// clamps with the level of the frame before.
    void CheckBounds() {
        EXPECT_TRUE(InsideTower(*control, Position()));
        EXPECT_TRUE(InsideTower(*control, control->Destination()));
        const bool steady =
            control->ZoomFactor() == lastZoom && !Focus::IsFocusing() && !wasFocusing;
        if (steady) {
            EXPECT_TRUE(Inside(*control, control->Destination(), 0.75f));
        }
        lastZoom = control->ZoomFactor();
        wasFocusing = Focus::IsFocusing();
    }
    /// Frames until the camera has stood still at its destination for two frames; there the
    /// destination is inside the bounds of its zoom level with the follow step's tolerance.
    void Settle() {
        int still = 0;
        for (int i = 0; i < 600 && still < 2; ++i) {
            Frame();
            CheckBounds();
            still = Position() == control->Destination() ? still + 1 : 0;
        }
        ASSERT_EQ(still, 2) << "the camera does not come to rest";
        EXPECT_TRUE(Inside(*control, control->Destination(), control->ZoomFactor() * 0.4f));
    }
    [[nodiscard]] Vector3 Position() const {
        return control->GetSceneObject().GetTransform().Position();
    }

    struct FreshInput {
        FreshInput() { Engine::Input::State().Reset(); }
    } freshInput;  // before the hand: resetting the input state detaches its feeder
    QueloTest::SceneWorld world;
    Engine::Camera* camera = nullptr;
    CameraControl* control = nullptr;
    MouseControl mouse;
    Engine::InputSimulator hand{Engine::Input::State()};
    std::vector<std::string> events;
    std::vector<Engine::Connection> connections;
    float lastZoom = -1.0f;
    bool wasFocusing = false;
};

TEST(CameraControlLimits, ZoomDistances_AreOrderedAndShowTheirShareOfTheFloor) {
    struct Case {
        int width, height;
        float floorWidth;
    };
    const std::vector<Case> cases = {
        {360, 640, 16}, {600, 800, 16}, {800, 800, 16}, {1280, 720, 16}, {600, 800, 9.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " floor " +
                     std::to_string(c.floorWidth));
        QueloTest::SceneWorld world;
        Engine::Screen::SetSize(c.width, c.height);
        CameraControl::LevelWidth = c.floorWidth;
        SceneObject& o = SceneObject::Create("Main Camera");
        o.AddComponent<Engine::Camera>().SetFarClipPlane(200.0f);
        auto& control = o.AddComponent<CameraControl>();
        world.Frame();
        control.CalculateZoomPositions();
        EXPECT_LT(Zoom::zoomedIn, Focus::focused);
        EXPECT_LT(Focus::focused, Zoom::zoomedOut);
        const float aspect = float(c.width) / float(c.height);
        // Each distance shows its width to within the search's finest step (1/3072 of the
        // view volume's depth).
        EXPECT_NEAR(ViewWidth(Zoom::zoomedIn, 62, aspect), c.floorWidth * 0.4f, 0.1f);
        EXPECT_NEAR(ViewWidth(Focus::focused, 62, aspect), c.floorWidth * 0.468f, 0.1f);
        EXPECT_NEAR(ViewWidth(Zoom::zoomedOut, 85, aspect), c.floorWidth * 1.25f, 0.2f);
        EXPECT_FLOAT_EQ(Clamp::zoomedInHorizontalEdge, c.floorWidth * 0.468f);
        EXPECT_EQ(Clamp::zoomedOutHorizontalEdge, 0.0f);
        EXPECT_EQ(control.CurrentInnerMaximum(), Zoom::zoomedIn);
        EXPECT_EQ(control.CurrentOuterMaximum(), Zoom::zoomedOut);
        // Placed at its start pose, the field of view left at the far one.
        EXPECT_EQ(o.GetTransform().Position(), CameraControl::initialPosition);
        EXPECT_LT(Engine::Quaternion::Angle(o.GetTransform().Rotation(),
                                            Engine::Quaternion::Euler(10, 180, 0)),
                  0.01f);
        EXPECT_EQ(o.GetComponent<Engine::Camera>()->FieldOfView(), 85.0f);
        EXPECT_TRUE(control.IsPositioned());
    }
    Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    CameraControl::LevelWidth = 0;
}

TEST_F(CameraScene, ZoomDistances_FailWhenTheViewCannotShowTheFloor_AndAreNotComputedTwice) {
    const Vector3 before = Position();
    // A floor not measured yet, and a view volume too short for the far distance.
    CameraControl::LevelWidth = 0;
    EXPECT_THROW(control->CalculateZoomPositions(), CameraControlExtension::CameraException);
    CameraControl::LevelWidth = kW;
    camera->SetFarClipPlane(10);
    try {
        control->CalculateZoomPositions();
        FAIL() << "a 10-unit view volume showed 20 units of floor";
    } catch (const CameraControlExtension::CameraException& e) {
        EXPECT_STREQ(e.what(), "Unable to position camera!");
    }
    EXPECT_FALSE(control->IsPositioned());
    EXPECT_EQ(Position(), before);
    // With room enough it succeeds, and a later call changes nothing, whatever changed since.
    camera->SetFarClipPlane(200);
    control->CalculateZoomPositions();
    const float in = Zoom::zoomedIn, focus = Focus::focused, out = Zoom::zoomedOut;
    CameraControl::LevelWidth = 2 * kW;
    Engine::Screen::SetSize(800, 600);
    control->GetSceneObject().GetTransform().SetPosition(Vector3(1, 2, 3));
    control->CalculateZoomPositions();
    EXPECT_EQ(Zoom::zoomedIn, in);
    EXPECT_EQ(Focus::focused, focus);
    EXPECT_EQ(Zoom::zoomedOut, out);
    EXPECT_EQ(Position(), Vector3(1, 2, 3));
    // Limits without Play: the camera stays where it is.
    control->Tick(kDelta);
    EXPECT_EQ(Position(), Vector3(1, 2, 3));
}

TEST(CameraControlExtension, DistanceSearch_FirstStepLastStepRefinementAndMiss) {
    // A view volume 2 wide at depth 1 and 200 wide at depth 100: width(t) = 2 + 198 t.
    std::vector<Vector3> v(24);
    v[1] = {-1, 1, 1};        // near top-left
    v[5] = {-100, 100, 100};  // far top-left
    v[3] = {1, -1, 1};        // near bottom-right
    v[4] = {100, 100, 100};   // far top-right
    const int n = 256;
    auto depth = [](float t) { return 1.0f + 99.0f * t; };
    const float fine = (2.0f / n) / 24.0f;
    struct Case {
        const char* name;
        float width;
        float lowest, highest;
    };
    const std::vector<Case> cases = {
        // Shown already at the near plane (width 1.5 lies at depth 0.75): found at the first
        // step and refined from one step in front of the near plane.
        {"at the near plane", 1.5f, 0.75f, 0.75f + 99.0f * fine},
        // Width 100 lies at depth 50; the coarse steps alone would stop up to 0.39 beyond it.
        {"between two steps", 100, 50.0f, 50.0f + 99.0f * fine},
        // Reached only at the last coarse step: returned as it is.
        {"at the last step", 2 + 198 * (n - 1.0f) / n - 0.01f, depth((n - 1.0f) / n),
         depth((n - 1.0f) / n)},
    };
    for (const Case& c : cases) {
        const float d = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(v, n, c.width);
        EXPECT_GE(d, c.lowest - 1e-4f) << c.name;
        EXPECT_LE(d, c.highest + 1e-4f) << c.name;
    }
    // The far plane itself is never looked at, so 199.9 is out of reach.
    EXPECT_THROW((void)CameraControlExtension::CalculateDistanceToDisplayWorldWidth(v, n, 199.9f),
                 CameraControlExtension::CameraException);
}

TEST_F(CameraScene, Tick_ChangesNothingUntilBothTheLimitsAndPlayHaveRun) {
    camera->SetFieldOfView(40);
    auto ticksChangeNothing = [&](const char* when) {
        const Vector3 before = Position();
        for (int i = 0; i < 5; ++i) {
            control->Tick(kDelta);
        }
        EXPECT_EQ(Position(), before) << when;
        EXPECT_EQ(camera->FieldOfView(), 40.0f) << when;
        EXPECT_EQ(control->ZoomFactor(), 0.0f) << when;
    };
    ticksChangeNothing("neither");
    control->EnableCamera();
    ticksChangeNothing("enabled only");
    control->CalculateZoomPositions();
    camera->SetFieldOfView(40);
    control->Tick(kDelta);
    EXPECT_EQ(camera->FieldOfView(), 85.0f);
}

TEST_F(CameraScene, OpeningFlight_LastsOneSecond_StaysOnItsWay_AndEndsInsideTheBounds) {
    Play();
    // Play raised one zoom step (the start zoom), which counts as an interaction.
    EXPECT_EQ(events, (std::vector<std::string>{"zoom", "interaction"}));
    const Vector3 to = control->Destination();
    EXPECT_TRUE(Inside(*control, to, 0.0f));
    const Vector3 from = CameraControl::initialPosition;
    int frames = 0;
    while (!control->InterpolatedRotation()) {
        Frame();
        ++frames;
        // On the straight way from the start pose to the destination, never past either end.
        const Vector3 p = Position();
        const float share = (p - from).Magnitude() / (to - from).Magnitude();
        EXPECT_LE((from + (to - from) * share - p).Magnitude(), 1e-3f) << "frame " << frames;
        EXPECT_LE(share, 1.0f + 1e-5f) << "frame " << frames;
        EXPECT_GE(control->ZoomFactor(), 0.0f);
        EXPECT_LE(control->ZoomFactor(), 0.19f);
        ASSERT_LT(frames, 40);
    }
    // Thirty frames of 1/30 s add up to a hair under a second in floats; the next one ends it.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(Position(), to);
    EXPECT_LT(Engine::Quaternion::Angle(control->GetSceneObject().GetTransform().Rotation(),
                                        Engine::Quaternion::Euler(0, 180, 0)),
              0.01f);
    EXPECT_FLOAT_EQ(control->ZoomFactor(), 0.19f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 85.0f - 23.0f * 0.19f);
    EXPECT_TRUE(Inside(*control, Position(), 0.0f));
    // Enabling again changes nothing.
    events.clear();
    control->EnableCamera();
    EXPECT_EQ(control->Destination(), to);
    EXPECT_TRUE(events.empty());
}

TEST_F(CameraScene, Pan_ByMouseDrag_FollowsAndStaysInsideTheBounds) {
    FlownIn();
    const Vector3 start = control->Destination();
    // Right and up: the destination moves to +x and down, and no further than the bounds.
    hand.MouseDrag(Vector2(100, 300), Vector2(140, 330), 4);
    Run();
    EXPECT_GT(control->Destination().x, start.x);
    EXPECT_LT(control->Destination().y, start.y);
    for (int i = 0; i < 4; ++i) {
        hand.MouseDrag(Vector2(50, 700), Vector2(590, 10), 10);
    }
    Run();
    Settle();
    // The drag end pulls x inside the edge of the zoom level, without tolerance.
    const Bounds b{control->ZoomFactor(), control->AspectRatio()};
    EXPECT_NEAR(control->Destination().x, b.Edge(0), 1e-3f);
    EXPECT_NEAR(control->Destination().y, b.Upper(), 1e-3f);
    EXPECT_FALSE(Drag::IsDragged);
    hand.MouseDrag(Vector2(590, 10), Vector2(10, 790), 10);
    hand.MouseDrag(Vector2(590, 10), Vector2(10, 790), 10);
    Run();
    Settle();
    EXPECT_NEAR(control->Destination().x, -b.Edge(0), 1e-3f);
    EXPECT_NEAR(control->Destination().y, b.Bottom(), 1e-3f);
    EXPECT_EQ(events.front(), "drag");
}

TEST_F(CameraScene, Zoom_ByWheel_StepsAndStopsAtTheNearestAndFarthestDistance) {
    FlownIn();
    const float z = control->Destination().z;
    hand.Scroll(1);
    Run();
    // One wheel step: 0.65 × 0.6 closer.
    EXPECT_NEAR(control->Destination().z, z - 0.39f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"zoom", "interaction"}));
    for (int i = 0; i < 40; ++i) {
        hand.Scroll(3);
    }
    Run(60);
    EXPECT_EQ(control->Destination().z, Zoom::zoomedIn);
    EXPECT_EQ(events.back(), "interaction");
    EXPECT_EQ(events[events.size() - 2], "zoomedIn");
    Settle();
    EXPECT_EQ(control->ZoomFactor(), 1.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 62.0f);
    for (int i = 0; i < 60; ++i) {
        hand.Scroll(-1);
    }
    Run();
    Settle();
    EXPECT_EQ(control->Destination().z, Zoom::zoomedOut);
    EXPECT_EQ(events[events.size() - 2], "zoomedOut");
    EXPECT_EQ(control->ZoomFactor(), 0.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 85.0f);
}

TEST_F(CameraScene, TimedZoom_MovesLinearlyInAQuarterSecond) {
    struct Case {
        float level;
        float (*z)();
        const char* event;
    };
    const std::vector<Case> cases = {
        {0.0f, [] { return Zoom::zoomedOut; }, "zoomedOut"},
        {1.0f, [] { return Zoom::zoomedIn; }, "zoomedIn"},
        {0.5f, [] { return (Zoom::zoomedIn + Zoom::zoomedOut) * 0.5f; }, "zoom"},
    };
    FlownIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Settle();
        const Vector3 from = control->Destination();
        events.clear();
        control->ZoomTo(c.level);
        EXPECT_EQ(events.front(), c.event);
        EXPECT_NEAR(control->Destination().z, c.z(), 1e-4f);
        const Vector3 to = control->Destination();
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        // 4/30 s of 1/4 s.
        EXPECT_NEAR(Position().z, from.z + (to.z - from.z) * (4.0f * 4.0f / 30.0f), 1e-3f);
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        EXPECT_EQ(Position(), to);
        EXPECT_FALSE(Zoom::ZoomesTo);
    }
}

TEST_F(CameraScene, Focus_FliesToTheRoom_StaysInside_AndIsLeftByReturnZoomOrDrag) {
    FlownIn();
    Settle();
    const Vector3 home = control->Destination();
    // A room's middle, then a second room while the first still has the focus.
    EXPECT_TRUE(control->EnterFocusMode(5.0f, 10.0f));
    EXPECT_EQ(control->Destination(), Vector3(5.0f, 10.0f, Focus::focused));
    EXPECT_TRUE(control->EnterFocusMode(-5.1234f, 6.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"gainedFocus", "interaction", "lostFocus",
                                                "interaction", "gainedFocus", "interaction"}));
    EXPECT_FLOAT_EQ(control->Destination().x, -5.123f);
    EXPECT_EQ(control->CurrentInnerMaximum(), Focus::focused);
    Settle();
    // Arrived, the bounds apply again and hold the focus where it is.
    EXPECT_FALSE(Focus::IsFocusing());
    EXPECT_TRUE(Focus::IsFocused);
    EXPECT_EQ(control->ZoomFactor(), 1.0f);
    Run(30);
    EXPECT_FLOAT_EQ(control->Destination().x, -5.123f);
    EXPECT_TRUE(Inside(*control, Position(), 0.4f));
    // Leaving with return goes back to the place from before the first of the two.
    control->LeaveFocusMode(true);
    EXPECT_EQ(control->Destination(), home);
    EXPECT_EQ(control->CurrentInnerMaximum(), Zoom::zoomedIn);
    Settle();
    EXPECT_FALSE(Focus::IsFocusing());

    // A zoom step that reaches the limit keeps the focus; one inside the limits leaves it
    // without going back, even one of factor 0 (two fingers held still), which keeps the
    // distance.
    control->EnterFocusMode(5.0f, 10.0f);
    Settle();
    events.clear();
    PlayerInputEvent::Instance().PerformZoom(100);
    EXPECT_EQ(events, (std::vector<std::string>{"zoomedIn", "interaction"}));
    EXPECT_TRUE(Focus::IsFocused);
    EXPECT_EQ(control->Destination().z, Zoom::zoomedIn);
    control->EnterFocusMode(5.0f, 10.0f);
    Settle();
    events.clear();
    PlayerInputEvent::Instance().PerformZoom(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"zoom", "interaction", "lostFocus", "interaction"}));
    EXPECT_FALSE(Focus::IsFocused);
    EXPECT_EQ(control->Destination(), Vector3(5.0f, 10.0f, Focus::focused));
    EXPECT_EQ(control->CurrentInnerMaximum(), Zoom::zoomedIn);
    Settle();

    // A drag step leaves the focus where the drag takes the camera, not home.
    control->EnterFocusMode(5.0f, 10.0f);
    Settle();
    hand.MouseDrag(Vector2(300, 400), Vector2(200, 400), 5);
    Run();
    EXPECT_FALSE(Focus::IsFocused);
    EXPECT_LT(control->Destination().x, 5.0f);
    EXPECT_GT(control->Destination().x, home.x);
}

TEST_F(CameraScene, AfterAFocus_ZoomingOutPullsTheCameraBackInsideTheBounds) {
    FlownIn();
    control->EnterFocusMode(6.0f, 10.0f);
    Settle();
    for (int i = 0; i < 60; ++i) {
        hand.Scroll(-1);
    }
    Run();
    Settle();
    // Fully zoomed out the horizontal edge is 0.
    EXPECT_EQ(control->ZoomFactor(), 0.0f);
    EXPECT_EQ(control->Destination().x, 0.0f);
    EXPECT_TRUE(Inside(*control, Position(), 0.0f));
}

TEST_F(CameraScene, InputSwitchedOff_EndsAHeldDrag_UserInputOff_OnlyStopsNewOnes) {
    FlownIn();
    // The hub switched off in the middle of a drag (a dialog opens): the drag is over.
    hand.MouseDrag(Vector2(100, 400), Vector2(200, 400), 20);
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    ASSERT_TRUE(Drag::IsDragged);
    PlayerInputEvent::EnableAll(false);
    EXPECT_FALSE(Drag::IsDragged);
    const Vector3 held = control->Destination();
    Run();
    EXPECT_EQ(control->Destination().x, held.x);
    // Back on, the next drag starts and moves the camera as usual.
    PlayerInputEvent::EnableAll(true);
    Settle();
    hand.MouseDrag(Vector2(300, 400), Vector2(250, 400), 5);
    Run();
    EXPECT_LT(control->Destination().x, held.x);

    // The camera's own input switched off: the held drag goes on to its end...
    Settle();
    const Vector3 before = control->Destination();
    hand.MouseDrag(Vector2(100, 400), Vector2(300, 400), 10);
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    ASSERT_TRUE(Drag::IsDragged);
    control->SetUserInputEnabled(false);
    const float midway = control->Destination().x;
    Run();
    EXPECT_GT(control->Destination().x, midway);
    EXPECT_FALSE(Drag::IsDragged);
    // ...but a new drag and the wheel are ignored.
    const Vector3 after = control->Destination();
    EXPECT_NE(after, before);
    hand.MouseDrag(Vector2(300, 400), Vector2(100, 400), 10);
    hand.Scroll(1);
    Run();
    EXPECT_EQ(control->Destination(), after);
}

TEST_F(CameraScene, VerticalBounds_FollowTheScreenShape_AndABadToleranceIsReported) {
    FlownIn();
    struct Case {
        float aspect;
        float bottom;
    };
    control->SetZoomFactor(0.5f);
    const std::vector<Case> cases = {
        {1.0f, kH}, {0.75f, kH}, {0.5625f, kH * 1.5f}, {0.5f, kH * 1.5f}, {0.65625f, kH * 1.25f}};
    for (const Case& c : cases) {
        control->SetAspectRatio(c.aspect);
        EXPECT_NEAR(Clamp::ClampY(-100), c.bottom, 1e-4f) << c.aspect;
        EXPECT_NEAR(Clamp::ClampY(100), kT + kH * 0.75f * 2.5f, 1e-4f) << c.aspect;
    }
    EXPECT_FALSE(world.log.Contains("Tolerance"));
    EXPECT_NEAR(Clamp::ClampX(100, 1.5f), 2.5f * 0.468f * kW * 0.5f, 1e-4f);
    EXPECT_TRUE(world.log.Contains("Tolerance' expected value is between 0 and 1!"));
}

TEST_F(CameraScene, SecondCameraControl_RemovesItself) {
    SceneObject& other = SceneObject::Create("Second Camera");
    other.AddComponent<Engine::Camera>();
    other.AddComponent<CameraControl>();
    world.Frame();
    EXPECT_EQ(CameraControl::Instance(), control);
    EXPECT_EQ(other.GetComponent<CameraControl>(), nullptr);
}

}  // namespace
