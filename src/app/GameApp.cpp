#include "app/GameApp.h"

#include "Version.h"

#include "app/CameraDemo.h"
#include "core/controller/CoreComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/web/WebRequest.h"
#include "platform/IGamesService.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>

namespace Quelo {

namespace {

/// The scene the game starts in.
constexpr const char* kFirstScene = "UpdateCheck";

bool ParseCount(const std::string& text, std::int64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

std::string HelpText() {
    return std::string("Quelo Hospital ") + BuildInfo::kVersion +
           "\n"
           "Usage: quelo-hospital [flags]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames (exit code 0)\n"
           "  --scene NAME        start in the scene NAME instead of the first one\n"
           "  --screenshot FILE   draw the last frame offscreen and write it as PNG\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "                      (default $XDG_DATA_HOME/quelo-hospital)\n"
           "  --settings FILE     read settings from FILE\n"
           "                      (default $XDG_CONFIG_HOME/quelo-hospital/settings.json)\n"
           "  --help              show this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text) || !ParseCount(text, options.frames)) {
                return {std::nullopt, "--frames needs a whole number of frames"};
            }
        } else if (arg == "--scene") {
            if (!value(options.scene) || options.scene.empty()) {
                return {std::nullopt, "--scene needs a scene name"};
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty()) {
                return {std::nullopt, "--screenshot needs a file"};
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty()) {
                return {std::nullopt, "--data-dir needs a folder"};
            }
        } else if (arg == "--settings") {
            if (!value(options.settingsFile) || options.settingsFile.empty()) {
                return {std::nullopt, "--settings needs a file"};
            }
        } else {
            return {std::nullopt, "unknown flag " + arg + " (see --help)"};
        }
    }
    if (!options.screenshot.empty() && options.headless) {
        return {std::nullopt,
                "--screenshot draws a picture; it cannot be combined with --headless"};
    }
    if (!options.screenshot.empty() && options.frames < 0) {
        options.frames = 1;
    }
    return {options, ""};
}

void RegisterComponents() {
    Engine::RegisterPhysicsComponents();
    Engine::RegisterRenderComponents();
    Engine::RegisterAudioComponents();
    Engine::RegisterUiComponents();
    Engine::InstallUiDrawing();
    Engine::RegisterAnimComponents();
    Engine::InstallSkeletonDrawing();
    QueloHospitalMobile::RegisterCoreComponents();
    CameraDemo::Register();
}

int RunGame(const AppOptions& options) {
    try {
        if (!options.settingsFile.empty()) {
            Engine::Settings::UseFile(options.settingsFile);
        }
        Engine::Settings::Load();
        if (!options.dataDir.empty()) {
            Engine::Application::SetPersistentDataPath(options.dataDir);
        }
        Engine::Files::CreateFolder(Engine::Application::PersistentDataPath());
    } catch (const std::exception& e) {
        std::cerr << "quelo-hospital: " << e.what() << "\n";
        return 1;
    }

    RegisterComponents();

    int status = 0;
    try {
        Engine::SceneManager scenes(
            [](std::string_view path) { return Engine::Resources::LoadJson(path); });
        using Mode = Engine::SdlPresentation::Mode;
        const Mode mode = options.headless              ? Mode::Headless
                          : !options.screenshot.empty() ? Mode::Offscreen
                                                        : Mode::Window;
        Engine::SdlPresentation presentation(mode);
        Engine::FrameLoop::Options loopOptions;
        loopOptions.maxFrames = options.frames;
        Engine::FrameLoop loop(scenes, presentation, loopOptions);
        const auto frameStart = loop.FrameStarted().Add([&loop] {
            // Web requests and the games service advance once per frame, before the frame's
            // updates look at them: what a frame asks for is answered on a later one.
            Engine::WebRequest::PollAll();
            Platform::IGamesService::Current().Poll();
            if (Engine::Application::QuitRequested()) {
                loop.RequestQuit();
            }
        });

        const std::string first = options.scene.empty() ? kFirstScene : options.scene;
        try {
            scenes.LoadScene(first);
        } catch (const std::exception& e) {
            std::cerr << "quelo-hospital: cannot start in the scene \"" << first
                      << "\": " << e.what() << "\n";
            Engine::Audio::Shutdown();
            return 1;
        }
        loop.Run();
        if (!options.screenshot.empty()) {
            presentation.SaveScreenshot(options.screenshot);
        }
        // The game's quit notification: whatever ended the run, the game saves now.
        Engine::Application::Quitting().Raise();
        // The save at quit goes to the cloud in two steps (open, then commit); let the games
        // service answer both before the program ends.
        for (int step = 0; step < 2; ++step) {
            Platform::IGamesService::Current().Poll();
        }
        Engine::Prefs::Save();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        status = 1;
    }
    Engine::Audio::Shutdown();
    return status;
}

}  // namespace Quelo
