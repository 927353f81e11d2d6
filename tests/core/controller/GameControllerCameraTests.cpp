#include "controller/GameSceneFixture.h"

#include "core/input/CameraControl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using QueloHospitalMobile::Events::CameraControl;
using QueloTest::GameSceneTest;

// The scene initialisation computes the camera's zoom limits while the game starts; once Play
// has enabled the camera, the controller's tick flies it in.
TEST_F(GameSceneTest, StartUpPositionsTheCamera_AndTheControllersTickFliesItIn) {
    Engine::LogCapture log;
    CameraControl::LevelWidth = 16;
    CameraControl::LevelHeight = 4;
    CameraControl::TowerHeight = 12;
    LoadGame();
    auto& cam = Engine::SceneObject::Create("Main Camera");
    cam.AddComponent<Engine::Camera>().SetFarClipPlane(200);
    auto& control = cam.AddComponent<CameraControl>();
    ASSERT_GT(RunUntilRunning(), 0);
    EXPECT_TRUE(control.IsPositioned());
    EXPECT_TRUE(log.Contains("CameraControl.Instance.CalculateZoomPositions"));
    EXPECT_LT(CameraControl::ZoomControl::zoomedIn, CameraControl::ZoomControl::zoomedOut);
    EXPECT_EQ(cam.GetTransform().Position(), CameraControl::initialPosition);

    // Not enabled yet: the ticks leave it at its start pose.
    Frames(10);
    EXPECT_EQ(cam.GetTransform().Position(), CameraControl::initialPosition);

    control.EnableCamera();
    Frames(45);
    EXPECT_TRUE(control.InterpolatedRotation());
    EXPECT_EQ(cam.GetTransform().Position(), control.Destination());
    EXPECT_FLOAT_EQ(control.ZoomFactor(), 0.19f);
    CameraControl::LevelWidth = CameraControl::LevelHeight = CameraControl::TowerHeight = 0;
}

}  // namespace
