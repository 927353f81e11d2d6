// Reads arbitrary bytes as a material file ("Materials/<name>", shipped data that may be
// edited). A broken file must end in the reader's clear error, never a crash.
#include "engine/json/Json.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto material =
            Engine::Material::FromJson(Engine::Json::Parse(text, "Materials/Fuzz"));
        (void)material->Tint();
        (void)material->Style();
    } catch (const std::exception&) {
    }
    return 0;
}
