#pragma once

#include <string_view>

namespace Engine {

/// The device's language, as the game's language helpers key their tables.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

/// The enum value's name ("German", "ChineseSimplified", ...).
[[nodiscard]] const char* SystemLanguageName(SystemLanguage language);

/// The language of a POSIX locale name such as "de_DE.UTF-8", "pt_BR", "zh_TW" or "C";
/// Unknown for "C", "POSIX", empty and unrecognised names.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace Engine
