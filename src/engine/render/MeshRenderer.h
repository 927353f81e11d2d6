#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace Engine {

/// Draws a mesh (a box unless told otherwise) in its object's pose, in one colour tinted by its
/// material, lit from the camera's side so the faces of a box read apart.
class MeshRenderer final : public Component {
public:
    MeshRenderer();

    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value);
    /// The size of the box mesh; setting it gives the renderer a new box of that size.
    [[nodiscard]] Vector3 BoxSize() const { return boxSize; }
    void SetBoxSize(Vector3 size);

    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// The first material; every renderer has at least one.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return materials.front(); }
    void SetMaterial(std::shared_ptr<Material> value);
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& Materials() const {
        return materials;
    }
    void SetMaterials(std::vector<std::shared_ptr<Material>> values);

    /// The colour drawn: the renderer's colour times the first material's tint and alpha.
    [[nodiscard]] Color DrawColor() const;
    /// The mesh's box in world space.
    [[nodiscard]] Engine::Bounds Bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh;
    Vector3 boxSize = Vector3::One();
    Color color = Color::White();
    std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace Engine
