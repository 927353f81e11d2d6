// The sound file header reader: any bytes give a format and length or a clear refusal.
#include "engine/audio/AudioClipInfo.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto info = Engine::AudioClipInfo::Read(std::span<const std::uint8_t>(data, size));
        if (info.frequency <= 0 || info.channels <= 0 || info.lengthSeconds < 0) {
            __builtin_trap();
        }
    } catch (const Engine::AudioException&) {
    }
    return 0;
}
