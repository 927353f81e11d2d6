/*
 * Turns durations, amounts and percentages into interface text, and holds the rounding and
 * currency arithmetic behind them. Float and double durations are first cut to whole seconds
 * within the 64-bit range, then take the integer path, where one split into days, hours, minutes
 * and seconds serves most formats. Unit words pass through one shared translator, which can be
 * replaced at any time.
 */
#include "foundation/NumberExtension.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Remainders rather than totals: hours stay within 23, minutes and seconds within 59, and days
// within 364, in either direction from zero.
struct DurationParts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Division truncates toward zero, so negative durations keep their sign in every part.
DurationParts Split(std::int64_t s) {
    // 90061 seconds give 1 day, 1 hour, 1 minute and 1 second; 400 days leave 35 after the year is
    // dropped; -90 gives -1 minute and -30 seconds.
    return {(s / 86400) % 365, (s / 3600) % 24, (s / 60) % 60, s % 60};
}

std::int64_t Whole(double seconds) {
    // NaN and the infinities have no integer value, so they count as zero and never reach the cast
    // below, which would be undefined for them.
    if (!std::isfinite(seconds)) {
        return 0;
    }
    // Durations from saves and downloaded tables can be beyond whole seconds; they stop at the
    // ends of the range (2^63 is the first double past the largest value).
    constexpr double kBeyond = 9223372036854775808.0;
    if (seconds >= kBeyond) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (seconds <= -kBeyond) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(std::trunc(seconds));
}

// Strips blanks only, at both ends; a text of nothing but blanks becomes empty, which callers use
// to detect a zero duration.
std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

NumberExtension::Translator& CurrentTranslator() {
    // Being local, the static is built on first use, so a call made during static initialisation
    // still finds a constructed, empty translator.
    static NumberExtension::Translator translator;
    return translator;
}

// Round half to even of a float, in float.
float RoundHalfEven(float value) {
    // `nearbyint` follows the current floating-point rounding mode; ties go to even under the
    // default one.
    return std::nearbyint(value);
}

}  // namespace

void NumberExtension::SetTranslator(Translator translator) {
    CurrentTranslator() = std::move(translator);
}

std::string NumberExtension::Translate(std::string_view key) {
    const Translator& translator = CurrentTranslator();
    return translator ? translator(key) : std::string(key);
}

std::string NumberExtension::ToGameTime(std::int64_t seconds) {
    const DurationParts p = Split(seconds);
    std::string text;
    const std::array<std::pair<std::int64_t, const char*>, 4> parts{
        {{p.days, "d "}, {p.hours, "h "}, {p.minutes, "m "}, {p.seconds, "s "}}};
    for (const auto& [value, unit] : parts) {
        if (value != 0) {
            text += std::to_string(value);
            text += unit;
        }
    }
    // Each unit brings its own trailing blank, so the last one is cut here. If every part was
    // zero, as for exactly 365 days, the text is empty and "0s" stands in.
    text = Trim(std::move(text));
    return text.empty() ? "0s" : text;
}

std::string NumberExtension::ToGameTime(float seconds) {
    return ToGameTime(Whole(seconds));
}
std::string NumberExtension::ToGameTime(double seconds) {
    return ToGameTime(Whole(seconds));
}

std::string NumberExtension::ToGameTimeExtended(std::int64_t seconds) {
    const DurationParts p = Split(seconds);
    struct Unit {
        std::int64_t value;
        const char* one;
        const char* many;
    };
    const std::array<Unit, 4> parts{{{p.days, "time_Day", "time_Days"},
                                     {p.hours, "time_Hour", "time_Hours"},
                                     {p.minutes, "time_Minute", "time_Minutes"},
                                     {p.seconds, "time_Second", "time_Seconds"}}};
    std::string text;
    for (const Unit& unit : parts) {
        if (unit.value != 0) {
            text += std::to_string(unit.value);
            text += ' ';
            text += Translate(unit.value == 1 ? unit.one : unit.many);
        }
    }
    text = Trim(std::move(text));
    return text.empty() ? "0 " + Translate("time_Seconds") : text;
}

std::string NumberExtension::ToGameTimeExtended(float seconds) {
    return ToGameTimeExtended(Whole(seconds));
}
std::string NumberExtension::ToGameTimeExtended(double seconds) {
    return ToGameTimeExtended(Whole(seconds));
}

