/*
 * Pins down the exact texts and numbers that the number helpers produce for durations, currency,
 * rounding, percentages and currency conversion. Most tests run a table of inputs through one or
 * two helpers and print the input when a row fails. Whole and fractional seconds go through
 * overloads that must agree, including at the ends of the 64-bit range. The translator used by the
 * extended duration text is shared static state, so the test that sets it also resets it.
 */
#include "foundation/NumberExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct DurationCase {
    std::int64_t seconds;
    const char* gameTime;
    const char* shortest;
};

TEST(NumberExtension, DurationTexts_Table) {
    // The game time joins its nonzero units with spaces: 3725 is 3600 + 120 + 5, hence "1h 2m 5s",
    // while 90000 is 86400 + 3600 and shows no minutes or seconds. The shortest form keeps just
    // the largest unit and leaves a space after it, except for zero, which is plain "0s".
    const std::vector<DurationCase> cases{
        {3725, "1h 2m 5s", "1h "},
        {90000, "1d 1h", "1d "},
        {60, "1m", "1m "},
        {0, "0s", "0s"},
        {125, "2m 5s", "2m "},
        {86400, "1d", "1d "},
        {31536000, "0s", "0s"},  // whole years are dropped
        {31536000 + 3600, "1h", "1h "},
        {-30, "-30s", "-30s "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberExtension::ToGameTime(c.seconds), c.gameTime) << c.seconds;
        EXPECT_EQ(NumberExtension::ToGameTimeShortest(c.seconds), c.shortest) << c.seconds;
    }
}

TEST(NumberExtension, FractionalSecondsAreCutTowardZero) {
    EXPECT_EQ(NumberExtension::ToGameTime(59.9f), "59s");
    EXPECT_EQ(NumberExtension::ToGameTime(59.9), "59s");
    // Cutting toward zero turns -0.9 into 0, so no minus sign appears; rounding down would give
    // -1.
    EXPECT_EQ(NumberExtension::ToGameTime(-0.9f), "0s");
    EXPECT_EQ(NumberExtension::ToGameTimeShortest(125.7), "2m ");
}

TEST(NumberExtension, SecondsBeyondTheWholeRangeStopAtItsEnds) {
    // Timers and constants come from saves and downloaded tables; a value too large for whole
    // seconds reads as the largest (or smallest) whole number of seconds, never as garbage.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(NumberExtension::ToGameTime(1e30f), NumberExtension::ToGameTime(kMax));
    EXPECT_EQ(NumberExtension::ToGameTime(1e300), NumberExtension::ToGameTime(kMax));
    EXPECT_EQ(NumberExtension::ToGameTime(-1e30f), NumberExtension::ToGameTime(kMin));
    // 9.3e18 lies just above the largest 64-bit value, about 9.22e18, so this covers a value
    // barely out of range.
    EXPECT_EQ(NumberExtension::ToGameTimeShortest(9.3e18),
              NumberExtension::ToGameTimeShortest(kMax));
    EXPECT_EQ(NumberExtension::ToGameTimeExtended(1e20f),
              NumberExtension::ToGameTimeExtended(kMax));
    EXPECT_EQ(NumberExtension::ToGameTimeShortened(1e25),
              NumberExtension::ToGameTimeShortened(kMax));
    // If both ends gave the same text, the comparisons above could not tell which end a value
    // stopped at.
    EXPECT_NE(NumberExtension::ToGameTime(kMax), NumberExtension::ToGameTime(kMin));
}

TEST(NumberExtension, ShortenedHours_Table) {
    // Hours are shown with at most one decimal, and a zero decimal is dropped: 5400 / 3600 is 1.5,
    // and 3599 / 3600 rounds to 1. Anything from 0 up to 359 is below a tenth of an hour (360
    // seconds) and gets the "<" text, while a negative time gives "...".
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {-1, "..."},    {5400, "1.5 h"}, {7200, "2 h"},  {359, "< 0.1 h"},
        {360, "0.1 h"}, {3599, "1 h"},   {0, "< 0.1 h"}, {36000 + 1800, "10.5 h"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(NumberExtension::ToGameTimeShortened(seconds), text) << seconds;
    }
}

