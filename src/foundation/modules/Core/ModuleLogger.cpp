/*
 * Builds a rich-text console line and sends it to the engine log at the matching level. The
 * templates in the header have already applied the LogLevel threshold when Write is reached, so
 * Write itself filters nothing.
 */
#include "foundation/modules/Core/ModuleLogger.h"

#include "engine/log/Log.h"

namespace Orvane::Modules::Core {

std::string ModuleLogger::Format(int severity, std::string_view moduleName, std::string_view msg) {
    // Indexed by severity: 0 is information, 1 warning, 2 error. Callers must stay within that
    // range.
    static constexpr const char* kTags[] = {"<color=#ffee11><b> ", "<color=#ffa500><b> ",
                                            "<color=#f23452><b> "};
    std::string line = kTags[severity];
    line += '[';
    line += moduleName;
    line += ']';
    line += " </b></color> - <i>\"";
    line += msg;
    line += "\"</i>";
    return line;
}

void ModuleLogger::Write(int severity, const std::string& moduleName, std::string_view msg) {
    const std::string line = Format(severity, moduleName, msg);
    switch (severity) {
        case 0:
            Engine::Log::Info(line);
            break;
        case 1:
            Engine::Log::Warning(line);
            break;
        default:
            Engine::Log::Error(line);
            break;
    }
}

}  // namespace Orvane::Modules::Core
