/*
 * Turns the command line, minus the program name, into options and runs the game with them;
 * options that do not parse end with exit code 2.
 */
#include "app/GameApp.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Quelo::ParsedOptions parsed = Quelo::ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "quelo-hospital: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << Quelo::HelpText();
        return 0;
    }
    return Quelo::RunGame(*parsed.options);
}
