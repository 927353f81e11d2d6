/*
 * Maps the device language to a short code and to a culture. One table feeds the code lookup and
 * both lists, so a new row shows up in all three. The culture lookup searches the catalogue by
 * English name and keeps its first hit in a static pointer shared by all callers until it is
 * forgotten. OrvaneLanguageHelper answers six languages itself and passes the others on to the
 * table.
 */
#include "foundation/helpers/LanguageHelper.h"

namespace Orvane::Languages {

using Engine::SystemLanguage;

namespace {

// Returns a reference to the pointer itself, so callers can replace the kept culture as well as
// read it.
const CultureInfo*& DefaultCultureInfo() {
    static const CultureInfo* defaultCultureInfo = nullptr;
    return defaultCultureInfo;
}

}  // namespace

const std::array<std::pair<SystemLanguage, std::string_view>, 43>& LanguageHelper::Languages() {
    // The array size must match the rows: one row too many does not compile, one too few leaves an
    // entry with an empty code. Codes are not unique, "ZH" stands in three rows and "EN" in two,
    // so a code cannot be turned back into one language.
    static const std::array<std::pair<SystemLanguage, std::string_view>, 43> languages{{
        {SystemLanguage::Afrikaans, "AF"},
        {SystemLanguage::Arabic, "AR"},
        {SystemLanguage::Basque, "EU"},
        {SystemLanguage::Belarusian, "BY"},
        {SystemLanguage::Bulgarian, "BG"},
        {SystemLanguage::Catalan, "CA"},
        {SystemLanguage::Chinese, "ZH"},
        {SystemLanguage::Czech, "CS"},
        {SystemLanguage::Danish, "DA"},
        {SystemLanguage::Dutch, "NL"},
        {SystemLanguage::English, "EN"},
        {SystemLanguage::Estonian, "ET"},
        {SystemLanguage::Faroese, "FO"},
        {SystemLanguage::Finnish, "FI"},
        {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},
        {SystemLanguage::Greek, "EL"},
        {SystemLanguage::Hebrew, "IW"},
        {SystemLanguage::Hungarian, "HU"},
        {SystemLanguage::Icelandic, "IS"},
        {SystemLanguage::Indonesian, "IN"},
        {SystemLanguage::Italian, "IT"},
        {SystemLanguage::Japanese, "JA"},
        {SystemLanguage::Korean, "KO"},
        {SystemLanguage::Latvian, "LV"},
        {SystemLanguage::Lithuanian, "LT"},
        {SystemLanguage::Norwegian, "NO"},
        {SystemLanguage::Polish, "PL"},
        {SystemLanguage::Portuguese, "PT"},
        {SystemLanguage::Romanian, "RO"},
        {SystemLanguage::Russian, "RU"},
        {SystemLanguage::SerboCroatian, "HR"},
        {SystemLanguage::Slovak, "SK"},
        {SystemLanguage::Slovenian, "SL"},
        {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Swedish, "SV"},
        {SystemLanguage::Thai, "TH"},
        {SystemLanguage::Turkish, "TR"},
        {SystemLanguage::Ukrainian, "UK"},
        {SystemLanguage::Vietnamese, "VI"},
        {SystemLanguage::ChineseSimplified, "ZH"},
        {SystemLanguage::ChineseTraditional, "ZH"},
        {SystemLanguage::Unknown, "EN"},
    }};
    return languages;
}

std::string_view LanguageHelper::GetLanguageCode(SystemLanguage language) {
    for (const auto& [value, code] : Languages()) {
        if (value == language) {
            return code;
        }
    }
    // Reached only for a value without a row; Unknown has its own row with the same answer.
    return "EN";
}

std::vector<SystemLanguage> LanguageHelper::GetAvailableLanguages() {
    std::vector<SystemLanguage> languages;
    for (const auto& entry : Languages()) {
        languages.push_back(entry.first);
    }
    return languages;
}

std::vector<std::string_view> LanguageHelper::GetAvailableLanguageCodes() {
    std::vector<std::string_view> codes;
    for (const auto& entry : Languages()) {
        codes.push_back(entry.second);
    }
    return codes;
}

const CultureInfo* LanguageHelper::GetDefaultCultureInfo(SystemLanguage language) {
    // A reference, not a copy of the pointer: the assignment in the loop below has to reach the
    // static.
    const CultureInfo*& kept = DefaultCultureInfo();
    if (kept != nullptr) {
        return kept;
    }
    const std::string_view name = Engine::SystemLanguageName(language);
    // Iterating by reference matters, because the address of the catalogue's own entry is kept
    // beyond this call.
    for (const CultureInfo& culture : CultureInfo::GetCultures()) {
        if (!culture.IsNeutralCulture && culture.EnglishName.find(name) != std::string_view::npos) {
            kept = &culture;
            break;
        }
    }
    // Still null when nothing matched; a miss is not remembered, so the next call searches again.
    return kept;
}

void LanguageHelper::ForgetDefaultCultureInfo() {
    DefaultCultureInfo() = nullptr;
}

std::string_view OrvaneLanguageHelper::GetLanguageCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Czech:
            return "CZ";
        case SystemLanguage::Danish:
            return "DK";
        case SystemLanguage::Greek:
            return "GR";
        case SystemLanguage::Portuguese:
            return "BR";
        case SystemLanguage::Swedish:
            return "SE";
        case SystemLanguage::Vietnamese:
            return "VN";
        default:
            // Languages without an own code here share the table's answer: German gives "DE" from
            // both helpers, while Czech gives "CZ" here and "CS" there.
            return LanguageHelper::GetLanguageCode(language);
    }
}

}  // namespace Orvane::Languages
