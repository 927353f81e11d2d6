/*
 * Checks the text helpers that turn strings into camel case, colours, enum values and currencies,
 * along with the messages they fail with. Most tests walk a table and print the input when a row
 * is wrong. Enum lookup is tried with Currencies and with a local enum described through
 * EnumTraits, and its two entry points, ToEnum and FindEnumValue, are compared by failure text.
 */
#include "foundation/EnumExtension.h"
#include "foundation/StringExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Dark and DARK differ only in letter case, so a lookup that ignores case can match two values.
enum class Shade { Light = 0, Dark = 1, DARK = 2 };

}  // namespace

// The unnamed namespace is closed around this because a specialisation has to sit in a namespace
// that encloses its primary template. It must also come before the first lookup that uses Shade.
template <>
struct EnumTraits<Shade> {
    // Failure messages quote this text instead of the C++ name, so the expected "Dim" message
    // below has to change with it.
    static constexpr std::string_view FullName = "Tests.Palette+Shade";
    static constexpr std::array<std::pair<Shade, std::string_view>, 3> Values{
        {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}, {Shade::DARK, "DARK"}}};
};

namespace {

// Turns a thrown std::exception into its message so that a table can hold it as text. Anything
// else thrown passes through, and a call that succeeds gives a marker no row expects.
template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// An underscore is dropped and the character after it upper-cased, as is the first character. In
// "a__b" the second underscore takes the upper-casing and stays as it is, so b remains small. A
// trailing underscore has nothing after it and is kept.
TEST(StringExtension, UnderscoreToCamelCase_Table) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"quest_daily_login", "QuestDailyLogin"},
        {"a__b", "A_b"},
        {"room_", "Room_"},
        {"_abc", "_abc"},
        {"", ""},
        {"x", "X"},
        {" room_a ", "roomA"},  // the blank takes the upper-casing, then is trimmed
        {"medicine_2_pack", "Medicine2Pack"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(StringExtension::FromUnderscoreToCamelCase(in), out) << in;
    }
}

// A valid code is # and then 3, 4, 6 or 8 hex digits in either case. Nothing is trimmed: "#FFF "
// has the length of a four-digit code, but the blank is no digit.
TEST(StringExtension, ColorCodeValidity_Table) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"#F80", true},    {"#F808", true},   {"#FF8800", true}, {"#ff880080", true},
        {"FFFFFF", false}, {"#FFFFF", false}, {"#", false},      {"#GGG", false},
        {"##FFF", false},  {"#FFF ", false},  {"", false},       {"#123456789", false},
    };
    for (const auto& [code, valid] : cases) {
        EXPECT_EQ(StringExtension::IsValidColorCode(code), valid) << code;
    }
}

TEST(StringExtension, FirstToUpper) {
    EXPECT_EQ(StringExtension::FirstToUpper("hELLO"), "Hello");
    EXPECT_EQ(StringExtension::FirstToUpper("a"), "A");
    EXPECT_THROW((void)StringExtension::FirstToUpper(""), std::out_of_range);
}

TEST(StringExtension, ToEnumIgnoresCaseOnlyWhenAsked) {
    EXPECT_EQ(StringExtension::ToEnum<Currencies>("SOFTCURRENCY", false), Currencies::SoftCurrency);
    EXPECT_EQ(StringExtension::ToEnum<Currencies>("Books", true), Currencies::Books);
    EXPECT_THROW((void)StringExtension::ToEnum<Currencies>("books", true), std::invalid_argument);
    // The first value in ascending order wins when names differ only in case.
    EXPECT_EQ(StringExtension::ToEnum<Shade>("dark", false), Shade::Dark);
    EXPECT_EQ(StringExtension::ToEnum<Shade>("DARK", true), Shade::DARK);
}

