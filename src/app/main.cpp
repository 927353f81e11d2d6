#include "Version.h"

#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/RenderComponents.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

void PrintHelp() {
    std::cout << "Quelo Hospital " << Quelo::BuildInfo::kVersion << "\n"
              << "Usage: quelo-hospital [flags]\n"
              << "  --headless        run without a window\n"
              << "  --frames N        stop after N frames\n"
              << "  --scene NAME      start with resources/Scenes/NAME.json\n"
              << "  --screenshot FILE draw the last frame offscreen and write it as PNG\n"
              << "  --data-dir DIR    keep player data (saves, preferences) in DIR\n"
              << "  --settings FILE   read the settings from FILE instead of settings.json\n"
              << "  --help            show this text\n";
}

int Refuse(const std::string& message) {
    std::cerr << "quelo-hospital: " << message << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    bool headless = false;
    std::string scene;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            PrintHelp();
            return EXIT_SUCCESS;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--data-dir" && i + 1 < argc) {
            Engine::Application::SetPersistentDataPath(argv[++i]);
        } else if (arg == "--settings" && i + 1 < argc) {
            Engine::Settings::UseFile(argv[++i]);
        } else {
            return Refuse("unknown flag " + std::string(arg) + " (see --help)");
        }
    }
    if (!screenshot.empty() && headless) {
        return Refuse("--screenshot draws a picture; it cannot be combined with --headless");
    }
    if (!screenshot.empty() && frames < 0) {
        frames = 1;
    }
    try {
        Engine::Settings::Load();
    } catch (const Engine::SettingsException& e) {
        std::cerr << "quelo-hospital: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
    (void)Engine::Application::PersistentDataPath();  // made now, so a bad folder shows at start

    Engine::RegisterPhysicsComponents();
    Engine::RegisterRenderComponents();
    Engine::RegisterAudioComponents();

    int status = EXIT_SUCCESS;
    try {
        Engine::SceneManager scenes(
            [](std::string_view path) { return Engine::Resources::LoadJson(path); });
        using Mode = Engine::SdlPresentation::Mode;
        const Mode mode = headless              ? Mode::Headless
                          : !screenshot.empty() ? Mode::Offscreen
                                                : Mode::Window;
        Engine::SdlPresentation presentation(mode);
        Engine::FrameLoop::Options options;
        options.maxFrames = frames;
        Engine::FrameLoop loop(scenes, presentation, options);
        if (!scene.empty()) {
            scenes.LoadScene(scene);
        }
        loop.Run();
        if (!screenshot.empty()) {
            presentation.SaveScreenshot(screenshot);
        }
        Engine::Application::Quitting().Raise();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        status = EXIT_FAILURE;
    }
    Engine::Audio::Shutdown();
    return status;
}
