#pragma once

#include "engine/core/SceneObject.h"

namespace Orvane::Extensions {

class TransformExtension {
public:
    TransformExtension() = delete;

    /// Whether `child` is one of the node's direct children.
    [[nodiscard]] static bool ContainsChild(const Engine::SceneObject& node,
                                            const Engine::SceneObject& child) {
        return child.Parent() == &node;
    }
};

}  // namespace Orvane::Extensions
