#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {

/// Triangles in an object's own space. Bounds follow the vertices.
class Mesh {
public:
    Mesh() = default;

    /// A box of `size` centred on the origin with face normals; big faces are made of cells.
    /// Every face carries the whole of a material's picture, upright as seen from outside.
    [[nodiscard]] static std::shared_ptr<Mesh> Box(Vector3 size);

    [[nodiscard]] const std::vector<Vector3>& Vertices() const { return vertices; }
    [[nodiscard]] const std::vector<Vector3>& Normals() const { return normals; }
    [[nodiscard]] const std::vector<int>& Triangles() const { return triangles; }
    /// Replaces the vertices and recomputes the bounds; normals must match them in count.
    void SetVertices(std::vector<Vector3> values);
    void SetNormals(std::vector<Vector3> values) { normals = std::move(values); }
    /// Three indices per triangle.
    void SetTriangles(std::vector<int> values) { triangles = std::move(values); }
    /// Texture coordinates, one per vertex (0..1 from the texture's top-left); a mesh without
    /// them is drawn in its material's colour alone.
    [[nodiscard]] const std::vector<Vector2>& UV() const { return uv; }
    void SetUV(std::vector<Vector2> values) { uv = std::move(values); }
    /// The box around the vertices, in the mesh's own space.
    [[nodiscard]] const Engine::Bounds& Bounds() const { return bounds; }

private:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    Engine::Bounds bounds;
};

}  // namespace Engine
