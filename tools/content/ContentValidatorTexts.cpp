// Constants, the translation sheet and the name lists.

#include "ContentHelpers.h"
#include "ContentValidator.h"
#include "TranslationSheet.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace QueloTools {

using namespace Content;

namespace {

// Sets found so that the caller can tell a file that cannot be opened from an empty one; both
// return an empty string.
std::string ReadFile(const std::filesystem::path& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    std::stringstream text;
    if (found) {
        text << in.rdbuf();
    }
    return text.str();
}

// The "{0}", "{1}" fields a text is formatted with.
std::set<std::string> Fields(const std::string& text) {
    // Returns a set, so neither order nor repetition counts: "{0} of {1}" and "{1}: {0}" have
    // equal fields. A translation may therefore move a field or use it twice.
    static const std::regex field(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

}  // namespace

// Fills constantNames, which CheckTranslations uses to judge its placeholders, so this check has
// to run before that one.
void ContentValidator::CheckConstants() {
    for (const auto& constant : Table("Constants")) {
        const auto key = Str(constant, "key");
        if (key.empty()) {
            Fail("Constants", constant, "empty key");
            continue;
        }
        // Rows with an empty key never get here, so the empty name does not enter the set.
        if (!constantNames.insert(key).second) {
            // The first row of a name wins; a second one is dead and misleading.
            Fail("Constants", constant, "the key \"" + key + "\" is given twice");
        }
        // Also checked for a repeated key, as the branch above does not skip the row. NaN and both
        // infinities fail.
        if (!std::isfinite(Num(constant, "value"))) {
            Fail("Constants", constant, "value must be a finite number");
        }
    }
    // With no rows at all, the checks below would report every required name; they are skipped
    // instead.
    if (Table("Constants").empty()) {
        return;
    }
    for (const auto& name : ReadList("Constants.txt")) {
        if (constantNames.count(name) == 0) {
            Fail("Constants: missing constant \"" + name + "\", which the game reads");
        }
    }
    for (const auto& quality : Table("MedicineQualities")) {
        // The constant's name is built from the quality's id: the id "Good" requires
        // "InitialMedicinesGood".
        const auto name = "InitialMedicines" + Str(quality, "id");
        if (constantNames.count(name) == 0) {
            Fail("MedicineQualities", quality,
                 "missing constant \"" + name + "\" (starting stock)");
        }
    }
}

// Works in two passes: the required keys must have a row with text in each language, then every
// row of the sheet, required or not, is checked for consistent fields, placeholders and
// untranslated text.
void ContentValidator::CheckTranslations() {
    bool found = false;
    const auto path = resources / "Config" / "Language.txt";
    const auto text = ReadFile(path, found);
    if (!found) {
        Fail("Language: the sheet " + path.string() + " is missing");
        return;
    }
    const TranslationSheet sheet(text);
    // Problems of the sheet itself do not end the check; the rows that could be read are still
    // examined below.
    for (const auto& problem : sheet.Problems()) {
        Fail("Language: " + problem);
    }
    for (const auto& name : CurrencyNames()) {
        RequireKey("currency_" + name, "the currency names");
    }
    for (const auto& offer : Table("PaymentOffers")) {
        // The shop's information button shows the text keyed by a booster offer's id.
        if (Str(offer, "type") == "booster") {
            RequireKey(Id(offer), "PaymentOffers(" + Id(offer) + ")");
        }
    }
    for (const auto& key : ReadList("Keys.txt")) {
        RequireKey(key, "the game's code");
    }
    for (const auto& [key, usedBy] : neededKeys) {
        if (!sheet.Has(key)) {
            // A key without a row gets this one message; continue spares it a further one for each
            // language.
            Fail("Language: no row for the key \"" + key + "\" (needed by " + usedBy + ")");
            continue;
        }
        for (const auto& language : TranslationSheet::Languages()) {
            if (sheet.Text(key, language).empty()) {
                Fail("Language: the key \"" + key + "\" has no " + language + " text");
            }
        }
    }
    // The first group is the kind and the second the name: "<Constant:MaxBeds2>" gives "Constant"
    // and "MaxBeds2". A tag without a colon, such as "<b>", does not match and is left alone.
    static const std::regex placeholder(R"(<([A-Za-z]+):([A-Za-z0-9]+)>)");
    for (const auto& key : sheet.Keys()) {
        const auto english = sheet.Text(key, "en");
        const auto fields = Fields(english);
        std::set<std::string> distinct;
        for (const auto& language : TranslationSheet::Languages()) {
            const auto cell = sheet.Text(key, language);
            distinct.insert(cell);
            // English is the reference. An empty cell has no fields, so it is reported here as
            // well when the English text has some.
            if (Fields(cell) != fields) {
                Fail("Language: the key \"" + key + "\" has other {n} fields in " + language +
                     " than in en");
            }
            for (auto it = std::sregex_iterator(cell.begin(), cell.end(), placeholder);
                 it != std::sregex_iterator(); ++it) {
                const auto kind = (*it)[1].str();
                const auto name = (*it)[2].str();
                // The name is looked up only when the Constants table has rows; otherwise each
                // placeholder in the sheet would be reported as missing its constant.
                if (kind != "Constant") {
                    Fail("Language: the key \"" + key + "\" (" + language +
                         ") has the placeholder " + it->str() +
                         "; only Constant placeholders are filled");
                } else if (!Table("Constants").empty() && constantNames.count(name) == 0) {
                    Fail("Language: the key \"" + key + "\" (" + language +
                         ") names the missing constant \"" + name + "\"");
                }
            }
        }
        // One text for all nine languages is an untranslated row, unless it is a bare number or
        // symbol.
        if (distinct.size() == 1 && std::regex_search(english, std::regex("[A-Za-z]{4,}"))) {
            // The English text needs four Latin letters in a row to get here, so short words such
            // as "VIP" may also be the same everywhere, while "Menu" may not.
            Fail("Language: the key \"" + key + "\" has the same text in all nine languages");
        }
    }
}

// Checks each list on its own: a missing one is reported and the next is still read, and a name
// may stand in more than one list.
void ContentValidator::CheckNames() {
    for (const auto* list : {"Male", "Female", "Last"}) {
        bool found = false;
        const auto path = resources / "Config" / "Names" / (std::string(list) + ".txt");
        std::string text = ReadFile(path, found);
        if (!found) {
            Fail(std::string("Names: the list ") + path.string() + " is missing");
            continue;
        }
        // Makes all line endings alike. "Ann\r\nBob" becomes two names with an empty line between
        // them, which the loop skips. A "\r" left at the end of a line would make "Ann" with it
        // and "Ann" without it two different names.
        std::replace(text.begin(), text.end(), '\r', '\n');
        std::istringstream in(text);
        std::string line;
        std::set<std::string> names;
        while (std::getline(in, line)) {
            if (line.empty()) {
                continue;
            }
            // Hyphens and apostrophes are allowed. A refused line is only reported, not dropped:
            // it still takes part in the duplicate check and the count below.
            if (line.find_first_of(" \t;") != std::string::npos ||
                std::regex_search(line, std::regex("[0-9]"))) {
                Fail(std::string("Names(") + list + "): \"" + line +
                     "\" is not a single plain name");
            }
            if (!names.insert(line).second) {
                Fail(std::string("Names(") + list + "): \"" + line + "\" is listed twice");
            }
        }
        // Counts distinct names, not lines: 25 lines of which 6 are repeats leave 19 and fail.
        if (names.size() < 20) {
            Fail(std::string("Names(") + list + "): fewer than 20 names");
        }
    }
}

}  // namespace QueloTools
