/*
 * Answers two searches, by width and by object name, each by collecting the mesh renderers under a
 * root afresh, so nothing is cached between calls.
 */
#include "hospital/scene/SceneMeshes.h"

#include "core/player/GameUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

namespace QueloHospitalMobile::Hospital {

const Engine::Mesh* SceneMeshes::Widest(const Engine::SceneObject& root) {
    std::vector<Engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    meshes.reserve(renderers.size());
    for (const auto* renderer : renderers) {
        meshes.push_back(renderer->GetMesh());
    }
    // The returned pointer owns nothing. The local list is gone after the return, so the mesh must
    // be kept alive by its other holders, such as its renderer.
    return GameUtility::FindWidest(meshes).get();
}

Engine::MeshRenderer* SceneMeshes::Named(const Engine::SceneObject& root, std::string_view name) {
    std::vector<Engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (auto* renderer : renderers) {
        if (renderer->GetSceneObject().Name() == name) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace QueloHospitalMobile::Hospital
