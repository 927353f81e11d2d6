#pragma once

#include "engine/core/SceneObject.h"

namespace Orvane::Extensions {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    /// Sets the rendering layer of the object and, depth first in child order, of everything
    /// below it. A missing object does nothing.
    static void SetLayerRecursively(Engine::SceneObject* object, int layer) {
        if (object == nullptr) {
            return;
        }
        object->SetLayer(layer);
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            SetLayerRecursively(&object->GetChild(i), layer);
        }
    }
};

}  // namespace Orvane::Extensions
