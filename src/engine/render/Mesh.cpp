#include "engine/render/Mesh.h"

namespace Engine {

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
    // Each face: its normal and two axes spanning it.
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        const int base = static_cast<int>(vertices.size());
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& c : corners) {
            const Vector3 p = f.normal + f.u * c[0] + f.v * c[1];
            vertices.emplace_back(p.x * h.x, p.y * h.y, p.z * h.z);
            normals.push_back(f.normal);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) {
            triangles.push_back(base + i);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Engine
