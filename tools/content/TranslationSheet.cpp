/*
 * Parses a ";"-separated table of texts once, in the constructor, and answers lookups from what it
 * stored. The text is cut into numbered lines, the first non-empty one settles which column holds
 * what, and the later ones become rows, are reported as problems or, when all their cells are
 * empty, are dropped. A header problem ends the parse before any row is stored, whereas a bad row
 * is skipped and the rest still load. Ids are lower-cased both when stored and when looked up, so
 * the two sides must keep using the same helper.
 */
#include "TranslationSheet.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace QueloTools {

namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which bytes outside ASCII can have as plain
    // char; hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// N separators give N + 1 cells: "a;;b;" becomes "a", "", "b" and "". Keeping the empty cells is
// what holds later cells in their column.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const auto end = line.find(';', start);
        cells.push_back(
            line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return cells;
        }
        start = end + 1;
    }
}

}  // namespace

const std::vector<std::string>& TranslationSheet::Languages() {
    static const std::vector<std::string> codes = {"de", "en", "es", "pl", "fr",
                                                   "nl", "it", "hu", "ro"};
    return codes;
}

TranslationSheet::TranslationSheet(const std::string& text) {
    std::string normalised = text;
    std::replace(normalised.begin(), normalised.end(), '\r', '\n');
    std::vector<std::pair<int, std::string>> lines;
    {
        std::istringstream in(normalised);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty()) {
                lines.emplace_back(number, line);
            }
        }
    }
    if (lines.empty()) {
        problems.push_back("the sheet is empty");
        return;
    }
    std::map<std::string, std::size_t> column;
    const auto header = Split(lines.front().second);
    for (std::size_t i = 0; i < header.size(); ++i) {
        // emplace keeps the first of two columns with the same name.
        column.emplace(Trim(header[i]), i);
    }
    std::vector<std::string> wanted = Languages();
    wanted.insert(wanted.begin(), kIdColumn);
    for (const auto& name : wanted) {
        if (column.count(name) == 0) {
            problems.push_back("the header has no column \"" + name + "\"");
        }
    }
    // Past this check every wanted name is in `column`, so the operator[] lookups below find an
    // entry and never add one with index 0.
    if (!problems.empty()) {
        return;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& [number, line] = lines[i];
        const auto cells = Split(line);
        const std::string where = "line " + std::to_string(number);
        std::size_t needed = 0;
        for (const auto& name : wanted) {
            // One past the rightmost wanted column: with those at 0 to 9, a row needs 10 cells.
            // Cells beyond that are ignored.
            needed = std::max(needed, column[name] + 1);
        }
        if (cells.size() < needed) {
            problems.push_back(where + ": " + std::to_string(cells.size()) +
                               " cells, the header needs " + std::to_string(needed));
            continue;
        }
        const std::string key = Lower(cells[column[kIdColumn]]);
        if (key.empty()) {
            // The game drops rows without any text before it reads the sheet.
            if (std::all_of(cells.begin(), cells.end(),
                            [](const std::string& c) { return c.empty(); })) {
                continue;
            }
            problems.push_back(where + ": empty text id");
            continue;
        }
        if (rows.count(key) != 0) {
            // The game keeps the first row of an id; a second one is a mistake in the sheet.
            problems.push_back(where + ": text id \"" + key + "\" is given twice");
            continue;
        }
        auto& row = rows[key];
        for (const auto& language : Languages()) {
            row[language] = cells[column[language]];
        }
        keysInOrder.push_back(key);
    }
}

bool TranslationSheet::Has(const std::string& key) const {
    return rows.count(Lower(key)) != 0;
}

std::string TranslationSheet::Text(const std::string& key, const std::string& language) const {
    const auto row = rows.find(Lower(key));
    if (row == rows.end()) {
        return "";
    }
    const auto cell = row->second.find(language);
    // An unknown id, an unknown language and an empty cell all give ""; Has() tells the first case
    // apart.
    return cell == row->second.end() ? "" : cell->second;
}

std::vector<std::string> TranslationSheet::Keys() const {
    return keysInOrder;
}

}  // namespace QueloTools
