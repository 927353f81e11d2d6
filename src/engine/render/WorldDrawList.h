#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Projection.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Texture;

/// A corner of a triangle on the screen: pixels (origin bottom-left, y up), colour, texture
/// coordinates (0..1 from the texture's top-left).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct DrawTriangle {
    /// Depth of the farthest point of the thing the triangle belongs to: things are painted
    /// from the farthest back, so a box standing on a big floor is drawn over it.
    float groupDepth = 0.0f;
    /// Depth of the triangle's middle in front of the camera, for painting back to front.
    float depth = 0.0f;
    const Texture* texture = nullptr;
    /// The order triangles were added, so equal depths keep their submission order.
    std::uint32_t order = 0;
    std::array<DrawVertex, 3> corners;
};

/// The world's triangles for one frame, projected by the camera, cut at the near plane and to the
/// screen, and sorted
/// from the farthest to the nearest: thing by thing (by the farthest point of each), then the
/// triangles of each thing. Its buffers are kept from frame to frame.
class WorldDrawList {
public:
    void Begin(const Projection& projection);
    /// The triangles added from now on belong to the thing inside these world bounds.
    void BeginGroup(const Bounds& worldBounds);
    /// The triangles added from now on are painted as a thing of their own, by the nearest of
    /// these world points.
    void BeginGroupAtNearest(const std::array<Vector3, 3>& world);
    /// A triangle in world space. Triangles wholly behind the near plane or beyond the far plane
    /// are dropped; those crossing the near plane are cut.
    void AddTriangle(const std::array<Vector3, 3>& world, const std::array<Vector2, 3>& uv,
                     Color color, const Texture* texture);
    /// Sorts back to front.
    void Finish();
    [[nodiscard]] std::span<const DrawTriangle> Triangles() const { return triangles; }
    [[nodiscard]] const Projection& GetProjection() const { return projection; }

private:
    struct ViewVertex {
        Vector3 view;
        Vector2 uv;
    };
    void Emit(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, Color color,
              const Texture* texture);
    [[nodiscard]] Vector2 ToScreen(Vector3 view) const;

    Projection projection;
    Matrix4x4 worldToCamera;
    Matrix4x4 cameraToClip;
    std::vector<DrawTriangle> triangles;
    std::uint32_t nextOrder = 0;
    float groupDepth = 0.0f;
};

}  // namespace Engine
