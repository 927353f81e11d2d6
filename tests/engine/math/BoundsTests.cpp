/*
 * Checks an axis-aligned box in two ways: a table of rays, each with the distance to the point of
 * entry or none, and a turned, stretched and grown copy of a 2-unit cube. The two tests share
 * nothing, and the expected numbers come from simple geometry on the boxes built at the top of
 * each.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Bounds;
using Engine::Ray;
using Engine::Vector3;

TEST(Bounds, IntersectRay_DistanceToTheNearFace) {
    // The second vector is the full size, so the box spans x -1..1, y -2..2 and z 9..11.
    const Bounds box(Vector3(0, 0, 10), Vector3(2, 4, 2));
    struct Case {
        std::string name;
        Ray ray;
        std::optional<float> distance;
    };
    const std::vector<Case> cases = {
        {"straight on", Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), 9.0f},
        {"along an edge plane", Ray(Vector3(1, 0, 0), Vector3(0, 0, 1)), 9.0f},
        {"just beside", Ray(Vector3(1.01f, 0, 0), Vector3(0, 0, 1)), std::nullopt},
        {"pointing away", Ray(Vector3(0, 0, 0), Vector3(0, 0, -1)), std::nullopt},
        {"from inside", Ray(Vector3(0, 1, 10), Vector3(1, 0, 0)), 0.0f},
        {"slanted through the top face", Ray(Vector3(0, 10, 10), Vector3(0, -1, 0)), 8.0f},
        {"parallel outside", Ray(Vector3(0, 3, 0), Vector3(0, 0, 1)), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto hit = box.IntersectRay(c.ray);
        // A fatal check: it ends the test on a mismatch, so the dereferences below have a value on
        // both sides.
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-5f) << c.name;
        }
    }
}

TEST(Bounds, TransformedAndEncapsulate) {
    const Bounds unit(Vector3(0, 0, 0), Vector3(2, 2, 2));
    const auto turned = unit.Transformed(Engine::Matrix4x4::TRS(
        Vector3(5, 0, 0), Engine::Quaternion::Euler(0, 45, 0), Vector3(1, 3, 1)));
    EXPECT_NEAR(turned.center.x, 5, 1e-5f);
    // A half size of 1 on x and z, turned by 45 degrees, reaches cos 45 + sin 45 = 1.414 along x.
    EXPECT_NEAR(turned.Size().x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.Size().y, 6, 1e-4f);
    Bounds grown = unit;
    grown.Encapsulate(Vector3(4, 0, 0));
    EXPECT_NEAR(grown.Min().x, -1, 1e-6f);
    EXPECT_NEAR(grown.Max().x, 4, 1e-6f);
    // Sits on the faces y = 1 and z = -1, so the border counts as inside.
    EXPECT_TRUE(grown.Contains(Vector3(3, 1, -1)));
    EXPECT_FALSE(grown.Contains(Vector3(3, 1.1f, -1)));
}

}  // namespace
