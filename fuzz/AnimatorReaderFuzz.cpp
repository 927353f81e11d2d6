// Reads arbitrary bytes as an animator file ("Animations/<name>", shipped data that may be
// edited). A broken file must end in the reader's clear error, never a crash.
#include "engine/anim/AnimatorController.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto controller = Engine::AnimatorController::Parse(text, "Animations/Fuzz");
        for (const auto& s : controller->states) {
            for (const auto& c : s.clip.curves) {
                (void)c.curve.Evaluate(s.clip.length * 0.5f);
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
