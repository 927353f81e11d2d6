#pragma once

#include <string_view>

namespace QueloHospitalMobile::Language {

/// The device languages the translation sheet knows, and every other one.
enum class SystemLanguage {
    German,
    English,
    Spanish,
    Polish,
    French,
    Dutch,
    Italian,
    Hungarian,
    Romanian,
    Other,
};

/// The language of a locale name such as "de_DE.UTF-8", "hu" or "pt_BR"; Other when it is none
/// of the nine.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace QueloHospitalMobile::Language
