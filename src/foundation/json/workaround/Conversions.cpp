/*
 * Turns text into numbers and booleans. The number parsers return none unless the whole text is
 * one value in range, while ParseBool has no failure result and reads unknown text as false.
 */
#include "foundation/json/workaround/Conversions.h"

#include <charconv>
#include <cmath>

namespace JsonWorkaround::Conversions {

std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12x" parsing stops at the x, short of the end, so it is refused; so is 2147483648,
    // which overflows.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDouble(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", hence the finite check.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool ParseBool(const std::string& text) {
    if (text == "1") {
        return true;
    }
    if (text.size() != 4) {
        return false;
    }
    const char* word = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace JsonWorkaround::Conversions
