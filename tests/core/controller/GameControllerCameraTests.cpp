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

// The scene initialisation computes the camera's zoom limits from the tower while the game
// starts; once Play has enabled the camera, the controller's tick flies it in.
TEST_F(GameSceneTest, StartUpPositionsTheCamera_AndTheControllersTickFliesItIn) {
    Engine::LogCapture log;
    LoadGame();
    Engine::SceneObject* found = Engine::SceneObject::Find("Main Camera");
    ASSERT_NE(found, nullptr);
    auto& cam = *found;
    ASSERT_NE(cam.GetComponent<CameraControl>(), nullptr);
    auto& control = *cam.GetComponent<CameraControl>();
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
    EXPECT_GT(CameraControl::LevelWidth, 0.0f) << "the tower gave the camera its size";
}

}  // namespace
