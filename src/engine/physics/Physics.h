#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace Engine {

class BoxCollider;
class SceneObject;

/// One collider a ray went through.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    /// Where the ray entered it.
    Vector3 point;
    float distance = 0.0f;

    /// The object the collider is on; ask it for the components behind the hit.
    [[nodiscard]] SceneObject& GetSceneObject() const;
};

/// Ray casts against the box colliders that are enabled on active objects.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    /// Every collider the ray enters within `maxDistance` whose object's layer is in the mask
    /// (bit n for layer n), in the order the colliders were enabled, not by distance. Colliders
    /// the ray starts inside are not hit; destroyed objects never are.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = kAllLayers);

    /// The mask with bit n set for each layer n given.
    [[nodiscard]] static std::uint32_t LayerMask(std::initializer_list<int> layers);

private:
    friend class BoxCollider;
    static void Register(BoxCollider& collider);
    static void Unregister(BoxCollider& collider);
};

}  // namespace Engine
