#pragma once

#include "engine/events/Event.h"
#include "engine/render/Projection.h"
#include "engine/render/WorldDrawList.h"

namespace Engine {

/// Fills a draw list with what the enabled renderers of the world show to a camera: box and other
/// meshes (faces turned away dropped, lit from the camera's side), sprites and billboards, and
/// particles. Renderers whose bounds lie outside the view are skipped.
class WorldCollector {
public:
    static void Collect(const Projection& camera, WorldDrawList& list);

    /// Raised by `Collect` after the renderers it knows and before sorting: drawers of other
    /// libraries add their things here, so they are painted in depth order with the rest.
    [[nodiscard]] static Event<const Projection&, WorldDrawList&>& Contributors();

    /// How bright a face with this world normal is drawn for this camera: 1 facing the light,
    /// never below the ambient share.
    [[nodiscard]] static float Shade(const Projection& camera, Vector3 normal);
};

}  // namespace Engine