std::string NumberExtension::ToGameTimeShortened(std::int64_t seconds) {
    // The marker is tested before any arithmetic, since -1 would otherwise fall under the "< 0.1
    // h" case like other negative values.
    if (seconds == -1) {
        return "...";
    }
    // Hours are not wrapped into days, and left-over seconds are ignored: 5400 gives 1 + 30/60 =
    // 1.5, and 90000 gives 25. At 359 seconds only 5 minutes count, about 0.083, so the text is "<
    // 0.1 h".
    const float hours =
        static_cast<float>(seconds / 3600) + static_cast<float>((seconds / 60) % 60) / 60.0f;
    if (hours < 0.1f) {
        return "< 0.1 h";
    }
    return GeneralFormat(Round(hours, 1)) + " h";
}

std::string NumberExtension::ToGameTimeShortened(float seconds) {
    return ToGameTimeShortened(Whole(seconds));
}
std::string NumberExtension::ToGameTimeShortened(double seconds) {
    return ToGameTimeShortened(Whole(seconds));
}

std::string NumberExtension::ToGameTimeShortest(std::int64_t seconds) {
    const DurationParts p = Split(seconds);
    const std::array<std::pair<std::int64_t, const char*>, 4> parts{
        {{p.days, "d "}, {p.hours, "h "}, {p.minutes, "m "}, {p.seconds, "s "}}};
    // The parts run from days down to seconds, so the first non-zero one is the largest unit: 3725
    // gives "1h ".
    for (const auto& [value, unit] : parts) {
        if (value != 0) {
            return std::to_string(value) + unit;
        }
    }
    return "0s";
}

std::string NumberExtension::ToGameTimeShortest(float seconds) {
    return ToGameTimeShortest(Whole(seconds));
}
std::string NumberExtension::ToGameTimeShortest(double seconds) {
    return ToGameTimeShortest(Whole(seconds));
}

std::string NumberExtension::ToPercent(float value, int decimals) {
    // The value is already in percent and is not multiplied by 100: 12.34 with one decimal gives
    // "12.3%".
    return GeneralFormat(Round(value, decimals)) + "%";
}

std::string NumberExtension::ToCurrency(std::int64_t value) {
    // Walk the digits from the right; a blank goes in before the 1st, 4th, 7th ... character, and
    // the one before the 1st is trimmed away again.
    std::array<char, 20> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;
    const std::size_t count = static_cast<std::size_t>(end - digits.data());
    std::string text;
    text.reserve(count + count / 3 + 1);
    for (std::size_t i = 0; i < count; ++i) {
        // `count - i` is the number of characters still to write. For 1234567 it is 6 at i = 1 and
        // 3 at i = 4, giving "1 234 567"; the test on `i` keeps 123456 from starting with a blank.
        if (i > 0 && (count - i) % 3 == 0) {
            text += ' ';
        }
        text += digits[i];
    }
    return text;
}

std::string NumberExtension::ToCurrency(float value) {
    const float rounded = RoundHalfEven(value);
    // The bound lies just under 2^63, about 9.22e18, beyond which the cast to 64 bits would be
    // undefined. Such values, NaN and the infinities are written ungrouped.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 9.2e18f) {
        return GeneralFormat(rounded);
    }
    return ToCurrency(static_cast<std::int64_t>(rounded));
}

float NumberExtension::Round(float value, int decimals) {
    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    // The tie is judged on the float product, not the decimal text: 0.35f times 10 rounds to 3.5,
    // which goes to 4 and gives 0.4.
    return RoundHalfEven(value * scale) / scale;
}

double NumberExtension::RoundHalfToEven(double value) {
    // Halves go to the even neighbour; the fraction test is exact for every double.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) {
        return floor;
    }
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    // Only exact halves get here. 2.5 has floor 2, which is even, and stays 2; -2.5 has floor -3,
    // which is odd, and goes up to -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int64_t NumberExtension::ConvertTo(std::int64_t amount, Currencies currency) {
    // Asking for soft currency multiplies, so 2 becomes 120; any other currency divides and rounds
    // down, so 150 becomes 2 and -30 becomes -1.
    if (currency == Currencies::SoftCurrency) {
        return amount * 60;
    }
    return static_cast<std::int64_t>(std::floor(static_cast<double>(amount) / 60.0));
}

float NumberExtension::ConvertTo(float amount, Currencies currency) {
    return currency == Currencies::SoftCurrency ? amount * 60.0f : std::floor(amount / 60.0f);
}

double NumberExtension::ConvertTo(double amount, Currencies currency) {
    return currency == Currencies::SoftCurrency ? amount * 60.0 : std::floor(amount / 60.0);
}

std::string NumberExtension::GeneralFormat(float value) {
    if (value == 0.0f) {
        return "0";  // also for -0, which the interface should never show
    }
    std::array<char, 48> buffer{};
    // `to_chars` ignores the locale and picks the shorter of fixed and scientific notation, so a
    // very large value can read like "1e+20".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)error;
    return std::string(buffer.data(), end);
}
