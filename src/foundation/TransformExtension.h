#pragma once

#include "engine/core/SceneObject.h"

#include <string_view>

/// Small utilities on scene nodes.
class TransformExtension {
public:
    TransformExtension() = delete;

    /// Destroys every child of `node` and returns it. Destruction is deferred, so within the same
    /// frame the children are still counted and found.
    static Engine::SceneObject& Clear(Engine::SceneObject& node);

    /// The ancestor `level` steps up (0 is the node itself), or none when the chain ends first.
    [[nodiscard]] static Engine::SceneObject* GetParent(Engine::SceneObject& node, int level);

    /// Whether the node or one of its ancestors bears `name`; without `caseSensetive` both sides
    /// are lower-cased first.
    [[nodiscard]] static bool HasParent(const Engine::SceneObject& node, std::string_view name,
                                        bool caseSensetive);
};
