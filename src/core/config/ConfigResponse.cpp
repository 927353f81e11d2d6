/*
 * Turns percent escapes in configuration texts back into bytes and ties the record's members to
 * their JSON keys.
 */
#include "core/config/ConfigResponse.h"

#include "engine/math/HexDigit.h"

namespace QueloHospitalMobile::Core {

// One pass without rescanning: "%7B" gives 7 * 16 + 11 = 123, a '{', while "%257B" becomes "%7B"
// and is not decoded again. A '%' with fewer than two characters after it is copied unchanged.
std::string ConfigResponse::UnescapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = Engine::HexDigitValue(text[i + 1]);
            const int low = Engine::HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void ConfigResponse::Describe(Engine::JsonFields<ConfigResponse>& f) {
    f.Field("configVersion", &ConfigResponse::configVersion)
        .Field("checksums", &ConfigResponse::checksums)
        .Field("prototypes", &ConfigResponse::prototypes)
        .Field("constants", &ConfigResponse::constants)
        .Field("quests", &ConfigResponse::quests);
}

}  // namespace QueloHospitalMobile::Core
