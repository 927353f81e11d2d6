/*
 * Checks the plain text form of a save, in which an entry is four lines: key, type name, value and
 * an empty line. Write turns a table into that text and Parse reads it back into a table the
 * caller passes in. Unsupported types are skipped and reported through an optional callback, while
 * a malformed text is refused with SaveLoadException. IsValidUtf8 is tested by itself at every cut
 * of a text.
 */
#include "foundation/modules/SaveLoad/SaveLoadException.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Modules::SaveLoad;

const std::string kStartedHash = "ECBC89CD37A037342E740F9E0E0633A70180A2279B0157C9A823FCE729F4BD77";

// A value has to stay on its one line, so line breaks inside a string are left out. Invalid bytes
// are replaced one by one: the cut sequence E2 82 at the end gives two U+FFFD, not one. The last
// expected text is split before its "b" because a hex escape would otherwise take that letter as
// another digit.
TEST(SaveText, WritesFourLinesPerEntry) {
    EXPECT_EQ(SaveText::Write({}), "");
    EXPECT_EQ(SaveText::Write({{kStartedHash, std::int32_t{3}}}),
              kStartedHash + "\nSystem.Int32\n3\n\n");
    EXPECT_EQ(SaveText::Write({{"k", std::string("{\"a\":\r\n 1,\n\"b\": 2}")}}),
              "k\nSystem.String\n{\"a\": 1,\"b\": 2}\n\n");
    EXPECT_EQ(SaveText::Write({{"k", true}}), "k\nSystem.Boolean\nTrue\n\n");
    EXPECT_EQ(SaveText::Write({{"k", std::int32_t{-17}}}), "k\nSystem.Int32\n-17\n\n");
    EXPECT_EQ(SaveText::Write({{"k", 'x'}}), "k\nSystem.Char\nx\n\n");
    // Bytes that are no UTF-8 would make the whole save unreadable: each goes out as U+FFFD.
    EXPECT_EQ(SaveText::Write({{"k", std::string("a\xFF\xC3\nb\xE2\x82")}}),
              "k\nSystem.String\na\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\n\n");
}

// The table holds the edges: both ends of the 32-bit range, the lowest float, a string with an
// empty value line, and 0.1f, which comes back equal only if enough digits are written.
TEST(SaveText, EveryTypeSurvivesWriteAndParse) {
    const SaveTable table{
        {"char", '%'},
        {"bool", false},
        {"intMin", std::numeric_limits<std::int32_t>::min()},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"float", 0.1f},
        {"floatBig", -3.4028235e38f},
        {"text", std::string("Dr. M\xC3\xBCller")},
        {"empty", std::string()},
    };
    // Parse returns the number of entries it read, here all of them.
    SaveTable read;
    EXPECT_EQ(SaveText::Parse(SaveText::Write(table), read), table.size());
    EXPECT_EQ(read, table);
}

// Cases that name no skippedLines expect that nothing was skipped.
struct ParseCase {
    const char* name;
    std::string text;
    SaveTable expected;
    std::vector<std::size_t> skippedLines = {};
};

