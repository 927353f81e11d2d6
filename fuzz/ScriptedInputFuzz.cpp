// The scripted input's reader: any text is read as a list of steps or refused with an error that
// names a line, never a crash.
#include "app/ScriptedInput.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto script = Quelo::ScriptedInput::Read(text, "fuzz");
        for (const auto& step : script.Steps()) {
            if (step.frame < 1 || step.line < 1) {
                __builtin_trap();
            }
        }
    } catch (const Quelo::ScriptedInput::Error& e) {
        if (std::string_view(e.what()).find(": line ") == std::string_view::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
