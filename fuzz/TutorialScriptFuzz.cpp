// Reads arbitrary bytes as a tutorial script ("Config/Tutorial/<name>", shipped data that may be
// edited), then plays every report kind into each of its steps. A broken script must end in the
// reader's clear error, never a crash.
#include "tutorial/Configuration.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Tutorial::Configuration config = Tutorial::ReadConfiguration(text);
        for (Tutorial::Step& step : config.Steps()) {
            for (const auto& [kind, name] : EnumTraits<Tutorial::Interactions>::Values) {
                for (const auto& r : step.Requirements()) {
                    step.PerformAction(name, r.Trigger(), 1, true);
                }
                step.PerformAction(name, "", 1, false);
                (void)step.ExpectsInteraction(kind);
            }
            (void)step.IsFinished();
        }
    } catch (const Tutorial::TutorialException&) {
    }
    return 0;
}
