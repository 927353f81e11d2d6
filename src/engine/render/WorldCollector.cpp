#include "engine/render/WorldCollector.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr float kAmbient = 0.6f;

bool Drawn(const Component& c) {
    return c.IsAlive() && c.IsActiveAndEnabled() && c.GetSceneObject().IsAlive();
}

Color Shaded(Color c, float shade) {
    return Color(c.r * shade, c.g * shade, c.b * shade, c.a);
}

/// A corner of a triangle being cut along the texture's edges.
struct Corner {
    Vector3 world;
    Vector2 uv;
};
/// A triangle cut by four lines has at most seven corners.
using Polygon = std::array<Corner, 8>;

/// Keeps the part of `in` on one side of a line in texture space: where `axis` (0: u, 1: v) is
/// at least `edge` when `above`, at most when not.
int ClipPolygon(const Polygon& in, int count, int axis, float edge, bool above, Polygon& out) {
    const auto value = [axis](const Corner& c) { return axis == 0 ? c.uv.x : c.uv.y; };
    const auto inside = [&](const Corner& c) {
        return above ? value(c) >= edge : value(c) <= edge;
    };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Corner& a = in[static_cast<std::size_t>(i)];
        const Corner& b = in[static_cast<std::size_t>((i + 1) % count)];
        if (inside(a)) {
            out[static_cast<std::size_t>(n++)] = a;
        }
        if (inside(a) != inside(b)) {
            const float t = (edge - value(a)) / (value(b) - value(a));
            out[static_cast<std::size_t>(n++)] = {Vector3::LerpUnclamped(a.world, b.world, t),
                                                  Vector2::LerpUnclamped(a.uv, b.uv, t)};
        }
    }
    return n;
}

/// Whether every corner of a polygon lies beyond one and the same side of the view (`toClip`
/// takes world points to the camera's clip space), so that none of it can show.
bool OutsideView(const Matrix4x4& toClip, const Polygon& polygon, int count) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Vector4 p = toClip * Vector4(polygon[static_cast<std::size_t>(i)].world, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    return std::any_of(std::begin(outside), std::end(outside),
                       [count](int n) { return n == count; });
}

/// A textured triangle whose texture coordinates may reach beyond 0..1: the texture repeats, so
/// the triangle is cut along the texture's edges and each piece shows its own copy (the
/// renderers take coordinates within 0..1 only and draw nothing of a triangle beyond them).
/// Copies wholly outside the view are left out: a lawn is mostly off the screen.
void AddRepeated(const Matrix4x4& toClip, const std::array<Vector3, 3>& world,
                 const std::array<Vector2, 3>& uv, Color color, const Texture* texture,
                 WorldDrawList& list) {
    const float minU = std::min({uv[0].x, uv[1].x, uv[2].x});
    const float maxU = std::max({uv[0].x, uv[1].x, uv[2].x});
    const float minV = std::min({uv[0].y, uv[1].y, uv[2].y});
    const float maxV = std::max({uv[0].y, uv[1].y, uv[2].y});
    const float firstU = std::floor(minU), firstV = std::floor(minV);
    const float spanU = maxU - firstU, spanV = maxV - firstV;
    // Far more copies than a surface can show (or coordinates that are no numbers) are not cut
    // into pieces: the triangle shows its colour alone.
    constexpr float kMostCopies = 16.0f;
    if (!(spanU <= kMostCopies) || !(spanV <= kMostCopies)) {
        list.AddTriangle(world, {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)}, color, nullptr);
        return;
    }
    // Counted from the copy the triangle starts in.
    const Vector2 first(firstU, firstV);
    const Polygon whole = {Corner{world[0], uv[0] - first}, Corner{world[1], uv[1] - first},
                           Corner{world[2], uv[2] - first}};
    const int columns = std::max(1, static_cast<int>(std::ceil(spanU)));
    const int rows = std::max(1, static_cast<int>(std::ceil(spanV)));
    for (int column = 0; column < columns; ++column) {
        const auto u = static_cast<float>(column);
        Polygon right, strip;
        int n = ClipPolygon(whole, 3, 0, u, true, right);
        n = ClipPolygon(right, n, 0, u + 1.0f, false, strip);
        if (n < 3 || (columns > 1 && OutsideView(toClip, strip, n))) {
            continue;
        }
        for (int row = 0; row < rows; ++row) {
            const auto v = static_cast<float>(row);
            Polygon below, cell;
            int m = ClipPolygon(strip, n, 1, v, true, below);
            m = ClipPolygon(below, m, 1, v + 1.0f, false, cell);
            if (m < 3 || (rows > 1 && OutsideView(toClip, cell, m))) {
                continue;
            }
            const Vector2 shift(u, v);
            for (int i = 1; i + 1 < m; ++i) {
                const auto& a = cell[0];
                const auto& b = cell[static_cast<std::size_t>(i)];
                const auto& c = cell[static_cast<std::size_t>(i + 1)];
                list.AddTriangle({a.world, b.world, c.world},
                                 {a.uv - shift, b.uv - shift, c.uv - shift}, color, texture);
            }
        }
    }
}

