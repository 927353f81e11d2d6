/*
 * Turns a locale name into a SystemLanguage value, and such a value into its name. The locale is
 * cut at its first separator and lowered; Chinese is then decided by what follows the separator,
 * while other codes are looked up in a constant table. No state is kept between calls, and a name
 * that fits nothing ends as Unknown instead of an error.
 */
#include "engine/io/SystemLanguage.h"

#include <array>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Indexed by the enum's numeric value, so the order here must match SystemLanguage exactly: German
// is value 15 and must stay at index 15. A language added to the enum needs its name at the same
// position and a larger array size. With too few names the remaining entries would be null
// pointers.
constexpr std::array<const char*, 43> kNames = {"Afrikaans",
                                                "Arabic",
                                                "Basque",
                                                "Belarusian",
                                                "Bulgarian",
                                                "Catalan",
                                                "Chinese",
                                                "Czech",
                                                "Danish",
                                                "Dutch",
                                                "English",
                                                "Estonian",
                                                "Faroese",
                                                "Finnish",
                                                "French",
                                                "German",
                                                "Greek",
                                                "Hebrew",
                                                "Hungarian",
                                                "Icelandic",
                                                "Indonesian",
                                                "Italian",
                                                "Japanese",
                                                "Korean",
                                                "Latvian",
                                                "Lithuanian",
                                                "Norwegian",
                                                "Polish",
                                                "Portuguese",
                                                "Romanian",
                                                "Russian",
                                                "SerboCroatian",
                                                "Slovak",
                                                "Slovenian",
                                                "Spanish",
                                                "Swedish",
                                                "Thai",
                                                "Turkish",
                                                "Ukrainian",
                                                "Vietnamese",
                                                "ChineseSimplified",
                                                "ChineseTraditional",
                                                "Unknown"};

// ISO 639 codes (and the old ones some systems still use) to languages.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Lowers ASCII letters only and leaves other bytes alone, so the result does not depend on the C
// locale the process runs under. "DE" becomes "de", which is the form the code table uses.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    // A negative enum value turns into a very large index here, so the single upper bound below
    // covers values outside the enum on both sides.
    const auto i = static_cast<std::size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// "de_DE.UTF-8" splits into "de" and "de.utf-8", and the first part finds German. The second part
// matters only for Chinese; for other languages the region is ignored, so "pt_BR" and "pt_PT" both
// give Portuguese.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": the language is before the first '_', '-', '.' or '@'.
    const std::size_t end = locale.find_first_of("_-.@");
    // Without a separator, end is npos and substr takes the whole name.
    const std::string language = Lower(locale.substr(0, end));
    // The npos case needs its own branch: npos + 1 wraps to 0 and would make the whole name the
    // rest. A separator in last place is fine, since "zh_" starts the substring at its end and
    // gives an empty rest.
    const std::string rest = Lower(end == std::string_view::npos ? "" : locale.substr(end + 1));
    if (language == "zh") {
        // Prefixes are compared because more may follow: "zh_TW.Big5" leaves "tw.big5" and
        // "zh-Hant-HK" leaves "hant-hk". When script and region are both given, the one written
        // first decides, so "zh_Hans_HK" is simplified.
        if (rest.starts_with("tw") || rest.starts_with("hk") || rest.starts_with("mo") ||
            rest.starts_with("hant")) {
            return SystemLanguage::ChineseTraditional;
        }
        if (rest.starts_with("cn") || rest.starts_with("sg") || rest.starts_with("hans")) {
            return SystemLanguage::ChineseSimplified;
        }
        // Reached by a bare "zh", and by names such as "zh.UTF-8" whose rest names none of the
        // regions or scripts above.
        return SystemLanguage::Chinese;
    }
    // The whole code has to match, so "deu" does not find "de". "C" and "POSIX" arrive as "c" and
    // "posix", match no entry and fall through to Unknown, as does an empty name.
    for (const auto& [code, value] : kCodes) {
        if (language == code) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace Engine
