#pragma once

#include <map>
#include <string>
#include <vector>

namespace QueloTools {

/// The translation sheet as the game reads it: ";"-separated cells, one row per text id, one column
/// per language, the first line naming the columns. Carriage returns count as line feeds and empty
/// lines are skipped; cells are neither quoted nor trimmed.
class TranslationSheet {
public:
    static constexpr const char* kIdColumn = "languageId";
    static const std::vector<std::string>& Languages();

    /// Parses the text; problems of the sheet itself (a missing column, a short row, an id given
    /// twice) are collected in Problems() with the line they were found on.
    explicit TranslationSheet(const std::string& text);

    [[nodiscard]] bool Has(const std::string& key) const;
    /// The cell of a language for a key (the key compared in lower case); empty when missing.
    [[nodiscard]] std::string Text(const std::string& key, const std::string& language) const;
    [[nodiscard]] const std::vector<std::string>& Problems() const { return problems; }
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] std::size_t Size() const { return rows.size(); }

private:
    // Lower-cased id → cells by language code.
    std::map<std::string, std::map<std::string, std::string>> rows;
    std::vector<std::string> keysInOrder;
    std::vector<std::string> problems;
};

}  // namespace QueloTools
