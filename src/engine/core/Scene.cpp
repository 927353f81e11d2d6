/*
 * Gives bounds-checked and bulk access to a scene's root objects, which stay owned by the scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() = default;

SceneObject& Scene::GetRoot(std::size_t index) const {
    if (index >= roots.size()) {
        throw std::out_of_range("root index " + std::to_string(index) + " of scene '" + name +
                                "', which has " + std::to_string(roots.size()) + " roots");
    }
    return roots[index];
}

// Appends without clearing, so a reused vector keeps its earlier entries; the pointers do not own
// their objects.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
    for (const auto& root : roots) {
        out.push_back(root.get());
    }
}

}  // namespace Engine
