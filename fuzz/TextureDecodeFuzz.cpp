// Pictures from the resources folder: any bytes give a texture whose pixels match its size, or
// a clear refusal.
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto texture =
            Engine::Texture::Decode("fuzz", std::vector<std::uint8_t>(data, data + size));
        if (texture->Pixels().size() != static_cast<std::size_t>(texture->Width()) *
                                            static_cast<std::size_t>(texture->Height()) * 4) {
            __builtin_trap();
        }
    } catch (const Engine::RenderException&) {
    }
    return 0;
}
