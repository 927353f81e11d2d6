#include "Version.h"

#include "engine/io/Application.h"
#include "engine/io/Settings.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

void PrintHelp() {
    std::cout << "Quelo Hospital " << Quelo::BuildInfo::kVersion << "\n"
              << "Usage: quelo-hospital [flags]\n"
              << "  --headless        run without a window\n"
              << "  --frames N        stop after N frames\n"
              << "  --data-dir DIR    keep player data (saves, preferences) in DIR\n"
              << "  --settings FILE   read the settings from FILE instead of settings.json\n"
              << "  --help            show this text\n";
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            PrintHelp();
            return EXIT_SUCCESS;
        } else if (arg == "--headless") {
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--data-dir" && i + 1 < argc) {
            Engine::Application::SetPersistentDataPath(argv[++i]);
        } else if (arg == "--settings" && i + 1 < argc) {
            Engine::Settings::UseFile(argv[++i]);
        } else {
            std::cerr << "quelo-hospital: unknown flag " << arg << " (see --help)\n";
            return 2;
        }
    }
    try {
        Engine::Settings::Load();
    } catch (const Engine::SettingsException& e) {
        std::cerr << "quelo-hospital: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
    (void)Engine::Application::PersistentDataPath();  // made now, so a bad folder shows at start
    (void)frames;
    return EXIT_SUCCESS;
}
