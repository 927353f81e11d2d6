#include "foundation/EnumExtension.h"
#include "foundation/StringExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Shade { Light = 0, Dark = 1, DARK = 2 };

}  // namespace

template <>
struct EnumTraits<Shade> {
    static constexpr std::string_view FullName = "Tests.Palette+Shade";
    static constexpr std::array<std::pair<Shade, std::string_view>, 3> Values{
        {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}, {Shade::DARK, "DARK"}}};
};

namespace {

template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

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
