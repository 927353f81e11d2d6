#pragma once

#include "engine/app/IPresentation.h"
#include "engine/events/Connection.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class Renderer;
class SdlWindow;

/// The frame loop's window. Each frame it starts the input frame, hands the window's events to
/// input, turns focus, minimise and close into the application's notifications, advances the
/// sound by the frame time, and draws. Offscreen it has no window: frames are stepped like
/// headless ones and the picture is drawn only for a screenshot. Headless it draws nothing at
/// all but still starts each input frame (so simulated input reaches the game) and keeps sound
/// time. Drawing a picture also makes the interface measure text with the font it is drawn with.
class SdlPresentation final : public IPresentation {
public:
    enum class Mode { Window, Offscreen, Headless };

    /// Throws RenderException when the window (or the offscreen picture) cannot be made.
    explicit SdlPresentation(Mode mode);
    /// Offscreen, a picture of that size.
    SdlPresentation(Mode mode, int offscreenWidth, int offscreenHeight);
    ~SdlPresentation() override;
    SdlPresentation(const SdlPresentation&) = delete;
    SdlPresentation& operator=(const SdlPresentation&) = delete;

    bool PollEvents() override;
    void Render() override;
    void SetVSync(bool on) override;
    [[nodiscard]] bool IsHeadless() const override { return mode != Mode::Window; }

    [[nodiscard]] Mode GetMode() const { return mode; }
    /// Draws the current frame and writes it as a PNG; throws RenderException headless or when
    /// the file cannot be written.
    void SaveScreenshot(const std::filesystem::path& file);

private:
    Mode mode;
    std::unique_ptr<SdlWindow> window;
    std::vector<Connection> connections;
};

}  // namespace Engine
