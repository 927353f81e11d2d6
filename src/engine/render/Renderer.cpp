/*
 * Holds the two overlay events as function-local statics, built on first use and so independent of
 * static initialisation order, and makes headless screenshots fail loudly.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

namespace Engine {

Event<Draw2D&>& Renderer::WorldOverlay() {
    static Event<Draw2D&> event;
    return event;
}

Event<Draw2D&>& Renderer::ScreenOverlay() {
    static Event<Draw2D&> event;
    return event;
}

void HeadlessRenderer::SaveScreenshot(const std::filesystem::path& file) {
    throw RenderException("No picture to write to '" + file.string() +
                          "': running headless draws nothing");
}

}  // namespace Engine