TEST(SaveText, ParsesWholeSaves) {
    const std::vector<ParseCase> cases{
        {"empty text is an empty save", "", {}},
        {"one entry", "a\nSystem.Int32\n7\n\n", {{"a", std::int32_t{7}}}},
        {"carriage returns are dropped", "a\r\nSystem.Boolean\r\ntrue\r\n\r\n", {{"a", true}}},
        {"booleans in any letter case",
         "a\nSystem.Boolean\ntRUE\n\nb\nSystem.Boolean\nFALSE\n\n",
         {{"a", true}, {"b", false}}},
        {"a later entry replaces an earlier one",
         "a\nSystem.Int32\n1\n\na\nSystem.String\nx\n\n",
         {{"a", std::string("x")}}},
        {"unsupported types are skipped, the rest is read",
         "a\nSystem.Double\n1.5\n\nb\nSystem.Int32\n-2\n\n",
         {{"b", std::int32_t{-2}}},
         {1}},
        {"keys differing in case are two entries",
         "Player\nSystem.String\n1\n\nplayer\nSystem.String\n2\n\n",
         {{"Player", std::string("1")}, {"player", std::string("2")}}},
        {"one character", "c\nSystem.Char\nq\n\n", {{"c", 'q'}}},
        {"a float", "f\nSystem.Single\n2.5\n\n", {{"f", 2.5f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTable table;
        std::vector<std::size_t> skipped;
        SaveText::Parse(c.text, table,
                        [&](std::string_view, std::size_t line) { skipped.push_back(line); });
        EXPECT_EQ(table, c.expected);
        EXPECT_EQ(skipped, c.skippedLines);
    }
}

// The layout is strict: "7\n\n" ends an entry, while one line feed less or more is refused.
// Numbers must fill their line, without blanks, and fit the type; 2147483648 is one above the
// largest Int32. An empty text is a valid save, but a text from which no entry can be read is not,
// even if its only fault is an unsupported type.
TEST(SaveText, RefusesAnythingButAWholeSave) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"invalid UTF-8", "a\nSystem.String\n\xFF\n\n"},
        {"overlong UTF-8", "a\nSystem.String\n\xC0\xAF\n\n"},
        {"UTF-16 surrogate in UTF-8", "a\nSystem.String\n\xED\xA0\x80\n\n"},
        {"cut UTF-8", "a\nSystem.String\n\xE2\x82"},
        {"three lines", "a\nSystem.Int32\n7"},
        {"no final line feed", "a\nSystem.Int32\n7\n"},
        {"trailing junk", "a\nSystem.Int32\n7\n\nxyz"},
        {"five lines", "a\nSystem.Int32\n7\n\n\n"},
        {"fourth line not empty", "a\nSystem.Int32\n7\nX\n"},
        {"no entry at all", "\n\n\n\n"},
        {"only unsupported entries", "a\nSystem.Double\n1\n\n"},
        {"plain words", "hello"},
        {"int that is a word", "a\nSystem.Int32\nabc\n\n"},
        {"int beyond 32 bits", "a\nSystem.Int32\n2147483648\n\n"},
        {"int with a blank", "a\nSystem.Int32\n 1\n\n"},
        {"empty int", "a\nSystem.Int32\n\n\n"},
        {"bool that is not a word of truth", "a\nSystem.Boolean\nyes\n\n"},
        {"two characters", "a\nSystem.Char\nab\n\n"},
        {"no character", "a\nSystem.Char\n\n\n"},
        {"a character outside ASCII", "a\nSystem.Char\n\xC3\xA9\n\n"},
        {"float with a comma", "a\nSystem.Single\n1,5\n\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        SaveTable table;
        EXPECT_THROW(SaveText::Parse(text, table), SaveLoadException);
    }
}

// The UTF-8 check goes eight bytes at a time through ASCII: a character of two, three or four
// bytes at every place of a word, the text cut at every length, read from a buffer of exactly
// that size. A cut through the character is the only invalid cut.
TEST(SaveText, TheUtf8CheckReadsNoFurtherThanTheTextWhereverItIsCut) {
    for (const std::string character : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        // Up to 17 bytes in front move the character through every place of two words and into a
        // third; the nine bytes behind it leave room for a whole word after it.
        for (std::size_t before = 0; before <= 17; ++before) {
            const std::string text = std::string(before, 'a') + character + std::string(9, 'b');
            for (std::size_t length = 0; length <= text.size(); ++length) {
                SCOPED_TRACE(std::to_string(before) + " before, cut at " + std::to_string(length));
                // The buffer has no terminator and no spare byte, so a check that loads a whole
                // word near the end would leave the allocation, which a memory checker reports.
                // Length 0 is covered too.
                const auto exact = std::make_unique<char[]>(length);
                std::memcpy(exact.get(), text.data(), length);
                // With 3 bytes before a three-byte character, lengths 4 and 5 cut through it; 3
                // ends just before it and 6 just after it, and both are valid.
                const bool cutThrough = length > before && length < before + character.size();
                EXPECT_EQ(SaveText::IsValidUtf8(std::string_view(exact.get(), length)),
                          !cutThrough);
            }
        }
    }
}

TEST(SaveText, FailureMessagesNeverQuoteTheText) {
    SaveTable table;
    try {
        SaveText::Parse("secretkey\nSystem.Int32\nsecretvalue\n\n", table);
        // Reached only if Parse did not throw; without it the test would pass unchecked.
        FAIL();
    } catch (const SaveLoadException& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        EXPECT_NE(message.find("line 1"), std::string::npos) << message;
    }
}

}  // namespace
