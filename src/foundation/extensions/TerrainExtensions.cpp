#include "foundation/extensions/TerrainExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"

namespace Orvane::Extensions {

void TerrainExtensions::SnapToTerrain(const Engine::BoxCollider& terrain,
                                      Engine::SceneObject& node) {
    Engine::Transform& transform = node.GetTransform();
    const Engine::Vector3 position = transform.Position();
    // Start above the whole box, so a node buried in the ground comes up to its surface too.
    const float top = terrain.Bounds().Max().y + 1.0f;
    const Engine::Ray down({position.x, top, position.z}, {0.0f, -1.0f, 0.0f});
    const auto distance = terrain.Raycast(down);
    if (!distance) {
        return;
    }
    transform.SetPosition({position.x, top - *distance + kClearance, position.z});
}

}  // namespace Orvane::Extensions
