/*
 * Connects the animation components to the rest of the engine: one function ties their JSON fields
 * to members, the other hooks skeleton drawing into the world collector and the overlay pass.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonValues.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldCollector.h"

#include <stdexcept>
#include <string>

namespace Engine {

void RegisterAnimComponents() {
    using Json = ComponentRegistry::Json;
    auto& r = ComponentRegistry::Instance();
    r.Register<Animator>("Animator").Field("controller", &Animator::controllerPath);
    r.Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeletonData", &SkeletonAnimation::skeletonDataPath)
        .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
        .Setter("billboardSize",
                [](SkeletonAnimation& s, const Json& v) { s.billboardSize = JsonValues::Vec2(v); })
        .Setter("color",
                [](SkeletonAnimation& s, const Json& v) { s.SetColor(JsonValues::Colour(v)); });
}

void InstallSkeletonDrawing() {
    // The static connections are made on the first call only, so calling again adds no second
    // drawing, and they last until the program ends.
    static Connection world = WorldCollector::Contributors().Add(&SkeletonAnimation::CollectWorld);
    static Connection labels = Renderer::WorldOverlay().Add([](Draw2D& target) {
        // Labels need a camera to be placed, so without a main camera they are left out for that
        // pass.
        if (const Camera* camera = Camera::Main()) {
            SkeletonAnimation::DrawWorldLabels(target, *camera);
        }
    });
}

}  // namespace Engine
