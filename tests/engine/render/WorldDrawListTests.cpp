#include "engine/render/Mesh.h"
#include "engine/render/WorldDrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// A camera at the origin looking along +z.
Engine::Projection Straight() {
    Engine::Projection p;
    p.fieldOfView = 90;
    p.nearClip = 1;
    p.farClip = 100;
    p.pixelWidth = 200;
    p.pixelHeight = 200;
    return p;
}

const std::array<Vector2, 3> kNoUv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1)};

std::array<Vector3, 3> TriangleAt(float z) {
    return {Vector3(-1, -1, z), Vector3(0, 1, z), Vector3(1, -1, z)};
}

TEST(WorldDrawList, PaintsFarthestFirst_EqualDepthsKeepTheirOrder) {
    Engine::WorldDrawList list;
    list.Begin(Straight());
    list.AddTriangle(TriangleAt(5), kNoUv, Color::Red(), nullptr);
    list.AddTriangle(TriangleAt(20), kNoUv, Color::Green(), nullptr);
    list.AddTriangle(TriangleAt(5), kNoUv, Color::Blue(), nullptr);
    list.AddTriangle(TriangleAt(10), kNoUv, Color::White(), nullptr);
    list.Finish();
    std::vector<Color> painted;
    for (const auto& t : list.Triangles()) {
        painted.push_back(t.corners[0].color);
    }
    EXPECT_EQ(painted,
              (std::vector<Color>{Color::Green(), Color::White(), Color::Red(), Color::Blue()}));
    // At depth 10 with a 90 degree view the 200-pixel picture is 20 units wide: (1, -1) lands
    // 10 pixels right of and below the middle.
    const auto& white = list.Triangles()[1];
    EXPECT_NEAR(white.corners[2].position.x, 110, 1e-3f);
    EXPECT_NEAR(white.corners[2].position.y, 90, 1e-3f);
}

TEST(WorldDrawList, ThingsArePaintedByTheirFarthestPoint) {
    // A long floor reaching towards the camera, and a box standing on its far half: some floor
    // triangles are nearer than the box's, yet the whole floor is painted first.
    Engine::WorldDrawList list;
    list.Begin(Straight());
    list.BeginGroup(Engine::Bounds(Vector3(0, -1, 20), Vector3(10, 0, 30)));
    for (float z = 6; z <= 34; z += 4) {
        list.AddTriangle({Vector3(-5, -1, z), Vector3(0, -1, z + 4), Vector3(5, -1, z)}, kNoUv,
                         Color::Gray(), nullptr);
    }
    list.BeginGroup(Engine::Bounds(Vector3(0, 0, 28), Vector3(2, 2, 2)));
    list.AddTriangle(TriangleAt(27), kNoUv, Color::Red(), nullptr);
    list.Finish();
    ASSERT_EQ(list.Triangles().size(), 9u);
    EXPECT_EQ(list.Triangles().back().corners[0].color, Color::Red());
}

TEST(WorldDrawList, APiecePaintedByItsNearestPointGoesOverWhatStandsBehindThatPoint) {
    // A figure standing at depth 26, and a piece of ceiling above it reaching from depth 30 to
    // 20: as part of its thing (by its farthest point) the piece is painted first, by its
    // nearest point after the figure.
    const std::array<Vector3, 3> piece = {Vector3(-5, 1, 20), Vector3(0, 1, 30), Vector3(5, 1, 20)};
    for (const bool nearest : {false, true}) {
        Engine::WorldDrawList list;
        list.Begin(Straight());
        list.BeginGroup(Engine::Bounds(Vector3(0, 0, 26), Vector3(2, 2, 0)));
        list.AddTriangle(TriangleAt(26), kNoUv, Color::Red(), nullptr);
        if (nearest) {
            list.BeginGroupAtNearest(piece);
        } else {
            list.BeginGroup(Engine::Bounds(Vector3(0, 1, 25), Vector3(10, 0, 10)));
        }
        list.AddTriangle(piece, kNoUv, Color::Gray(), nullptr);
        list.Finish();
        ASSERT_EQ(list.Triangles().size(), 2u);
        EXPECT_EQ(list.Triangles().back().corners[0].color, nearest ? Color::Gray() : Color::Red())
            << (nearest ? "by its nearest point" : "by its farthest point");
    }
}

