/*
 * Hands the shared overlay material to the graphics below the component's object, walking the tree
 * with a queue that starts from the children.
 */
#include "core/resources/UIOverlay.h"

#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

#include <deque>

namespace QueloHospitalMobile {

void UIOverlay::SetMaterialsForGraphics() {
    const auto overlay = SpriteResources::Instance().GetOverlayShader();
    std::deque<Engine::SceneObject*> queue;
    Engine::SceneObject& own = GetSceneObject();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        queue.push_back(&own.GetChild(i));
    }
    while (!queue.empty()) {
        Engine::SceneObject* object = queue.front();
        queue.pop_front();
        // A dead object is dropped together with everything below it, because children are queued
        // only after this check.
        if (!object->IsAlive()) {
            continue;
        }
        if (auto* graphic = object->GetComponent<Engine::Graphic>()) {
            graphic->SetMaterial(overlay);
        }
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            queue.push_back(&object->GetChild(i));
        }
    }
}

}  // namespace QueloHospitalMobile
