/*
 * Fills numbered placeholders in texts and replaces substrings. FormatText is the strict way: one
 * pass from left to right that checks the syntax and gives up at the first error with a reason.
 * FormatForDummies is the lenient way, plain substring replacement through ReplaceAll, which also
 * turns "<br/>" into line breaks. The functions keep no state between calls.
 */
#include "core/language/TextFormat.h"

#include <utility>

namespace QueloHospitalMobile::Language {

namespace {

// Upper bound for the padding a single field can ask for, on either side.
constexpr int kMaxAlignment = 1'000'000;

// The reason is optional, so callers that pass no error string still get the empty result.
std::optional<std::string> Fail(std::string* error, const char* reason) {
    if (error) {
        *error = reason;
    }
    return std::nullopt;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The index i always stands on the next unread character. What was built before an error is
// dropped, so a caller gets the whole text or nothing.
std::optional<std::string> FormatText(std::string_view format, std::span<const std::string> values,
                                      std::string* error) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return Fail(error, "Input string was not in a correct format: a lone '}'.");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Doubled braces are tested before a field is opened, so "{{0}}" gives the text "{0}" and
        // uses no value.
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // index
        if (i >= n || !IsDigit(format[i])) {
            return Fail(error, "Input string was not in a correct format: a field has no index.");
        }
        std::size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // With two values, "{15}" reads 1, then 15, which is held at 2 and refused by the
            // range check below.
            if (index > values.size()) {
                index = values.size();  // out of range either way; stops the number growing
            }
            ++i;
        }
        while (i < n && format[i] == ' ') {
            ++i;
        }
        // alignment
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') {
                ++i;
            }
            const bool left = i < n && format[i] == '-';
            if (left) {
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) {
                return Fail(error, "Input string was not in a correct format: a bad alignment.");
            }
            while (i < n && IsDigit(format[i])) {
                alignment = alignment * 10 + (format[i] - '0');
                // Tested after each digit, so the number cannot overflow however many digits
                // follow.
                if (alignment > kMaxAlignment) {
                    return Fail(error, "The alignment of a field is too large.");
                }
                ++i;
            }
            while (i < n && format[i] == ' ') {
                ++i;
            }
            if (left) {
                alignment = -alignment;
            }
        }
        // format text, ignored
        if (i < n && format[i] == ':') {
            ++i;
            // The first '}' ends the field, so a format cannot contain a brace: "{0:N0}" skips
            // "N0" and stops there.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') {
                    return Fail(error, "Input string was not in a correct format: '{' in a field.");
                }
                ++i;
            }
        }
        if (i >= n || format[i] != '}') {
            return Fail(error, "Input string was not in a correct format: an unclosed field.");
        }
        ++i;
        // Comes after the syntax checks, so a malformed field is reported as malformed even when
        // its index is also out of range.
        if (index >= values.size()) {
            return Fail(error,
                        "Index (zero based) must be greater than or equal to zero and less than "
                        "the size of the argument list.");
        }
        const std::string& value = values[index];
        // A positive alignment pads on the left, a negative one on the right: for "ab", "{0,5}"
        // gives three spaces and "ab", "{0,-5}" gives "ab" and three spaces. A longer value is
        // never cut. The width counts bytes, so a UTF-8 letter of two bytes counts as two.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (alignment > 0 && value.size() < width) {
            out.append(width - value.size(), ' ');
        }
        out += value;
        if (alignment < 0 && value.size() < width) {
            out.append(width - value.size(), ' ');
        }
    }
    return out;
}

std::string GetEscapedString(std::string_view text) {
    std::string out(text);
    ReplaceAll(out, "<br/>", "\n");
    return out;
}

// An empty search text must be refused, since it would match at each position without moving on.
// Text without a match returns before anything is built.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) {
        return;
    }
    std::size_t at = text.find(what);
    if (at == std::string::npos) {
        return;
    }
    // Built in one pass into a new text: no shifting of the tail at every match.
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // The search goes on in the old text behind the match, so inserted text is never searched:
    // replacing "a" by "aa" in "aba" gives "aabaa" and ends.
    for (; at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

std::string FormatForDummies(std::string_view text, std::span<const std::string> values) {
    std::string out(text);
    // Each round replaces one index everywhere in the text as the earlier rounds left it. Only the
    // bare form matches: "{0,5}" and indexes without a value stay as they are, and no error is
    // reported.
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string placeholder = std::to_string(i);
        placeholder.insert(placeholder.begin(), '{');
        placeholder.push_back('}');
        ReplaceAll(out, placeholder, values[i]);
    }
    return out;
}

}  // namespace QueloHospitalMobile::Language
