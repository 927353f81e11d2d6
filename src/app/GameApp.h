#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quelo {

/// The program's flags.
struct AppOptions {
    bool headless = false;
    bool help = false;
    std::int64_t frames = -1;
    std::string scene;
    std::string dataDir;
    std::string settingsFile;
    /// Draw the last frame offscreen and write it here as PNG.
    std::string screenshot;
    /// Replay the scripted input of this file (see ScriptedInput).
    std::string input;
};

/// Reads the flags; a flag it does not know, or one without its value, is an error whose text
/// says which.
struct ParsedOptions {
    std::optional<AppOptions> options;
    std::string error;
};
[[nodiscard]] ParsedOptions ParseOptions(const std::vector<std::string>& args);

/// The --help text.
[[nodiscard]] std::string HelpText();

/// Starts the engine and the game with these options and runs frames until the game quits or
/// the frame limit is reached. Returns the process's exit code; a fatal start-up error is
/// reported on stderr with a non-zero code.
int RunGame(const AppOptions& options);

}  // namespace Quelo
