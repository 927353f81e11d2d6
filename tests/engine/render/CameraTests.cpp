/*
 * Checks the camera against the physics and the screen: a world point is projected to a pixel, a
 * ray is sent back through that pixel, and it must hit the object it came from. Further tests
 * cover which camera counts as the main one, how the aspect follows the screen, and which boxes
 * are in view. The screen size is static, so the fixture sets 600 by 800 before each test and puts
 * the default back afterwards.
 */
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Camera;
using Engine::Physics;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Screen::SetSize(600, 800); }
    void TearDown() override {
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }

    Camera& MakeCamera(Vector3 position, Vector3 euler, const std::string& name = "Main Camera") {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        // Vertical angle in degrees; the edge calculation further down uses its half, 31.
        c.SetFieldOfView(62);
        c.SetFarClipPlane(200);
        return c;
    }

    // Collider and renderer get the same size, so what a ray hits matches what would be drawn.
    // Layer 9 is the one the ray test asks for.
    SceneObject& Room(const std::string& name, Vector3 position, Vector3 size) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(9);
        o.AddComponent<Engine::BoxCollider>().SetSize(size);
        o.AddComponent<Engine::MeshRenderer>().SetBoxSize(size);
        return o;
    }

    QueloTest::SceneWorld world;
};

TEST_F(CameraTest, WorldToScreenThenRay_HitsTheSameCollider) {
    // The tower seen from the front, as the game's camera sees it.
    const Camera& camera = MakeCamera(Vector3(0, 28, 54), Vector3(10, 180, 0));
    const std::vector<SceneObject*> rooms = {
        &Room("lobby", Vector3(0, 2, 0), Vector3(20, 4, 3)),
        &Room("left room", Vector3(5, 7, 0), Vector3(9, 4, 3)),
        &Room("right room", Vector3(-5, 7, 0), Vector3(9, 4, 3)),
        &Room("roof", Vector3(0, 12, 0), Vector3(20, 2, 3)),
    };
    for (SceneObject* room : rooms) {
        const Vector3 centre = room->GetTransform().Position();
        const Vector3 screen = camera.WorldToScreenPoint(centre);
        // A positive z means the point is in front of the camera; behind it, x and y would not be
        // a usable pixel.
        ASSERT_GT(screen.z, 0) << room->Name();
        ASSERT_GE(screen.x, 0) << room->Name();
        ASSERT_LE(screen.x, 600) << room->Name();
        // The projected x and y go back in unchanged, so both methods must use the same pixel
        // origin and direction.
        const auto hits = Physics::RaycastAll(camera.ScreenPointToRay(Vector2(screen.x, screen.y)),
                                              camera.FarClipPlane(), Physics::LayerMask({9}));
        // Exactly one hit: the boxes leave gaps between them, so a ray through the middle of one
        // passes the others by.
        ASSERT_EQ(hits.size(), 1u) << room->Name();
        EXPECT_EQ(&hits[0].GetSceneObject(), room);
    }
    // Facing the tower's front along -z, the left room (world +x) shows on the left half of the
    // picture, and the roof above the lobby.
    EXPECT_LT(camera.WorldToScreenPoint(Vector3(5, 7, 0)).x, 300);
    EXPECT_GT(camera.WorldToScreenPoint(Vector3(-5, 7, 0)).x, 300);
    EXPECT_GT(camera.WorldToScreenPoint(Vector3(0, 12, 0)).y,
              camera.WorldToScreenPoint(Vector3(0, 2, 0)).y);
}

TEST_F(CameraTest, AspectFollowsTheScreen_AndMainIsTheFirstEnabled) {
    Camera& first = MakeCamera(Vector3(0, 0, -10), Vector3(0, 0, 0), "first");
    Camera& second = MakeCamera(Vector3(0, 0, -10), Vector3(0, 0, 0), "second");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    // Enabling again puts a camera at the back of the queue, so the main camera is the one that
    // has been enabled the longest, not the one created first.
    EXPECT_EQ(Camera::Main(), &second);
    EXPECT_FLOAT_EQ(second.Aspect(), 0.75f);
    Engine::Screen::SetSize(1200, 600);
    // The camera was not touched in between, so the aspect is read from the current screen: 1200 /
    // 600 = 2.
    EXPECT_FLOAT_EQ(second.Aspect(), 2.0f);
    // A point at the right edge of the view at depth 10 is half the visible width to the side.
    const Vector3 edge = second.ViewportToWorldPoint(Vector3(1, 0.5f, 10));
    // Half the height at depth 10 is 10 * tan 31 = 6.01, and the aspect of 2 makes half the width
    // 12.02.
    EXPECT_NEAR(edge.x, 10 * std::tan(31 * Engine::Mathf::Deg2Rad) * 2.0f, 1e-3f);
    world.scenes.Destroy(second.GetSceneObject());
    // Destroying takes effect for Main at once, with no frame run in between.
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, IsVisible_TellsRoomsInViewFromRoomsOutside) {
    const Camera& camera = MakeCamera(Vector3(0, 28, 54), Vector3(10, 180, 0));
    // Lies 8 below the camera and 54 away, about 8 degrees under the horizon and so close to the
    // middle of a view pitched down by 10.
    const auto& inView = Room("in view", Vector3(0, 20, 0), Vector3(9, 4, 3));
    // Lies 172 above the camera, more than 70 degrees up, while the upper edge of the view is at
    // 31 - 10 = 21 degrees.
    const auto& farAbove = Room("far above", Vector3(0, 200, 0), Vector3(9, 4, 3));
    EXPECT_TRUE(camera.IsVisible(inView.GetComponent<Engine::BoxCollider>()->Bounds()));
    EXPECT_FALSE(camera.IsVisible(farAbove.GetComponent<Engine::BoxCollider>()->Bounds()));
}

}  // namespace
