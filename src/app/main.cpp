#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Version.h"

namespace {

void PrintHelp() {
    std::cout << "Quelo Hospital " << Quelo::BuildInfo::kVersion << "\n"
              << "Usage: quelo-hospital [flags]\n"
              << "  --headless        run without a window\n"
              << "  --frames N        stop after N frames\n"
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
        } else {
            std::cerr << "quelo-hospital: unknown flag " << arg << " (see --help)\n";
            return 2;
        }
    }
    (void)frames;
    return EXIT_SUCCESS;
}
