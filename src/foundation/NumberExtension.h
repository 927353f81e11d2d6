#pragma once

#include "foundation/Currencies.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// The number texts of the interface: durations, digit-grouped amounts, percentages, rounding and
/// the currency rate. Decimal texts use '.' and the shortest form that reads back the same.
class NumberExtension {
public:
    /// Turns a translation key ("time_Days") into the player's language. The translations install
    /// it once loaded; until then a key stands for itself.
    using Translator = std::function<std::string(std::string_view key)>;

    NumberExtension() = delete;

    static void SetTranslator(Translator translator);

    /// "1d 1h", "1h 2m 5s", "0s": every non-zero part of the duration. Whole years are dropped.
    [[nodiscard]] static std::string ToGameTime(std::int64_t seconds);
    [[nodiscard]] static std::string ToGameTime(float seconds);
    [[nodiscard]] static std::string ToGameTime(double seconds);

    /// Like `ToGameTime` with translated unit words ("1 Minute1 Second").
    [[nodiscard]] static std::string ToGameTimeExtended(std::int64_t seconds);
    [[nodiscard]] static std::string ToGameTimeExtended(float seconds);
    [[nodiscard]] static std::string ToGameTimeExtended(double seconds);

    /// Hours with one decimal: "1.5 h", "< 0.1 h", and "..." for -1.
    [[nodiscard]] static std::string ToGameTimeShortened(std::int64_t seconds);
    [[nodiscard]] static std::string ToGameTimeShortened(float seconds);
    [[nodiscard]] static std::string ToGameTimeShortened(double seconds);

    /// The largest non-zero unit only, with a trailing blank ("2m "); "0s" for zero.
    [[nodiscard]] static std::string ToGameTimeShortest(std::int64_t seconds);
    [[nodiscard]] static std::string ToGameTimeShortest(float seconds);
    [[nodiscard]] static std::string ToGameTimeShortest(double seconds);

    /// Rounded to `decimals` with ties to even, followed by "%".
    [[nodiscard]] static std::string ToPercent(float value, int decimals);

    /// Digits grouped in threes by plain blanks: 1234567 -> "1 234 567".
    [[nodiscard]] static std::string ToCurrency(std::int64_t value);
    [[nodiscard]] static std::string ToCurrency(float value);

    /// Rounds to `decimals` places, a tie going to the even neighbour (0.25 -> 0.2, 0.75 -> 0.8).
    [[nodiscard]] static float Round(float value, int decimals);
    /// The nearest whole number; halves go to the even neighbour.
    [[nodiscard]] static double RoundHalfToEven(double value);

    /// Soft currency is worth 60 of every other currency.
    [[nodiscard]] static std::int64_t ConvertTo(std::int64_t amount, Currencies currency);
    [[nodiscard]] static float ConvertTo(float amount, Currencies currency);
    [[nodiscard]] static double ConvertTo(double amount, Currencies currency);

    /// The shortest text that reads back as the same float (invariant: '.' decimals).
    [[nodiscard]] static std::string GeneralFormat(float value);

private:
    static std::string Translate(std::string_view key);
};
