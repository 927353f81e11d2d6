#pragma once

#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>

namespace Engine {

/// Draws with SDL's renderer: the world's triangles back to front through SDL_RenderGeometry,
/// then the overlays, text through SDL_ttf. Either into a window or, with the software renderer,
/// into a picture in memory, which needs no display at all.
class SdlRenderer final : public Renderer {
public:
    /// Draws into an SDL window (an SDL_Window*); falls back to the software renderer when the
    /// graphics card offers none. Throws RenderException when neither works.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> ForWindow(void* sdlWindow);
    /// Draws into a width x height picture with the software renderer.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void RenderFrame() override;
    void SaveScreenshot(const std::filesystem::path& file) override;

    /// Waits for the display's refresh before showing each frame, or not (the game runs without).
    void SetVSync(bool on);

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
