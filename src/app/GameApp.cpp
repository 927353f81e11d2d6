#include "app/GameApp.h"

#include "Version.h"

#include "app/GameHarness.h"
#include "app/ScriptedInput.h"
#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/Log.h"
#include "engine/presentation/SdlPresentation.h"
#include "ui/ErrorLayer.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

namespace Quelo {

namespace {

/// The scene the game starts in.
constexpr const char* kFirstScene = "UpdateCheck";

// Set by SIGTERM, SIGINT and SIGHUP; the frame loop reads it at the start of each frame and ends
// the run as closing the window does, so the quit save runs. The handler does nothing else.
std::atomic<bool> stopSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnStopSignal(int /*signal*/) {
    stopSignal.store(true, std::memory_order_relaxed);
}

// Installed after the window's library started, which would otherwise keep SIGINT and SIGTERM
// for itself and leave SIGHUP to end the program on the spot.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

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
           "  --frames N          stop after N frames (exit code 0; with --headless,\n"
           "                      1 when an error was logged)\n"
           "  --scene NAME        start in the scene NAME instead of the first one\n"
           "  --screenshot FILE   draw the last frame offscreen and write it as PNG\n"
           "                      (no window; also with --headless)\n"
           "  --input FILE        replay the taps, drags, keys and wheel of FILE by frame:\n"
           "                      a JSON list of {\"frame\": N, \"tap\": [fx, fy]},\n"
           "                      {\"frame\": N, \"tap\": \"btn_Play\"},\n"
           "                      {\"frame\": N, \"drag\": [[fx, fy], [fx, fy]], \"frames\": K},\n"
           "                      {\"frame\": N, \"key\": \"Shift+Space\"},\n"
           "                      {\"frame\": N, \"wheel\": K} (notches, up > 0; fractions\n"
           "                      from the top left)\n"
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
        } else if (arg == "--input") {
            if (!value(options.input) || options.input.empty()) {
                return {std::nullopt, "--input needs a file"};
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
    if (!options.screenshot.empty() && options.frames < 0) {
        options.frames = 1;
    }
    return {options, ""};
}

int RunGame(const AppOptions& options) {
    // Until the game shows its failures on screen, a headless run of a set number of frames
    // ends with a non-zero exit code when any error was logged (a game that could not start or
    // save), so scripts and CI see it.
    std::atomic<int> errors{0};
    const Engine::LogSubscription countErrors =
        Engine::Log::Subscribe([&errors](std::string_view, std::string_view, Engine::LogType kind) {
            if (kind == Engine::LogType::Error || kind == Engine::LogType::Exception ||
                kind == Engine::LogType::Assert) {
                errors.fetch_add(1, std::memory_order_relaxed);
            }
        });
    // The window outlives the game it shows.
    std::unique_ptr<Engine::SdlPresentation> presentation;
    std::optional<GameHarness> game;
    try {
        game.emplace(GameHarness::Folders{options.dataDir, options.settingsFile, {}});
    } catch (const std::exception& e) {
        std::cerr << "quelo-hospital: " << e.what() << "\n";
        return 1;
    }

    std::optional<ScriptedInput> script;
    if (!options.input.empty()) {
        try {
            script = ScriptedInput::ReadFile(options.input);
        } catch (const ScriptedInput::Error& e) {
            std::cerr << "quelo-hospital: " << e.what() << "\n";
            return 2;
        }
    }

    int status = 0;
    bool startFailed = false;
    try {
        using Mode = Engine::SdlPresentation::Mode;
        // A screenshot is drawn offscreen, with or without --headless: no window either way.
        const Mode mode = !options.screenshot.empty() ? Mode::Offscreen
                          : options.headless          ? Mode::Headless
                                                      : Mode::Window;
        presentation = std::make_unique<Engine::SdlPresentation>(mode);
        Engine::FrameLoop::Options loopOptions;
        loopOptions.maxFrames = options.frames;
        game->Start(*presentation, loopOptions);
        CatchStopSignals();
        const Engine::Connection stopOnSignal = game->Loop().FrameStarted().Add([&game] {
            if (stopSignal.load(std::memory_order_relaxed)) {
                game->Loop().RequestQuit();
            }
        });

        // The script's steps go to the hand at the start of their frame, before the frame's
        // input is read; a tap on an object that is not there ends the run with its error.
        std::optional<Engine::InputSimulator> hand;
        long long scriptFrame = 0;
        Engine::Connection playScript;
        if (script) {
            hand.emplace(Engine::Input::State());
            playScript = game->Loop().FrameStarted().Add([&] {
                try {
                    script->Play(++scriptFrame, *hand, game->Scenes().ActiveScene());
                } catch (const ScriptedInput::Error& e) {
                    Engine::Log::Error(std::string("quelo-hospital: ") + e.what());
                    game->Loop().RequestQuit();
                }
            });
        }

        const std::string first = options.scene.empty() ? kFirstScene : options.scene;
        try {
            game->LoadScene(first);
        } catch (const std::exception& e) {
            // The player sees the error notice instead of an empty window; the run still ends
            // with a non-zero code.
            Engine::Log::Error("quelo-hospital: cannot start in the scene \"" + first +
                               "\": " + e.what());
            startFailed = true;
            QueloHospitalMobile::UI::ErrorLayer::ShowNoticeWithoutTheGame(
                QueloHospitalMobile::UI::ErrorLayer::kStartFailedCode);
        }
        game->Run();
        if (!options.screenshot.empty()) {
            presentation->SaveScreenshot(options.screenshot);
        }
        game->Quit();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        status = 1;
    }
    game.reset();
    presentation.reset();
    Engine::Audio::Shutdown();
    if (startFailed) {
        status = 1;
    }
    if (status == 0 && options.headless && options.frames >= 0 && errors.load() > 0) {
        std::cerr << "quelo-hospital: the run logged " << errors.load()
                  << " error(s); see the lines marked [Error] or [Exception] above\n";
        status = 1;
    }
    return status;
}

}  // namespace Quelo
