#pragma once

#include <string_view>

namespace Engine {
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace Engine

namespace QueloHospitalMobile::Hospital {

/// The tower's searches over the mesh holders below an object, inactive ones included.
struct SceneMeshes {
    /// The widest mesh on the object or below it, or none.
    [[nodiscard]] static const Engine::Mesh* Widest(const Engine::SceneObject& root);
    /// The first mesh holder on the object or below it whose object has that name, or none.
    [[nodiscard]] static Engine::MeshRenderer* Named(const Engine::SceneObject& root,
                                                     std::string_view name);
};

}  // namespace QueloHospitalMobile::Hospital
