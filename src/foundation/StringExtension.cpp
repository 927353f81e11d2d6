/*
 * Checks and parses hexadecimal colour codes, changes the letter case of identifiers and turns
 * text into a currency. ParseColor lets IsValidColorCode reject bad input first, so its own loops
 * can rely on the digit count and on each digit having a value. The case helpers work byte by
 * byte, so a multi-byte UTF-8 letter is not treated as one character.
 */
#include "foundation/StringExtension.h"

#include "engine/math/HexDigit.h"

#include <array>
#include <cctype>

namespace {

// The cast to unsigned char is required: std::toupper is undefined for negative values other than
// EOF, which a plain char above 127 can produce.
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only narrows the view, so the result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool StringExtension::IsValidColorCode(std::string_view code) {
    if (code.empty() || code.front() != '#') {
        return false;
    }
    const std::string_view digits = code.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return false;
    }
    for (const char c : digits) {
        if (Engine::HexDigitValue(c) < 0) {
            return false;
        }
    }
    return true;
}

Engine::Color StringExtension::ParseColor(std::string_view code) {
    if (!IsValidColorCode(code)) {
        throw ColorExtensionException("Unable to parse color code! " + std::string(code));
    }
    const auto nibble = Engine::HexDigitValue;
    // Digits only, widened to four or eight by an opaque alpha.
    std::array<char, 8> digits{};
    std::size_t n = 0;
    for (const char c : code.substr(1)) {
        digits[n++] = c;
    }
    // Adds the missing alpha: F80 becomes F80F, and FF8800 becomes FF8800FF. The inner test sees 7
    // only when six digits came in, because three digits have become 4 by then.
    if (n == 3 || n == 6) {
        digits[n++] = 'F';
        if (n == 7) {
            digits[n++] = 'F';
        }
    }
    std::array<float, 4> channels{};
    for (std::size_t i = 0; i < 4; ++i) {
        // A short digit stands for the same digit twice, hence the factor 17: 8 gives 136, just as
        // 88 gives 8 * 16 + 8. F gives 255, so the division below yields exactly 1.
        const int value = n == 4 ? nibble(digits[i]) * 17
                                 : nibble(digits[2 * i]) * 16 + nibble(digits[2 * i + 1]);
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string StringExtension::FromUnderscoreToCamelCase(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The first character is taken as it is, so a leading underscore is kept: "_ab" stays
        // "_ab".
        if (i == 0) {
            result += Upper(c);
        } else if (c == '_' && i + 1 < text.size()) {
            // Steps over the underscore and consumes whatever follows, even another underscore:
            // "a__b" becomes "A_b".
            ++i;
            result += Upper(text[i]);
        } else {
            result += c;
        }
    }
    return std::string(Trim(result));
}

std::string StringExtension::FirstToUpper(std::string_view text) {
    if (text.empty()) {
        throw std::out_of_range("FirstToUpper needs at least one character");
    }
    std::string result;
    result.reserve(text.size());
    result += Upper(text.front());
    for (const char c : text.substr(1)) {
        result += Lower(c);
    }
    return result;
}

Currencies StringExtension::ToCurrency(std::string_view text) {
    try {
        return EnumExtension::FindEnumValue<Currencies>(typeid(Currencies), text, false);
    } catch (const std::exception&) {
        // Not a currency name: the short codes below are tried next.
    }
    // The codes are compared in lower case, while the untouched text is kept for the error
    // message.
    std::string lower(text);
    for (char& c : lower) {
        c = Lower(c);
    }
    if (lower == "sc") {
        return Currencies::SoftCurrency;
    }
    if (lower == "hc") {
        return Currencies::HardCurrency;
    }
    if (lower == "xp") {
        return Currencies::Experience;
    }
    if (lower == "book") {
        return Currencies::Books;
    }
    throw std::invalid_argument("unable to find currency for type! " + std::string(text));
}