void CollectMesh(const Projection& camera, const MeshRenderer& renderer, WorldDrawList& list) {
    const Color color = renderer.DrawColor();
    const Engine::Bounds bounds = renderer.Bounds();
    if (color.a <= 0.0f || !camera.IsVisible(bounds)) {
        return;
    }
    list.BeginGroup(bounds);
    const Mesh& mesh = *renderer.GetMesh();
    const Matrix4x4& toWorld = renderer.GetTransform().LocalToWorldMatrix();
    // Normals go through the inverse transpose so that scaled boxes keep square corners.
    const Matrix4x4 normalMatrix = toWorld.Inverse().Transpose();
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& indices = mesh.Triangles();
    const std::array<Vector2, 3> noUv = {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)};
    // A material's main texture shows on a mesh with texture coordinates, moved by the
    // material's offset and repeated by its scale.
    const Material* material = renderer.GetMaterial().get();
    const Texture* texture = material != nullptr ? material->MainTexture().get() : nullptr;
    const auto& uvs = mesh.UV();
    if (uvs.size() != vertices.size()) {
        texture = nullptr;
    }
    const Vector3 forward = camera.rotation * Vector3::Forward();
    const Matrix4x4 toClip = camera.ProjectionMatrix() * camera.WorldToCamera();
    bool lastUnderside = false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = static_cast<std::size_t>(indices[i]);
        const auto b = static_cast<std::size_t>(indices[i + 1]);
        const auto c = static_cast<std::size_t>(indices[i + 2]);
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        const std::array<Vector3, 3> world = {toWorld.MultiplyPoint3x4(vertices[a]),
                                              toWorld.MultiplyPoint3x4(vertices[b]),
                                              toWorld.MultiplyPoint3x4(vertices[c])};
        float shade = 1.0f;
        bool underside = false;
        if (a < normals.size()) {
            const Vector3 n = normalMatrix.MultiplyVector(normals[a]).Normalized();
            const Vector3 middle = (world[0] + world[1] + world[2]) / 3.0f;
            const Vector3 view = camera.orthographic ? forward : middle - camera.position;
            if (Vector3::Dot(n, view) >= 0.0f) {
                continue;  // faces away from the camera
            }
            shade = WorldCollector::Shade(camera, n);
            underside = n.y < -0.5f;
        }
        // Seen from below, a box's underside lies in front of whatever stands on the box: each
        // piece of it is painted after what stands behind its nearest point, so that the front
        // of a floor hides the feet of those standing on it.
        if (underside) {
            list.BeginGroupAtNearest(world);
        } else if (lastUnderside) {
            list.BeginGroup(bounds);
        }
        lastUnderside = underside;
        if (texture == nullptr) {
            list.AddTriangle(world, noUv, Shaded(color, shade), nullptr);
            continue;
        }
        const std::array<Vector2, 3> uv = {material->MapTextureCoordinate(uvs[a]),
                                           material->MapTextureCoordinate(uvs[b]),
                                           material->MapTextureCoordinate(uvs[c])};
        AddRepeated(toClip, world, uv, Shaded(color, shade), texture, list);
    }
}