TEST(WorldDrawList, NearPlaneCutsTriangles_FarOnesAreDropped) {
    struct Case {
        std::string name;
        std::array<Vector3, 3> world;
        std::size_t triangles;
        float nearestDepth;
    };
    const std::vector<Case> cases = {
        {"all in front", TriangleAt(3), 1, 3},
        {"all behind the camera", TriangleAt(-3), 0, 0},
        {"between camera and near plane", TriangleAt(0.5f), 0, 0},
        {"beyond the far plane", TriangleAt(150), 0, 0},
        {"one corner behind: a quad is left",
         {Vector3(-1, 0, 3), Vector3(0, 0, -1), Vector3(1, 0, 3)},
         2,
         1},
        {"two corners behind: a smaller triangle is left",
         {Vector3(-1, 0, -1), Vector3(0, 0, 3), Vector3(1, 0, -1)},
         1,
         1},
    };
    for (const auto& c : cases) {
        Engine::WorldDrawList list;
        list.Begin(Straight());
        list.AddTriangle(c.world, kNoUv, Color::White(), nullptr);
        list.Finish();
        ASSERT_EQ(list.Triangles().size(), c.triangles) << c.name;
        for (const auto& t : list.Triangles()) {
            EXPECT_GE(t.depth, c.nearestDepth - 1e-4f) << c.name;
        }
    }
}

/// The texture coordinate a triangle on the screen maps to a screen point, as the rasteriser
/// draws it (interpolated across the screen); false when the point is outside it.
bool UvAt(const Engine::DrawTriangle& t, Vector2 p, Vector2& uv) {
    const Vector2 a = t.corners[0].position, b = t.corners[1].position, c = t.corners[2].position;
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const float wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    const float wc = 1.0f - wa - wb;
    if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) {
        return false;
    }
    uv = t.corners[0].uv * wa + t.corners[1].uv * wb + t.corners[2].uv * wc;
    return true;
}

TEST(WorldDrawList, TrianglesReachingOffTheScreenAreCutToIt_TheScreenSeesTheSame) {
    // A floor just in front of the camera: its corners land some 100 000 pixels off the
    // 200-pixel screen. Cut, every corner is on the screen, and the screen's pixels show the
    // same texture coordinates as the whole triangle gives them.
    const std::array<Vector3, 3> floor = {Vector3(-150, -1, 1.5f), Vector3(0, -1, 60),
                                          Vector3(150, -1, 1.5f)};
    Engine::WorldDrawList list;
    list.Begin(Straight());
    list.AddTriangle(floor, kNoUv, Color::White(), nullptr);
    list.Finish();
    ASSERT_GE(list.Triangles().size(), 2u);
    for (const auto& t : list.Triangles()) {
        for (const auto& v : t.corners) {
            EXPECT_GE(v.position.x, -1e-2f);
            EXPECT_LE(v.position.x, 200.0f + 1e-2f);
            EXPECT_GE(v.position.y, -1e-2f);
            EXPECT_LE(v.position.y, 200.0f + 1e-2f);
        }
    }
    // The uncut triangle as this camera projects it (90 degrees, 200 pixels: x / z spans the
    // screen's half width).
    Engine::DrawTriangle uncut;
    for (int i = 0; i < 3; ++i) {
        const Vector3 w = floor[static_cast<std::size_t>(i)];
        uncut.corners[static_cast<std::size_t>(i)] = {
            Vector2((w.x / w.z * 0.5f + 0.5f) * 200.0f, (w.y / w.z * 0.5f + 0.5f) * 200.0f),
            Color::White(), kNoUv[static_cast<std::size_t>(i)]};
    }
    int seen = 0;
    for (const Vector2 p : {Vector2(100, 2), Vector2(20, 40), Vector2(180, 60), Vector2(100, 90)}) {
        Vector2 expected;
        if (!UvAt(uncut, p, expected)) {
            continue;
        }
        for (const auto& t : list.Triangles()) {
            Vector2 uv;
            if (UvAt(t, p, uv)) {
                EXPECT_NEAR(uv.x, expected.x, 1e-3f) << p.x << ", " << p.y;
                EXPECT_NEAR(uv.y, expected.y, 1e-3f) << p.x << ", " << p.y;
                ++seen;
                break;
            }
        }
    }
    EXPECT_GE(seen, 3);
}

TEST(Mesh, Box_BoundsNormalsAndCells) {
    const auto box = Engine::Mesh::Box(Vector3(9, 1, 3));
    EXPECT_NEAR(box->Bounds().Size().x, 9, 1e-5f);
    EXPECT_NEAR(box->Bounds().Size().y, 1, 1e-5f);
    EXPECT_NEAR(box->Bounds().center.z, 0, 1e-5f);
    ASSERT_EQ(box->Normals().size(), box->Vertices().size());
    ASSERT_EQ(box->Triangles().size() % 3, 0u);
    // Every vertex lies on the face its normal points out of.
    for (std::size_t i = 0; i < box->Vertices().size(); ++i) {
        const Vector3 v = box->Vertices()[i], n = box->Normals()[i];
        EXPECT_NEAR(
            Vector3::Dot(v, n),
            Vector3::Dot(Vector3(4.5f, 0.5f, 1.5f), Vector3(n.x * n.x, n.y * n.y, n.z * n.z)),
            1e-4f);
    }
    // The long faces are cut into cells, so there are more than the 12 triangles of a plain box.
    EXPECT_GT(box->Triangles().size(), 36u);
    EXPECT_EQ(Engine::Mesh::Box(Vector3(1, 1, 1))->Triangles().size(), 36u);
}

}  // namespace
