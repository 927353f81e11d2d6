#pragma once

#include "foundation/modules/Core/TypeNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Orvane::Modules::Core {

/// Module messages with a coloured tag for the console. A line is written only when `LogLevel`
/// is above 2 (information), 1 (warning) or 0 (error).
class ModuleLogger {
public:
    ModuleLogger() = delete;

    static inline std::int32_t LogLevel = 3;

    template <class M>
    static void Log(const M& module, std::string_view msg) {
        if (LogLevel > 2) {
            Write(0, SimpleTypeName(typeid(module)), msg);
        }
    }
    template <class M>
    static void LogWarning(const M& module, std::string_view msg) {
        if (LogLevel > 1) {
            Write(1, SimpleTypeName(typeid(module)), msg);
        }
    }
    template <class M>
    static void LogError(const M& module, std::string_view msg) {
        if (LogLevel > 0) {
            Write(2, SimpleTypeName(typeid(module)), msg);
        }
    }

    /// The line as written: tag, "[Name]", " </b></color> - <i>", the quoted message, "</i>".
    [[nodiscard]] static std::string Format(int severity, std::string_view moduleName,
                                            std::string_view msg);

private:
    static void Write(int severity, const std::string& moduleName, std::string_view msg);
};

}  // namespace Orvane::Modules::Core
