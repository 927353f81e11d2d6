#pragma once

namespace Engine {
class BoxCollider;
class SceneObject;
}  // namespace Engine

namespace Orvane::Extensions {

class TerrainExtensions {
public:
    TerrainExtensions() = delete;

    /// Our ground is a box collider: puts the node 0.025 above the ground's top surface straight
    /// below (or above) it, found by a ray cast down through the collider; x and z stay. A node
    /// that is not over the ground stays where it is.
    static void SnapToTerrain(const Engine::BoxCollider& terrain, Engine::SceneObject& node);

    /// How far above the surface a snapped node stands.
    static constexpr float kClearance = 0.025f;
};

}  // namespace Orvane::Extensions
