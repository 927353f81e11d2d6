/*
 * Holds the game's texts for the current language and looks them up by id, with English as the
 * fallback. TryToInitialize turns the raw sheet into a CSVSheet and fills two maps, one from the
 * English column and one from the current language's. GetTranslation searches them in turn and
 * swaps placeholders for the values of game constants on each lookup. CheckLanguageInInterval
 * polls the device language and, on a change, reloads the translations before it tells the
 * listeners. Until the first successful load a lookup returns an empty string.
 */
#include "core/language/LanguageLoader.h"

#include "core/language/TextFormat.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/TextCase.h"
#include "engine/io/Application.h"
#include "engine/reset/ResetList.h"
#include "foundation/NumberExtension.h"

#include <algorithm>
#include <cctype>

namespace QueloHospitalMobile::Language {

namespace {

LanguageLoader::SystemLanguageSource& LanguageSource() {
    // A static inside the function is built on first use, so this works even when it is called
    // while other statics are still being set up.
    static LanguageLoader::SystemLanguageSource source;
    return source;
}

using Engine::SystemLanguage;

SystemLanguage DeviceLanguage() {
    const auto& source = LanguageSource();
    // An unset source falls back to what the engine reports.
    return source ? source() : Engine::Application::GetSystemLanguage();
}

// The nine languages of the sheet; every other device language reads English.
SystemLanguage Supported(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::German:
        case SystemLanguage::English:
        case SystemLanguage::Spanish:
        case SystemLanguage::Polish:
        case SystemLanguage::French:
        case SystemLanguage::Dutch:
        case SystemLanguage::Italian:
        case SystemLanguage::Hungarian:
        case SystemLanguage::Romanian:
            return language;
        default:
            return SystemLanguage::English;
    }
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsLetterOrDigit(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

// Length of a placeholder "<Kind:Name>" starting at `at` (letters for the kind, letters and
// digits for the name), or 0 when none starts there.
std::size_t PlaceholderAt(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    const std::size_t kindStart = i;
    while (i < text.size() && IsLetter(text[i])) {
        ++i;
    }
    if (i == kindStart || i >= text.size() || text[i] != ':') {
        return 0;
    }
    const std::size_t nameStart = ++i;
    while (i < text.size() && IsLetterOrDigit(text[i])) {
        ++i;
    }
    if (i == nameStart || i >= text.size() || text[i] != '>') {
        return 0;
    }
    // For "<Constant:Foo1>" at position 0, i stops on the '>' at 14 and the length is 15. A tag
    // such as "<br>" has no ':' and gives 0.
    return i + 1 - at;
}

// The empty rows of the ten-column sheet, as spreadsheet exports write them: a line of nine
// ';' alone. Nine ';' that end a longer line are that row's empty cells, so the row and the
// next one stay apart.
std::string WithoutEmptyRows(std::string_view text) {
    // CSVSheet skips lines with no characters at all, but it would turn this line into a row of
    // ten empty cells.
    constexpr std::string_view kEmptyRow = ";;;;;;;;;";
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find(kEmptyRow); at != std::string_view::npos;
         at = text.find(kEmptyRow, at + 1)) {
        const bool lineStart = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
        if (!lineStart || at < copied) {
            continue;
        }
        const std::string_view rest = text.substr(at + kEmptyRow.size());
        const std::size_t lineBreak = rest.starts_with("\r\n") ? 2 : rest.starts_with('\n') ? 1 : 0;
        // Text in the tenth cell follows the nine ';' directly, so such a row stays.
        if (lineBreak == 0) {
            continue;
        }
        out.append(text.substr(copied, at - copied));
        // In "a;b\n;;;;;;;;;\nc" the match is at 4: "a;b\n" is copied and copying resumes at 4 + 9
        // + 1 = 14, on the "c". The row goes together with its own line break.
        copied = at + kEmptyRow.size() + lineBreak;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace

LanguageLoader& LanguageLoader::Instance() {
    static Engine::Single<LanguageLoader> instance;
    return instance.Get();
}

LanguageLoader::LanguageLoader()
    : RawDataContainer("LanguageLoader"), currentLanguage(Supported(DeviceLanguage())) {}

void LanguageLoader::SetSystemLanguageSource(SystemLanguageSource source) {
    // This alone changes no texts; the new source is asked at the next initialisation, language
    // check or reset.
    LanguageSource() = std::move(source);
}

// The codes are the names of the sheet's text columns, so each must match a header cell exactly.
std::string_view LanguageLoader::LanguageCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Polish:
            return "pl";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::Dutch:
            return "nl";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Hungarian:
            return "hu";
        case SystemLanguage::Romanian:
            return "ro";
        default:
            break;
    }
    return "en";
}

void LanguageLoader::TryToInitialize() {
    // The sheet is parsed once; later calls read the columns from it again. If parsing throws,
    // rawData is still there, because it is emptied only afterwards.
    if (!translationSheet) {
        translationSheet =
            std::make_unique<Core::CSVSheet>(false, WithoutEmptyRows(rawData), ';', '\n');
        rawData.clear();
        rawData.shrink_to_fit();
    }
    // Asked again because the device language may have changed since the constructor ran.
    currentLanguage = Supported(DeviceLanguage());
    LoadDefaults();
    LoadTranslations();
    // Set after both columns are in, so a first load that throws leaves GetTranslation returning
    // empty strings.
    loaded = true;
    NumberExtension::SetTranslator(
        [](std::string_view key) { return LanguageLoader::Instance().GetTranslation(key); });
}

void LanguageLoader::LoadColumn(std::string_view code,
                                std::map<std::string, std::string, std::less<>>& into) {
    // Cleared before the columns are checked, so the map is left empty when one is missing.
    into.clear();
    const int idColumn = translationSheet->ColumnIndex("languageId");
    const int textColumn = translationSheet->ColumnIndex(code);
    if (idColumn < 0) {
        throw Core::CSVSheet::CSVSheetException("Unable to find column with name: languageId");
    }
    if (textColumn < 0) {
        throw Core::CSVSheet::CSVSheetException("Unable to find column with name: " +
                                                std::string(code));
    }
    for (int row = 0; row < translationSheet->Rows(); ++row) {
        // Ids are stored in lower case, and lookups must lower theirs to match. A row too short
        // for either column makes GetString throw and ends the load.
        std::string id = Prototype::ToLowerAscii(translationSheet->GetString(idColumn, row));
        if (into.find(id) != into.end()) {
            continue;  // the first row of an id wins
        }
        std::string text = translationSheet->GetString(textColumn, row);
        // A sheet entry cannot contain a real line break, since that would end its row; "<br>"
        // stands in for it.
        ReplaceAll(text, "<br>", "\n");
        into.emplace(std::move(id), std::move(text));
    }
}

void LanguageLoader::LoadDefaults() {
    LoadColumn("en", defaults);
}

void LanguageLoader::LoadTranslations() {
    LoadColumn(LanguageCode(currentLanguage), translations);
}

std::string LanguageLoader::GetTranslation(std::string_view id) const {
    if (!loaded) {
        return {};
    }
    const std::string key = Prototype::ToLowerAscii(id);
    // An empty cell counts as not translated and falls through to the English text.
    if (const auto it = translations.find(key); it != translations.end() && !it->second.empty()) {
        if (it->second.find("<Constant:") != std::string::npos) {
            std::string text = ReplacePlaceholders(it->second);
            if (!text.empty()) {
                return text;
            }
        } else {
            return it->second;
        }
    }
    // GetDefault expects the key already in lower case.
    return GetDefault(key);
}

std::string LanguageLoader::GetDefault(std::string_view key) const {
    const auto it = defaults.find(key);
    if (it == defaults.end()) {
        // An unknown id shows up as itself in angle brackets: "Foo" becomes "<foo>". An id whose
        // English cell is empty is known, though, and gives an empty string.
        std::string placeholder(key);
        placeholder.insert(placeholder.begin(), '<');
        placeholder.push_back('>');
        return placeholder;
    }
    if (it->second.find("<Constant:") != std::string::npos) {
        return ReplacePlaceholders(it->second);
    }
    return it->second;
}

bool LanguageLoader::HasKey(std::string_view key) const {
    // An id with an empty cell counts as present here, although GetTranslation takes its text from
    // the English column.
    return loaded && translations.find(Prototype::ToLowerAscii(key)) != translations.end();
}

bool LanguageLoader::IsGameTime(std::string_view constantName) {
    return std::find(constants.begin(), constants.end(), constantName) != constants.end();
}

std::string LanguageLoader::ReplacePlaceholders(std::string text) const {
    // A unit word of a game-time text is itself a translation; its placeholders are left alone
    // so a sheet that refers to itself cannot recurse.
    if (replacing > 0) {
        return text;
    }
    ++replacing;
    // The destructor lowers the counter on every way out, exceptions included; a count left above
    // zero would leave placeholders unreplaced from then on.
    struct Guard {
        int& depth;
        ~Guard() { --depth; }
    } guard{replacing};

    // Replacements are gathered first and applied after the scan, so the positions found in text
    // stay valid during the loop.
    std::vector<std::pair<std::string, std::string>> replacements;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t length = PlaceholderAt(text, at);
        if (length == 0) {
            continue;
        }
        std::string piece = text.substr(at, length);
        // One entry per distinct placeholder is enough, as ReplaceAll covers its repeats.
        if (std::any_of(replacements.begin(), replacements.end(),
                        [&](const auto& r) { return r.first == piece; })) {
            continue;
        }
        const std::size_t colon = piece.find(':');
        // In "<Constant:Foo1>" the colon is at 9: the kind is the 8 characters from 1, the name
        // the 15 - 9 - 2 = 4 characters from 10.
        const std::string_view kind(piece.data() + 1, colon - 1);
        const std::string_view name(piece.data() + colon + 1, piece.size() - colon - 2);
        float value = -1.0f;
        if (kind == "Constant") {
            const auto& table = Prototype::Constants::Instance();
            if (!table.Contains(name)) {
                continue;  // shown as written rather than failing the whole text
            }
            value = table.Get(name);
        }
        // Constants listed as game times are written out as a time, the rest as plain numbers.
        // This must come before piece is moved, since name points into it.
        std::string replacement = IsGameTime(name) ? NumberExtension::ToGameTimeExtended(value)
                                                   : NumberExtension::GeneralFormat(value);
        replacements.emplace_back(std::move(piece), std::move(replacement));
    }
    for (const auto& [piece, replacement] : replacements) {
        ReplaceAll(text, piece, replacement);
    }
    return text;
}

void LanguageLoader::CheckLanguageInInterval(float deltaTime) {
    timer += deltaTime;
    if (timer >= timeIntervall) {
        CheckLanguage();
        // Starts again from zero and drops any overshoot, so the interval is counted from this
        // check.
        timer = 0.0f;
    }
}

void LanguageLoader::CheckLanguage() {
    // LoadTranslations reads translationSheet, which does not exist before initialisation.
    if (!IsInitialized()) {
        return;
    }
    const SystemLanguage language = DeviceLanguage() == SystemLanguage::German
                                        ? SystemLanguage::German
                                        : SystemLanguage::English;
    if (language != currentLanguage) {
        currentLanguage = language;
        // The defaults stay as they are, being English in every case. Loading comes before the
        // event, so listeners that fetch their texts again get the new language.
        LoadTranslations();
        OnLanguageChanged.Raise();
    }
}

void LanguageLoader::Reset() {
    defaults.clear();
    translations.clear();
    translationSheet.reset();
    timer = 0.0f;
    loaded = false;
    currentLanguage = Supported(DeviceLanguage());
    // Lookups return empty strings from here on. rawData must be filled anew before the next
    // TryToInitialize, because CSVSheet throws on empty text.
    rawData.clear();
    ResetInitialisation();
}

}  // namespace QueloHospitalMobile::Language
