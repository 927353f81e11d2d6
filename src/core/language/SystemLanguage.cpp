/*
 * Maps a locale name to one of the known languages by its two-letter prefix, ignoring region,
 * encoding and ASCII case.
 */
#include "core/language/SystemLanguage.h"

#include <array>
#include <utility>

namespace QueloHospitalMobile::Language {

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 9> kCodes{{
        {"de", SystemLanguage::German},
        {"en", SystemLanguage::English},
        {"es", SystemLanguage::Spanish},
        {"pl", SystemLanguage::Polish},
        {"fr", SystemLanguage::French},
        {"nl", SystemLanguage::Dutch},
        {"it", SystemLanguage::Italian},
        {"hu", SystemLanguage::Hungarian},
        {"ro", SystemLanguage::Romanian},
    }};
    // Without a separator the whole name is the code: "hu" stays "hu", and "de_DE.UTF-8" is cut to
    // "de".
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    if (code.size() != 2) {
        return SystemLanguage::Other;
    }
    // Setting bit 0x20 lower-cases ASCII letters, so "DE" matches "de"; the size check above makes
    // both reads valid.
    const char lower[2] = {static_cast<char>(code[0] | 0x20), static_cast<char>(code[1] | 0x20)};
    for (const auto& [name, language] : kCodes) {
        if (name == std::string_view(lower, 2)) {
            return language;
        }
    }
    return SystemLanguage::Other;
}

}  // namespace QueloHospitalMobile::Language
