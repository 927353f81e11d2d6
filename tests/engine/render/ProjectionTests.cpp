/*
 * Checks that a Projection's conversions between world, screen and viewport space agree with each
 * other and with trigonometry worked out by hand. Each test starts from the perspective view built
 * by TowerCamera, and the round trip adds a wider and an orthographic one. Screen points hold
 * pixels in x and y, counted from the bottom left, and depth along the camera's forward axis in z,
 * so the result of one conversion can be fed straight into its inverse.
 */
#include "engine/math/Mathf.h"
#include "engine/render/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Bounds;
using Engine::Projection;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// The tolerance is absolute and applies to each axis on its own. The checks don't stop the test,
// so a bad point reports all of its wrong axes.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Other tests rely on these numbers: the field of view is vertical, so its half angle is 31
// degrees, and the 600 by 800 picture makes the width three quarters of the height.
Projection TowerCamera() {
    Projection p;
    p.position = Vector3(0, 28, 54);
    p.rotation = Quaternion::Euler(10, 180, 0);
    p.fieldOfView = 62;
    p.nearClip = 0.3f;
    p.farClip = 200;
    p.pixelWidth = 600;
    p.pixelHeight = 800;
    return p;
}

TEST(Projection, PitchTenYaw180_LooksAlongMinusZWithYUp) {
    const Projection p = TowerCamera();
    const Vector3 forward = p.rotation * Vector3::Forward();
    const Vector3 up = p.rotation * Vector3::Up();
    const float s = std::sin(10 * Engine::Mathf::Deg2Rad),
                c = std::cos(10 * Engine::Mathf::Deg2Rad);
    ExpectNear(forward, Vector3(0, -s, -c), 1e-5f, "forward");
    ExpectNear(up, Vector3(0, c, -s), 1e-5f, "up");
    // A point straight ahead lands in the middle of the screen at its distance; a point to the
    // world's -x is on the right of the picture (the camera faces the tower's front).
    ExpectNear(p.WorldToScreenPoint(p.position + forward * 20), Vector3(300, 400, 20), 1e-3f,
               "ahead");
    EXPECT_GT(p.WorldToScreenPoint(p.position + forward * 20 + Vector3(-1, 0, 0)).x, 300);
    // Moving along the camera's up raises y, which fixes the screen origin at the bottom.
    EXPECT_GT(p.WorldToScreenPoint(p.position + forward * 20 + up).y, 400);
}

TEST(Projection, WorldToScreenAndBack_RoundTrips) {
    std::vector<std::pair<std::string, Projection>> cameras;
    cameras.emplace_back("tower", TowerCamera());
    Projection wide = TowerCamera();
    wide.fieldOfView = 85;
    wide.pixelWidth = 1280;
    wide.pixelHeight = 720;
    cameras.emplace_back("wide landscape", wide);
    Projection ortho;
    ortho.orthographic = true;
    ortho.orthographicSize = 7;
    ortho.position = Vector3(3, 2, -10);
    ortho.rotation = Quaternion::Euler(20, 30, 5);
    ortho.pixelWidth = 400;
    ortho.pixelHeight = 300;
    cameras.emplace_back("orthographic, rolled", ortho);
    const std::vector<Vector3> points = {{0, 0, 0}, {5, 12, -3}, {-8, 30, 10}, {1.5f, 20, 40}};
    for (const auto& [name, p] : cameras) {
        for (const Vector3 world : points) {
            const Vector3 screen = p.WorldToScreenPoint(world);
            // The points must lie in front of every camera, or the way back means nothing. For the
            // tower camera the origin is at depth 28 x 0.174 + 54 x 0.985, about 58.
            ASSERT_GT(screen.z, 0) << name;
            ExpectNear(p.ScreenToWorldPoint(screen), world, 2e-3f, name + " point back");
            // The ray through the pixel passes through the point, at the point's distance along it.
            const auto ray = p.ScreenPointToRay(Vector2(screen.x, screen.y));
            // The dot product is a distance only for a unit direction. It is measured along the
            // ray, so off the centre of a perspective picture it differs from the depth in
            // screen.z.
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f, name + " ray");
            EXPECT_GT(along, 0) << name;
        }
    }
}

TEST(Projection, ViewportCornersAtDepth_SpanTheFieldOfView) {
    const Projection p = TowerCamera();
    const float depth = 40;
    const Vector3 left = p.ViewportToWorldPoint(Vector3(0, 0.5f, depth));
    const Vector3 right = p.ViewportToWorldPoint(Vector3(1, 0.5f, depth));
    const Vector3 bottom = p.ViewportToWorldPoint(Vector3(0.5f, 0, depth));
    const Vector3 top = p.ViewportToWorldPoint(Vector3(0.5f, 1, depth));
    // At depth 40 this is 80 x tan 31, about 48.1, and the width below comes to about 36.1.
    // Multiplying the float by 600 first keeps 600 / 800 from becoming an integer zero.
    const float height = 2 * depth * std::tan(31 * Engine::Mathf::Deg2Rad);
    EXPECT_NEAR(Vector3::Distance(bottom, top), height, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(left, right), height * 600 / 800, 1e-3f);
    // Viewport x = 0 is the left of the picture, which for this camera is the world's +x.
    EXPECT_GT(left.x, right.x);
}

TEST(Projection, IsVisible_CullsBoxesOutsideTheViewVolume) {
    const Projection p = TowerCamera();
    const Vector3 forward = p.rotation * Vector3::Forward();
    struct Case {
        std::string name;
        Bounds box;
        bool visible;
    };
    // The clip range is 0.3 to 200, so 30 ahead is inside and 300 is beyond. At depth 30 the view
    // reaches only about 13.5 to each side, far short of 200. The last two boxes guard against
    // testing centres alone: one is centred exactly on the right edge, the other on the camera
    // itself, in front of the near plane.
    const std::vector<Case> cases = {
        {"ahead", Bounds(p.position + forward * 30, Vector3(2, 2, 2)), true},
        {"behind", Bounds(p.position - forward * 30, Vector3(2, 2, 2)), false},
        {"beyond the far plane", Bounds(p.position + forward * 300, Vector3(2, 2, 2)), false},
        {"far off to the side",
         Bounds(p.position + forward * 30 + Vector3(200, 0, 0), Vector3(2, 2, 2)), false},
        {"straddling the edge",
         Bounds(p.ViewportToWorldPoint(Vector3(1, 0.5f, 30)), Vector3(2, 2, 2)), true},
        {"around the camera", Bounds(p.position, Vector3(4, 4, 4)), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.IsVisible(c.box), c.visible) << c.name;
    }
}

}  // namespace