TEST(StringExtension, EnumLookupMessages_Table) {
    struct Case {
        std::string message;
        std::string expected;
    };
    // The two entry points word the non-enum failure differently, so their rows cannot share one
    // text. The Euro message has two blanks, one from the sentence and one from the input, which
    // is looked up untrimmed.
    const std::vector<Case> cases{
        {FailureOf([] { (void)StringExtension::ToEnum<Currencies>("Soft_Currency", false); }),
         "Unable to find a value for Soft_Currency in Currencies"},
        {FailureOf([] { (void)StringExtension::ToEnum<Shade>("Dim", false); }),
         "Unable to find a value for Dim in Tests.Palette+Shade"},
        {FailureOf([] { (void)StringExtension::ToEnum<int>("One", false); }),
         "Type<T> must be an enumeration!"},
        {FailureOf(
             [] { (void)EnumExtension::FindEnumValue<Currencies>(typeid(Shade), "Books", false); }),
         "Generic parameter must match type!"},
        {FailureOf([] { (void)EnumExtension::FindEnumValue<int>(typeid(int), "1", false); }),
         "Type must be an enumeration!"},
        {FailureOf([] {
             (void)EnumExtension::FindEnumValue<Currencies>(typeid(Currencies), " Euro", false);
         }),
         "Unable to find a value for  Euro in Currencies"},
        {FailureOf([] { (void)StringExtension::ToCurrency("gold"); }),
         "unable to find currency for type! gold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message, c.expected);
    }
    EXPECT_THROW((void)EnumExtension::FindEnumValue<Currencies>(typeid(Currencies), "x", false),
                 EnumExtension::EnumExtensionException);
}

TEST(StringExtension, ToCurrency_NamesAndShortCodes) {
    const std::vector<std::pair<const char*, Currencies>> cases{
        {"softcurrency", Currencies::SoftCurrency},
        {"HardCurrency", Currencies::HardCurrency},
        {"BOOKS", Currencies::Books},
        {"euro", Currencies::Euro},
        {"Experience", Currencies::Experience},
        {"HC", Currencies::HardCurrency},
        {"sc", Currencies::SoftCurrency},
        {"Xp", Currencies::Experience},
        {"book", Currencies::Books},
    };
    for (const auto& [text, currency] : cases) {
        EXPECT_EQ(StringExtension::ToCurrency(text), currency) << text;
    }
}

}  // namespace

namespace {

TEST(StringExtension, ParseColor_Table) {
    struct Case {
        const char* code;
        Engine::Color expected;
    };
    // A short code doubles each digit, so the 8 in "#F80" reads as 0x88, which is 136 of 255 or
    // about 0.533. Codes without alpha digits get alpha 1.
    const float h = 136.0f / 255.0f;  // 0x88
    const std::vector<Case> cases{
        {"#F80", {1.0f, h, 0.0f, 1.0f}},
        {"#F808", {1.0f, h, 0.0f, h}},
        {"#FF8800", {1.0f, h, 0.0f, 1.0f}},
        {"#FF880080", {1.0f, h, 0.0f, 128.0f / 255.0f}},
        {"#ffffff", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"#000", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
    };
    for (const auto& c : cases) {
        const Engine::Color got = StringExtension::ParseColor(c.code);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.code;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.code;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.code;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.code;
    }
    EXPECT_NEAR(StringExtension::ParseColor("#F80").g, 0.533f, 1e-3f);
    EXPECT_NEAR(StringExtension::ParseColor("#FF880080").a, 0.502f, 1e-3f);
}

TEST(StringExtension, ParseColorRefusesInvalidCodes) {
    for (const char* code : {"FFFFFF", "#FFFFF", "#", "red"}) {
        try {
            (void)StringExtension::ParseColor(code);
            // Reached only when a bad code was accepted. It records the failure and lets the loop
            // go on to the remaining codes.
            ADD_FAILURE() << code;
        } catch (const StringExtension::ColorExtensionException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unable to parse color code! ") + code);
        }
    }
}

}  // namespace
