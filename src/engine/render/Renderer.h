#pragma once

#include "engine/events/Event.h"
#include "engine/render/Draw2D.h"

#include <filesystem>

namespace Engine {

/// Draws a frame: the world as the main camera sees it, then what the interface draws in the two
/// overlay passes, world-space canvases first and screen canvases last.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void RenderFrame() = 0;
    /// Writes the last frame drawn as a PNG; throws RenderException when it cannot.
    virtual void SaveScreenshot(const std::filesystem::path& file) = 0;

    /// Raised while a frame is drawn, after the world: canvases placed in the world.
    [[nodiscard]] static Event<Draw2D&>& WorldOverlay();
    /// Raised last in every frame: the screen's canvases.
    [[nodiscard]] static Event<Draw2D&>& ScreenOverlay();
};

/// Draws nothing: runs without a window, as tests and servers do. Layout and hit testing do not
/// depend on it.
class HeadlessRenderer final : public Renderer {
public:
    void RenderFrame() override {}
    void SaveScreenshot(const std::filesystem::path& file) override;
};

}  // namespace Engine
