/*
 * Connects the engine's input, audio and application events to an SDL window, or runs without one
 * in headless mode. The constructor decides this once, and the other methods test window to choose
 * their path. A frame loop calls PollEvents, which reports whether to go on, and Render.
 */
#include "engine/presentation/SdlPresentation.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/presentation/SdlWindow.h"
#include "engine/presentation/TrueTypeFontMetrics.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace Engine {

SdlPresentation::SdlPresentation(Mode presentationMode) : SdlPresentation(presentationMode, 0, 0) {}

SdlPresentation::SdlPresentation(Mode presentationMode, int offscreenWidth, int offscreenHeight)
    : mode(presentationMode) {
    // Leaves window empty and the font metrics untouched.
    if (mode == Mode::Headless) {
        return;
    }
    SdlWindow::Options options;
    options.offscreen = mode == Mode::Offscreen;
    options.width = offscreenWidth;
    options.height = offscreenHeight;
    window = SdlWindow::Open(options, Input::State());
    // Text is drawn with this font now, so the interface lays it out with the same letters.
    FontMetrics::Set(std::make_shared<TrueTypeFontMetrics>(Font::Default()));
    // The connections are kept as members along with the window whose events they forward to
    // Application.
    connections.push_back(
        window->FocusChanged.Add([](bool focused) { Application::FocusChanged().Raise(focused); }));
    connections.push_back(
        window->PauseChanged.Add([](bool paused) { Application::PauseChanged().Raise(paused); }));
    connections.push_back(window->QuitRequested.Add([] { Application::Quit(); }));
}

SdlPresentation::~SdlPresentation() = default;

bool SdlPresentation::PollEvents() {
    if (window) {
        window->PollEvents();
    } else {
        // With no window to poll, the input state still has to be moved on to the next frame here.
        Input::State().NewFrame();
    }
    // Uses unscaled time, so audio does not follow changes to the game's time scale.
    Audio::Update(Time::UnscaledDeltaTime());
    return !Application::QuitRequested();
}

void SdlPresentation::Render() {
    if (window) {
        window->GetRenderer().RenderFrame();
    }
}

void SdlPresentation::SetVSync(bool on) {
    if (window) {
        window->GetRenderer().SetVSync(on);
    }
}

void SdlPresentation::SaveScreenshot(const std::filesystem::path& file) {
    if (!window) {
        // Throws instead of returning quietly, so a caller does not go on to look for a picture
        // that was never written.
        throw RenderException("No picture to write to '" + file.string() +
                              "': running headless draws nothing");
    }
    window->GetRenderer().SaveScreenshot(file);
}

}  // namespace Engine
