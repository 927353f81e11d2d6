#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kCellSize = 2.0f;
constexpr int kMaxSegments = 8;

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> values) {
    vertices = std::move(values);
    if (vertices.empty()) {
        bounds = Engine::Bounds();
        return;
    }
    bounds = Engine::Bounds(vertices.front(), Vector3::Zero());
    for (const Vector3& v : vertices) {
        bounds.Encapsulate(v);
    }
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    // Each face: its normal, the two axes spanning it, and its extent along them.
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    auto scaled = [h](Vector3 p) { return Vector3(p.x * h.x, p.y * h.y, p.z * h.z); };
    // Large faces are cut into cells so that painting back to front by triangle stays right when a
    // small box stands on a big one.
    auto segments = [](float length) {
        return std::clamp(static_cast<int>(std::ceil(std::fabs(length) / kCellSize)), 1,
                          kMaxSegments);
    };
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        const int su = segments(scaled(f.u).Magnitude() * 2.0f);
        const int sv = segments(scaled(f.v).Magnitude() * 2.0f);
        const int base = static_cast<int>(vertices.size());
        for (int j = 0; j <= sv; ++j) {
            for (int i = 0; i <= su; ++i) {
                const float a = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(su);
                const float b = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(sv);
                vertices.push_back(scaled(f.normal + f.u * a + f.v * b));
                normals.push_back(f.normal);
                // Each face's u axis runs left to right and its v axis upwards as the face is
                // seen from outside, so a picture shows the right way round on every side.
                uv.emplace_back((a + 1.0f) * 0.5f, (1.0f - b) * 0.5f);
            }
        }
        for (int j = 0; j < sv; ++j) {
            for (int i = 0; i < su; ++i) {
                const int c00 = base + j * (su + 1) + i;
                const int c10 = c00 + 1;
                const int c01 = c00 + su + 1;
                const int c11 = c01 + 1;
                for (int index : {c00, c01, c11, c00, c11, c10}) {
                    triangles.push_back(index);
                }
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Engine
