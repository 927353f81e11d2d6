#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Core {

/// A separated-values sheet: a header line of column names and rows of cells. Carriage returns
/// count as line breaks, empty lines are skipped, cells are split at every separator with no
/// quoting, and a row may have more or fewer cells than the header.
class CSVSheet {
public:
    class CSVSheetException : public std::runtime_error {
    public:
        explicit CSVSheetException(const std::string& message) : std::runtime_error(message) {}
    };

    /// `input` is the sheet text, or with `useInputAsPath` the file to read.
    CSVSheet(bool useInputAsPath, const std::string& input, char colSeparator = ';',
             char lineSeparator = '\n');

    [[nodiscard]] int Rows() const { return static_cast<int>(rows.size()); }
    /// The first column whose trimmed name equals `columnName`; -1 when none does.
    [[nodiscard]] int ColumnIndex(std::string_view columnName) const;
    [[nodiscard]] const std::vector<std::string>& ColumnNames() const { return columnNames; }

    [[nodiscard]] const std::string& GetString(std::string_view columnName, int row) const;
    /// The cell at a column index found once with ColumnIndex (the same checks as GetString).
    [[nodiscard]] const std::string& GetString(int column, int row) const;
    [[nodiscard]] int GetInt(std::string_view columnName, int row) const;
    [[nodiscard]] double GetDouble(std::string_view columnName, int row) const;
    [[nodiscard]] bool GetBool(std::string_view columnName, int row) const;

private:
    void Parse(const std::string& text, char lineSeparator);

    std::vector<std::string> columnNames;
    std::vector<std::vector<std::string>> rows;
    char colSeparator;
};

}  // namespace QueloHospitalMobile::Core
