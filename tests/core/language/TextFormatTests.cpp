/*
 * Checks the text helpers: FormatText, which fills numbered fields and refuses formats it cannot
 * fill, the lenient FormatForDummies, GetEscapedString and the in-place ReplaceAll.
 */
#include "core/language/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QueloHospitalMobile::Language;

// Doubled braces give one literal brace. A positive width pads on the left and a negative one on
// the right, so "{0,6}" turns "Anna" into "  Anna". A missing value, an unclosed brace, a bad
// index or a huge width gives no text at all, not a partial one.
TEST(TextFormat, FillsFieldsAndNeverReadsPastTheValues) {
    const std::vector<std::string> two = {"Anna", "3"};
    struct Case {
        std::string format;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Dr. {0} cured {1} patients", "Dr. Anna cured 3 patients"},
        {"{1}{0}{1}", "3Anna3"},
        {"{{0}} is {0}", "{0} is Anna"},
        {"[{0,6}] [{0,-6}] [{1:N0}]", "[  Anna] [Anna  ] [3]"},
        {"no fields", "no fields"},
        {"", ""},
        {"{2}", std::nullopt},
        {"{99999999999999999999}", std::nullopt},
        {"{0", std::nullopt},
        {"{", std::nullopt},
        {"}", std::nullopt},
        {"{x}", std::nullopt},
        {"{-1}", std::nullopt},
        {"{0,}", std::nullopt},
        {"{0,99999999}", std::nullopt},
        {"{0:{}", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto text = FormatText(c.format, two, &error);
        EXPECT_EQ(text, c.expected) << c.format;
        // The error is filled exactly when there is no result.
        EXPECT_EQ(error.empty(), c.expected.has_value()) << c.format << ": " << error;
    }
    EXPECT_EQ(FormatText("{0}", {}), std::nullopt);
}

TEST(TextFormat, EscapesAndPlainReplacement) {
    // Just the form "<br/>" becomes a line break here; "<br>" stays in the text.
    EXPECT_EQ(GetEscapedString("a<br/>b<br>c"), "a\nb<br>c");
    const std::vector<std::string> values = {"x", "y"};
    // A field without a value stays as written, where FormatText would refuse the whole format.
    EXPECT_EQ(FormatForDummies("{0}-{1}-{2}-{0}", values), "x-y-{2}-x");
}

// Searching on behind each replacement is what makes the case "a" to "aa" end, since its result
// always holds another "a". An empty search text would match everywhere and so has to change
// nothing.
TEST(TextFormat, ReplaceAllGoesLeftToRightOverTheOriginalTextOnly) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* expected;
    };
    const Case cases[] = {
        {"a<br>b<br>", "<br>", "\n", "a\nb\n"},
        {"aaaa", "aa", "b", "bb"},  // matches do not overlap
        {"ab", "a", "aa", "aab"},   // a replacement is not searched again
        {";;;;;;;;;\nrow\n", ";;;;;;;;;\n", "", "row\n"},
        {"unchanged", "x", "y", "unchanged"},
        {"keep", "", "y", "keep"},  // nothing to look for
        {"", "x", "y", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.what, c.with);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.what;
    }
}
