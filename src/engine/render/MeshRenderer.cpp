/*
 * Gives each renderer something to draw: null meshes become the shared unit box and null materials
 * become fresh ones. The material list is never left empty, which DrawColor and GetMaterial rely
 * on when they take its front. Enabling and disabling keep the renderer in the list that drawing
 * walks.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

namespace Engine {

namespace {

const std::shared_ptr<Mesh>& UnitBox() {
    // Built on the first call and shared by every renderer using it, so editing its vertices
    // through one renderer changes the others.
    static const std::shared_ptr<Mesh> box = Mesh::Box(Vector3::One());
    return box;
}

}  // namespace

MeshRenderer::MeshRenderer() : mesh(UnitBox()), materials{std::make_shared<Material>()} {}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = value ? std::move(value) : UnitBox();
}

void MeshRenderer::SetBoxSize(Vector3 size) {
    boxSize = size;
    mesh = size == Vector3::One() ? UnitBox() : Mesh::Box(size);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) {
    // Swaps only the first entry; further materials stay.
    materials.front() = value ? std::move(value) : std::make_shared<Material>();
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
    std::erase(values, nullptr);
    if (values.empty()) {
        values.push_back(std::make_shared<Material>());
    }
    materials = std::move(values);
}

Color MeshRenderer::DrawColor() const {
    return color * materials.front()->Tint();
}

Bounds MeshRenderer::Bounds() const {
    return mesh->Bounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(*this);
}

}  // namespace Engine
