/*
 * Reads separated text into a header and rows of strings and converts cells when they are asked
 * for. The constructor fetches the text and Parse cuts it into lines and cells; any failure there
 * surfaces as one CSVSheetException. The typed getters go through GetString, which checks the row
 * and column, and then parse the whole cell or throw. Cells are stored exactly as written, so
 * blanks around a value are dropped at conversion and stay in the strings.
 */
#include "core/language/CSVSheet.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace QueloHospitalMobile::Core {

namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters for non-ASCII text: std::isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Empty cells are kept, also at the end: "a;;b;" gives "a", "", "b" and "".
std::vector<std::string> Split(std::string_view line, char separator) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, at - start));
        start = at + 1;
    }
}

// Invariant integer: optional blanks around, an optional sign, decimal digits.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading '+', so it is removed here. Without the test for
    // '-' behind it, "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check turns down cells with anything after the digits, such as "12a" or "3.5"; a
    // number too large for int is reported through error.
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

CSVSheet::CSVSheet(bool useInputAsPath, const std::string& input, char colSeparator,
                   char lineSeparator)
    : colSeparator(colSeparator) {
    try {
        if (useInputAsPath) {
            // Binary mode leaves the line endings as they are in the file; Parse handles '\r'
            // itself.
            std::ifstream in(input, std::ios::binary);
            if (!in) {
                throw std::runtime_error("the file cannot be opened");
            }
            // The extra parentheses around the first iterator keep this from being read as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            Parse(text, lineSeparator);
        } else {
            Parse(input, lineSeparator);
        }
    } catch (const std::exception& e) {
        columnNames.clear();
        rows.clear();
        // With text input the message carries the entire sheet text, not a file name.
        throw CSVSheetException("Unable to read csv sheet! " + input + "\n Cause: " + e.what());
    }
}

void CSVSheet::Parse(const std::string& text, char lineSeparator) {
    if (text.empty()) {
        throw std::runtime_error("there is no text");
    }
    bool header = true;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        // Each '\r' ends a line as well, so "a;b\r\n1;2" yields "a;b", an empty line and "1;2";
        // the empty one is skipped below and no cell ends in '\r'.
        while (end < text.size() && text[end] != lineSeparator && text[end] != '\r') {
            ++end;
        }
        const std::string_view line(text.data() + start, end - start);
        if (!line.empty()) {
            if (header) {
                for (const auto& name : Split(line, colSeparator)) {
                    // Header names are trimmed and the cells of the rows are not, so a text cell
                    // may start or end with blanks.
                    columnNames.emplace_back(Trim(name));
                }
                header = false;
            } else {
                rows.push_back(Split(line, colSeparator));
            }
        }
        // Steps over the line break. After the last line, start becomes text.size() + 1, which
        // ends the loop.
        start = end + 1;
    }
    // Reached when the text consists of line breaks alone.
    if (header) {
        throw std::runtime_error("there is no first line");
    }
}

int CSVSheet::ColumnIndex(std::string_view columnName) const {
    for (std::size_t i = 0; i < columnNames.size(); ++i) {
        // The comparison is exact, upper and lower case included.
        if (columnNames[i] == columnName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& CSVSheet::GetString(std::string_view columnName, int row) const {
    const int column = ColumnIndex(columnName);
    if (column < 0) {
        throw CSVSheetException("Unable to find column with name: " + std::string(columnName));
    }
    return GetString(column, row);
}

const std::string& CSVSheet::GetString(int column, int row) const {
    // Row 0 is the first line after the header.
    if (row < 0 || row >= Rows()) {
        throw CSVSheetException("Invalid row index! " + std::to_string(row));
    }
    const auto& cells = rows[static_cast<std::size_t>(row)];
    // The limit is this row's own cell count, so a name found in the header still throws for a row
    // that is too short to reach it.
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) {
        std::string joined;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            joined += (i ? std::string(1, colSeparator) : std::string()) + cells[i];
        }
        throw CSVSheetException("Invalid column index for row!\n" + std::to_string(column) +
                                " -> " + joined);
    }
    return cells[static_cast<std::size_t>(column)];
}

int CSVSheet::GetInt(std::string_view columnName, int row) const {
    const std::string& cell = GetString(columnName, row);
    int value = 0;
    if (!ParseInt(cell, value)) {
        throw CSVSheetException("Unable to parse '" + cell + "' as a int!");
    }
    return value;
}

double CSVSheet::GetDouble(std::string_view columnName, int row) const {
    const std::string& cell = GetString(columnName, row);
    std::string_view text = Trim(cell);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars ignores the locale, so "1,5" stops at the comma and throws. It does accept
    // "inf" and "nan", which is why the value must also be finite.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw CSVSheetException("Unable to parse '" + cell + "' as a double!");
    }
    return value;
}

bool CSVSheet::GetBool(std::string_view columnName, int row) const {
    const std::string& cell = GetString(columnName, row);
    int number = 0;
    // Numbers are tried first: "1" is true, "0" and "-3" are false. Anything else has to spell
    // true or false, in any letter case.
    if (ParseInt(cell, number)) {
        return number > 0;
    }
    std::string lower(Trim(cell));
    for (auto& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    throw CSVSheetException("Unable to parse '" + cell + "' as a bool!");
}

}  // namespace QueloHospitalMobile::Core
