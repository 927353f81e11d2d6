// The demo tower as `--scene DemoTower` runs it, without a window: a simulated hand drags the
// mouse and turns the wheel, and the camera pans and zooms inside the tower's bounds.
#include "support/TempDir.h"

#include "app/CameraDemo.h"
#include "app/GameHarness.h"
#include "core/input/CameraControl.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Events::CameraControl;

TEST(DemoTowerCamera, MouseDragPansAndWheelZooms_InsideTheTowersBounds) {
    Engine::LogCapture log;
    QueloTest::TempDir data;
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    Engine::Screen::SetSize(600, 800);
    game.StartHeadless();
    game.LoadScene("DemoTower");
    Engine::FrameLoop& loop = game.Loop();
    Engine::InputSimulator hand(Engine::Input::State());

    // 1.5 s: the opening flight is over.
    for (int i = 0; i < 45; ++i) {
        loop.RunFrame();
    }
    CameraControl* control = CameraControl::Instance();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->InterpolatedRotation());
    const Engine::Transform& pose = control->GetSceneObject().GetTransform();
    auto settle = [&] {
        for (int i = 0;
             i < 600 && (hand.PendingFrames() > 0 || pose.Position() != control->Destination());
             ++i) {
            loop.RunFrame();
        }
        ASSERT_EQ(pose.Position(), control->Destination());
        // The zoom level is read before the last step snaps onto the destination.
        loop.RunFrame();
    };
    // The tower's size as the scene gives it to the camera.
    const Engine::SceneObject* sizes = Engine::SceneObject::Find("CameraDemo");
    ASSERT_NE(sizes, nullptr);
    const auto* demo = sizes->GetComponent<Quelo::CameraDemo>();
    ASSERT_NE(demo, nullptr);
    const Vector3 start = pose.Position();
    EXPECT_FLOAT_EQ(control->ZoomFactor(), 0.19f);

    // A drag to the left moves the camera to -x, as far as the edge of this zoom level.
    hand.MouseDrag(Vector2(400, 400), Vector2(300, 400), 10);
    settle();
    const float edge = 0.468f * demo->levelWidth * control->ZoomFactor();
    EXPECT_NEAR(pose.Position().x, -edge, 1e-3f);
    EXPECT_EQ(pose.Position().z, start.z);

    // A long drag upwards moves it down, to one floor's height and no lower.
    hand.MouseDrag(Vector2(300, 200), Vector2(300, 700), 10);
    settle();
    EXPECT_NEAR(pose.Position().y, demo->levelHeight, 1e-3f);

    // Five wheel steps forwards bring it 5 × 0.65 × 0.6 closer and narrow the view.
    const float fieldOfView = Engine::Camera::Main()->FieldOfView();
    for (int i = 0; i < 5; ++i) {
        hand.Scroll(1);
    }
    settle();
    EXPECT_NEAR(pose.Position().z, start.z - 5 * 0.39f, 1e-3f);
    EXPECT_GT(control->ZoomFactor(), 0.19f);
    EXPECT_LT(Engine::Camera::Main()->FieldOfView(), fieldOfView);
    // And many more stop at the nearest distance.
    for (int i = 0; i < 60; ++i) {
        hand.Scroll(1);
    }
    settle();
    EXPECT_EQ(pose.Position().z, CameraControl::ZoomControl::zoomedIn);
    EXPECT_EQ(control->ZoomFactor(), 1.0f);

    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
}

}  // namespace
