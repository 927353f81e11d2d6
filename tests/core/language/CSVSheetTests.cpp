/*
 * Reads small semicolon-separated sheets and checks which lines become rows, how cells are found
 * and parsed, and what each failure says. The first constructor argument selects a file path
 * (true) or the text itself (false). Rows count from 0 after the header line.
 */
#include "support/TempDir.h"

#include "core/language/CSVSheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using QueloHospitalMobile::Core::CSVSheet;

namespace {

// Other exception types pass through and fail the test. The fallback text contains none of the
// expected messages, so a call that does not fail shows up as a mismatch.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const CSVSheet::CSVSheetException& e) {
        return e.what();
    }
    return "(no failure)";
}

}  // namespace

TEST(CSVSheet, CellsByColumnName) {
    // Three rows remain: the blank lines take no index, row 1 has one cell more than the header,
    // and row 2 has just one cell.
    const CSVSheet sheet(false, " a ;b;c\r\n1; 2 ;x\n\n\n-3;+4.5e1;TRUE;extra\nshort\n");
    EXPECT_EQ(sheet.Rows(), 3);
    EXPECT_EQ(sheet.ColumnIndex("a"), 0);
    // Blanks are trimmed from the header's names but not from the name asked for.
    EXPECT_EQ(sheet.ColumnIndex(" a "), -1);
    EXPECT_EQ(sheet.GetString("b", 0), " 2 ");  // cells are not trimmed
    EXPECT_EQ(sheet.GetInt("b", 0), 2);
    EXPECT_EQ(sheet.GetInt("a", 1), -3);
    EXPECT_DOUBLE_EQ(sheet.GetDouble("b", 1), 45.0);
    EXPECT_TRUE(sheet.GetBool("c", 1));
    // Numbers can be read as bools too: the 1 in row 0 is true, the -3 in row 1 is false.
    EXPECT_TRUE(sheet.GetBool("a", 0));
    EXPECT_FALSE(sheet.GetBool("a", 1));
}

TEST(CSVSheet, FailuresNameWhatIsWrong) {
    const CSVSheet sheet(false, "a;b\n1;x\nshort\n");
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&] { (void)sheet.GetString("z", 0); }, "Unable to find column with name: z"},
        {[&] { (void)sheet.GetString("a", 3); }, "Invalid row index! 3"},
        {[&] { (void)sheet.GetString("a", -1); }, "Invalid row index! -1"},
        {[&] { (void)sheet.GetString("b", 1); }, "Invalid column index for row!\n1 -> short"},
        {[&] { (void)sheet.GetInt("b", 0); }, "Unable to parse 'x' as a int!"},
        {[&] { (void)sheet.GetDouble("b", 0); }, "Unable to parse 'x' as a double!"},
        {[&] { (void)sheet.GetBool("b", 0); }, "Unable to parse 'x' as a bool!"},
        {[] { CSVSheet(false, ""); }, "Unable to read csv sheet! \n Cause: there is no text"},
        {[] { CSVSheet(false, "\n\r\n"); }, "Cause: there is no first line"},
        {[] { CSVSheet(true, "/no/such/sheet.csv"); },
         "Unable to read csv sheet! /no/such/sheet.csv"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ErrorOf(c.call).find(c.expected), std::string::npos)
            << ErrorOf(c.call) << " / expected " << c.expected;
    }
}

TEST(CSVSheet, NumbersOutOfRangeOrNotFiniteFail) {
    // Row 0 does not fit an int, row 1 overflows a double, and row 2 parses as a double but is not
    // a finite number.
    const CSVSheet sheet(false, "n\n99999999999\n1e999\nnan\n");
    EXPECT_THROW((void)sheet.GetInt("n", 0), CSVSheet::CSVSheetException);
    EXPECT_THROW((void)sheet.GetDouble("n", 1), CSVSheet::CSVSheetException);
    EXPECT_THROW((void)sheet.GetDouble("n", 2), CSVSheet::CSVSheetException);
}

TEST(CSVSheet, ReadsAFile) {
    QueloTest::TempDir dir;
    std::ofstream(dir / "sheet.csv") << "id;v\nk;1\n";
    const CSVSheet sheet(true, (dir / "sheet.csv").string());
    EXPECT_EQ(sheet.GetInt("v", 0), 1);
}
