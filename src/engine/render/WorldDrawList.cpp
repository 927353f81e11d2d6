#include "engine/render/WorldDrawList.h"

#include "engine/math/Vector4.h"

#include <algorithm>
#include <limits>

namespace Engine {

void WorldDrawList::Begin(const Projection& p) {
    projection = p;
    worldToCamera = p.WorldToCamera();
    cameraToClip = p.ProjectionMatrix();
    triangles.clear();
    nextOrder = 0;
    groupDepth = 0.0f;
}

void WorldDrawList::BeginGroup(const Bounds& b) {
    const Vector3 lo = b.Min(), hi = b.Max();
    float farthest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        farthest = std::max(farthest, worldToCamera.MultiplyPoint3x4(corner).z);
    }
    groupDepth = farthest;
}

void WorldDrawList::BeginGroupAtNearest(const std::array<Vector3, 3>& world) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Vector3& corner : world) {
        nearest = std::min(nearest, worldToCamera.MultiplyPoint3x4(corner).z);
    }
    groupDepth = nearest;
}

Vector2 WorldDrawList::ToScreen(Vector3 view) const {
    const Vector4 clip = cameraToClip * Vector4(view, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-12f;
    return Vector2((clip.x / w * 0.5f + 0.5f) * projection.pixelWidth,
                   (clip.y / w * 0.5f + 0.5f) * projection.pixelHeight);
}

namespace {

/// A triangle cut by the four sides of a rectangle has at most seven corners.
using ScreenPolygon = std::array<DrawVertex, 8>;

/// Keeps the part of `in` where the coordinate `axis` (0: x, 1: y) is at least `edge` when
/// `above`, at most when not; positions and texture coordinates are interpolated on the screen,
/// as they are drawn.
int ClipScreen(const ScreenPolygon& in, int count, int axis, float edge, bool above,
               ScreenPolygon& out) {
    const auto value = [axis](const DrawVertex& v) {
        return axis == 0 ? v.position.x : v.position.y;
    };
    const auto inside = [&](const DrawVertex& v) {
        return above ? value(v) >= edge : value(v) <= edge;
    };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const DrawVertex& a = in[static_cast<std::size_t>(i)];
        const DrawVertex& b = in[static_cast<std::size_t>((i + 1) % count)];
        if (inside(a)) {
            out[static_cast<std::size_t>(n++)] = a;
        }
        if (inside(a) != inside(b)) {
            const float t = (edge - value(a)) / (value(b) - value(a));
            out[static_cast<std::size_t>(n++)] = {Vector2::LerpUnclamped(a.position, b.position, t),
                                                  a.color, Vector2::LerpUnclamped(a.uv, b.uv, t)};
        }
    }
    return n;
}

}  // namespace

void WorldDrawList::Emit(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, Color color,
                         const Texture* texture) {
    DrawTriangle t;
    t.groupDepth = groupDepth;
    t.depth = (a.view.z + b.view.z + c.view.z) / 3.0f;
    t.texture = texture;
    t.corners[0] = {ToScreen(a.view), color, a.uv};
    t.corners[1] = {ToScreen(b.view), color, b.uv};
    t.corners[2] = {ToScreen(c.view), color, c.uv};
    // A triangle reaching off the screen is cut to the screen: SDL's software rasteriser reads
    // outside the texture of a textured triangle that reaches beyond its target (a large lawn
    // just in front of the camera crashed it), and what is off the screen is not drawn anyway.
    const float left = 0.0f, right = projection.pixelWidth;
    const float bottom = 0.0f, top = projection.pixelHeight;
    const auto within = [&](const DrawVertex& v) {
        return v.position.x >= left && v.position.x <= right && v.position.y >= bottom &&
               v.position.y <= top;
    };
    if (within(t.corners[0]) && within(t.corners[1]) && within(t.corners[2])) {
        t.order = nextOrder++;
        triangles.push_back(t);
        return;
    }
    ScreenPolygon polygon = {t.corners[0], t.corners[1], t.corners[2]};
    ScreenPolygon cut;
    int n = ClipScreen(polygon, 3, 0, left, true, cut);
    n = ClipScreen(cut, n, 0, right, false, polygon);
    n = ClipScreen(polygon, n, 1, bottom, true, cut);
    n = ClipScreen(cut, n, 1, top, false, polygon);
    for (int i = 1; i + 1 < n; ++i) {
        t.order = nextOrder++;
        t.corners = {polygon[0], polygon[static_cast<std::size_t>(i)],
                     polygon[static_cast<std::size_t>(i + 1)]};
        triangles.push_back(t);
    }
}

void WorldDrawList::AddTriangle(const std::array<Vector3, 3>& world,
                                const std::array<Vector2, 3>& uv, Color color,
                                const Texture* texture) {
    std::array<ViewVertex, 3> in;
    int inFront = 0;
    int beyond = 0;
    for (int i = 0; i < 3; ++i) {
        in[static_cast<std::size_t>(i)] = {
            worldToCamera.MultiplyPoint3x4(world[static_cast<std::size_t>(i)]),
            uv[static_cast<std::size_t>(i)]};
        inFront += in[static_cast<std::size_t>(i)].view.z >= projection.nearClip;
        beyond += in[static_cast<std::size_t>(i)].view.z > projection.farClip;
    }
    if (inFront == 0 || beyond == 3) {
        return;
    }
    if (inFront == 3) {
        Emit(in[0], in[1], in[2], color, texture);
        return;
    }
    // Cut the triangle at the near plane: keep the part in front (a triangle or a quad).
    const float nearZ = projection.nearClip;
    std::array<ViewVertex, 4> out;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& cur = in[static_cast<std::size_t>(i)];
        const ViewVertex& next = in[static_cast<std::size_t>((i + 1) % 3)];
        const bool curIn = cur.view.z >= nearZ;
        const bool nextIn = next.view.z >= nearZ;
        if (curIn) {
            out[static_cast<std::size_t>(count++)] = cur;
        }
        if (curIn != nextIn) {
            const float t = (nearZ - cur.view.z) / (next.view.z - cur.view.z);
            out[static_cast<std::size_t>(count++)] = {
                Vector3::LerpUnclamped(cur.view, next.view, t),
                Vector2::LerpUnclamped(cur.uv, next.uv, t)};
        }
    }
    Emit(out[0], out[1], out[2], color, texture);
    if (count == 4) {
        Emit(out[0], out[2], out[3], color, texture);
    }
}

void WorldDrawList::Finish() {
    std::sort(triangles.begin(), triangles.end(), [](const DrawTriangle& a, const DrawTriangle& b) {
        if (a.groupDepth != b.groupDepth) {
            return a.groupDepth > b.groupDepth;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.order < b.order;
    });
}

}  // namespace Engine