void CollectSprite(const Projection& camera, const SpriteRenderer& renderer, WorldDrawList& list) {
    const Color color = renderer.GetColor();
    const Engine::Bounds bounds = renderer.Bounds(camera);
    if (color.a <= 0.0f || !camera.IsVisible(bounds)) {
        return;
    }
    list.BeginGroup(bounds);
    const auto corners = renderer.WorldCorners(camera);
    const Texture* texture = nullptr;
    Rect uv(0, 0, 1, 1);
    if (const auto& sprite = renderer.GetSprite()) {
        texture = sprite->GetTexture().get();
        uv = sprite->UV();
    }
    float left = uv.x, right = uv.x + uv.width;
    if (renderer.FlipX()) {
        std::swap(left, right);
    }
    const float top = uv.y, bottom = uv.y + uv.height;
    // Corners: bottom-left, top-left, top-right, bottom-right; texture rows run from the top.
    const std::array<Vector2, 4> uvs = {Vector2(left, bottom), Vector2(left, top),
                                        Vector2(right, top), Vector2(right, bottom)};
    list.AddTriangle({corners[0], corners[1], corners[2]}, {uvs[0], uvs[1], uvs[2]}, color,
                     texture);
    list.AddTriangle({corners[0], corners[2], corners[3]}, {uvs[0], uvs[2], uvs[3]}, color,
                     texture);
}

void CollectParticles(const Projection& camera, const ParticleEmitter& emitter,
                      WorldDrawList& list) {
    const Vector3 right = camera.rotation * Vector3::Right() * (emitter.size * 0.5f);
    const Vector3 up = camera.rotation * Vector3::Up() * (emitter.size * 0.5f);
    const std::array<Vector2, 3> noUv = {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)};
    for (const auto& p : emitter.Particles()) {
        const Color color = emitter.ColorAt(p.age);
        if (color.a <= 0.0f) {
            continue;
        }
        list.BeginGroup(Engine::Bounds(p.position, Vector3::Zero()));
        const Vector3 bl = p.position - right - up, tl = p.position - right + up;
        const Vector3 tr = p.position + right + up, br = p.position + right - up;
        list.AddTriangle({bl, tl, tr}, noUv, color, nullptr);
        list.AddTriangle({bl, tr, br}, noUv, color, nullptr);
    }
}

}  // namespace

float WorldCollector::Shade(const Projection& camera, Vector3 normal) {
    // The light comes from behind the camera and a little above it.
    const Vector3 toLight =
        (camera.rotation * Vector3::Back() + Vector3::Up() * 0.35f).Normalized();
    const float lit = std::max(0.0f, Vector3::Dot(normal.Normalized(), toLight));
    return kAmbient + (1.0f - kAmbient) * lit;
}

Event<const Projection&, WorldDrawList&>& WorldCollector::Contributors() {
    static Event<const Projection&, WorldDrawList&> event;
    return event;
}

void WorldCollector::Collect(const Projection& camera, WorldDrawList& list) {
    list.Begin(camera);
    for (const MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        if (Drawn(*r)) {
            CollectMesh(camera, *r, list);
        }
    }
    for (const SpriteRenderer* r : RenderList<SpriteRenderer>::All()) {
        if (Drawn(*r)) {
            CollectSprite(camera, *r, list);
        }
    }
    for (const ParticleEmitter* e : RenderList<ParticleEmitter>::All()) {
        if (Drawn(*e)) {
            CollectParticles(camera, *e, list);
        }
    }
    Contributors().Raise(camera, list);
    list.Finish();
}

}  // namespace Engine
