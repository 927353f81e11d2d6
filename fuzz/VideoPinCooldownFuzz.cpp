// The saved end of the video pin's cooldown: any text reads as a moment or as none, never a
// crash; a moment read writes back as ISO text that reads as the same moment, to the second.
#include "engine/time/Clock.h"
#include "world_view/cooldown/VideoPinCooldown.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace Cooldown = QueloHospitalMobile::Hospital::UI::VideoPinCooldown;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto moment = Cooldown::Parse(text);
    if (!moment) {
        return 0;
    }
    const std::string written = Engine::UtcText(*moment);
    const auto again = Cooldown::Parse(written);
    if (!again || *again != std::chrono::floor<std::chrono::seconds>(*moment)) {
        std::abort();
    }
    return 0;
}
