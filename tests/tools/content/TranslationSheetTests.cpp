/*
 * Checks how the semicolon-separated translation sheet is parsed and which faults it lists. The
 * sheet takes its whole text in the constructor, and broken input shows up in Problems().
 */
#include "TranslationSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One id column and nine languages, so a full row has ten cells.
const std::string kHeader = "languageId;de;en;es;pl;fr;nl;it;hu;ro\n";

TEST(TranslationSheet, ReadsRowsTheWayTheGameDoes) {
    // Windows line ends, an empty row of ten columns and columns in another order than usual.
    const std::string text =
        "ro;hu;it;nl;fr;pl;es;en;de;languageId\r\n"
        "r;h;i;n;f;p;s;Hello;Hallo;Greeting\r\n"
        ";;;;;;;;;\r\n"
        "\r\n"
        "r2;h2;i2;n2;f2;p2;s2;Bye ;Tschüss;farewell\n";
    // Two entries remain of the four lines below the header: the row of bare separators and the
    // blank line are skipped without a problem. Ids match in any letter case, and columns are
    // found by their header name.
    QueloTools::TranslationSheet sheet(text);
    EXPECT_TRUE(sheet.Problems().empty());
    EXPECT_EQ(sheet.Size(), 2u);
    EXPECT_TRUE(sheet.Has("GREETING"));
    EXPECT_EQ(sheet.Text("greeting", "de"), "Hallo");
    EXPECT_EQ(sheet.Text("greeting", "ro"), "r");
    // Cells are not trimmed: a trailing blank is part of the text.
    EXPECT_EQ(sheet.Text("Farewell", "en"), "Bye ");
    EXPECT_EQ(sheet.Text("missing", "en"), "");
}

TEST(TranslationSheet, ReportsBrokenSheets) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", "", "the sheet is empty"},
        {"no Romanian column", "languageId;de;en;es;pl;fr;nl;it;hu\nx;1;2;3;4;5;6;7;8\n",
         "no column \"ro\""},
        {"short row", kHeader + "a;1;2;3\n", "line 2: 4 cells"},
        {"id twice in other case", kHeader + "Key;1;2;3;4;5;6;7;8;9\nKEY;1;2;3;4;5;6;7;8;9\n",
         "line 3: text id \"key\" is given twice"},
        {"row without id", kHeader + ";1;2;3;4;5;6;7;8;9\n", "line 2: empty text id"},
    };
    for (const auto& c : cases) {
        QueloTools::TranslationSheet sheet(c.text);
        bool found = false;
        for (const auto& problem : sheet.Problems()) {
            found = found || problem.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\"";
    }
}

}  // namespace