TEST(NumberExtension, ExtendedUsesTranslatedUnitsWithoutSeparator) {
    // The brackets show which parts of the result came through the translator and which key was
    // asked for.
    NumberExtension::SetTranslator(
        [](std::string_view key) { return std::string("<").append(key).append(">"); });
    // The count picks the key: 1 takes the singular and other counts, zero included, take the
    // plural. Each number is followed by a space, but nothing separates one unit from the next
    // number.
    EXPECT_EQ(NumberExtension::ToGameTimeExtended(std::int64_t{61}),
              "1 <time_Minute>1 <time_Second>");
    EXPECT_EQ(NumberExtension::ToGameTimeExtended(std::int64_t{2 * 86400 + 2 * 3600}),
              "2 <time_Days>2 <time_Hours>");
    EXPECT_EQ(NumberExtension::ToGameTimeExtended(std::int64_t{0}), "0 <time_Seconds>");
    EXPECT_EQ(NumberExtension::ToGameTimeExtended(3601.5), "1 <time_Hour>1 <time_Second>");
    // With no translator the key itself is the unit text. Resetting it here also keeps the
    // bracketing lambda from reaching later tests.
    NumberExtension::SetTranslator(nullptr);
    EXPECT_EQ(NumberExtension::ToGameTimeExtended(std::int64_t{120}), "2 time_Minutes");
}

TEST(NumberExtension, CurrencyGrouping_Table) {
    // Groups of three are counted from the right and the minus sign counts as a character. So
    // -1234 splits into "-1" and "234", while -123 splits into "-" and "123", which puts a space
    // after the sign.
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {1234567, "1 234 567"}, {999, "999"},    {1000, "1 000"},     {0, "0"},
        {-1234, "-1 234"},      {-123, "- 123"}, {100000, "100 000"}, {12, "12"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberExtension::ToCurrency(value), text) << value;
    }
    // Fractions are rounded to whole numbers before grouping, with ties to even: 2.5 gives 2 and
    // 3.5 gives 4.
    EXPECT_EQ(NumberExtension::ToCurrency(2.5f), "2");
    EXPECT_EQ(NumberExtension::ToCurrency(3.5f), "4");
    EXPECT_EQ(NumberExtension::ToCurrency(1234.4f), "1 234");
}

TEST(NumberExtension, RoundingAndPercent_TiesToEven) {
    // 0.25 and 0.75 are exact in binary, so these are true ties: 2.5 tenths goes to 2 and 7.5
    // tenths goes to 8.
    EXPECT_FLOAT_EQ(NumberExtension::Round(0.25f, 1), 0.2f);
    EXPECT_FLOAT_EQ(NumberExtension::Round(0.75f, 1), 0.8f);
    EXPECT_FLOAT_EQ(NumberExtension::Round(2.5f, 0), 2.0f);
    EXPECT_FLOAT_EQ(NumberExtension::Round(-2.5f, 0), -2.0f);
    EXPECT_FLOAT_EQ(NumberExtension::Round(1.26f, 1), 1.3f);
    // The input is already a percentage and is not multiplied by 100.
    EXPECT_EQ(NumberExtension::ToPercent(12.5f, 0), "12%");
    EXPECT_EQ(NumberExtension::ToPercent(13.5f, 0), "14%");
    EXPECT_EQ(NumberExtension::ToPercent(33.333f, 1), "33.3%");
}

TEST(NumberExtension, ConvertToAtRateSixty) {
    EXPECT_EQ(NumberExtension::ConvertTo(std::int64_t{3}, Currencies::SoftCurrency), 180);
    // 179 / 60 is 2 with a rest of 59, and the rest is dropped.
    EXPECT_EQ(NumberExtension::ConvertTo(std::int64_t{179}, Currencies::HardCurrency), 2);
    // A division by 60 that cuts toward zero would give 0 here, so the expected -1 rules that out.
    EXPECT_EQ(NumberExtension::ConvertTo(std::int64_t{-1}, Currencies::Books), -1);
    // The float overload still gives whole units when dividing: 119 / 60 is about 1.98 and becomes
    // 1. Multiplying keeps fractions, as 0.5 * 60 = 30 below shows.
    EXPECT_FLOAT_EQ(NumberExtension::ConvertTo(119.0f, Currencies::Experience), 1.0f);
    EXPECT_DOUBLE_EQ(NumberExtension::ConvertTo(0.5, Currencies::SoftCurrency), 30.0);
}

}  // namespace
