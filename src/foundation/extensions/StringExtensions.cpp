/*
 * Converts UTF-8 text to UTF-16 bytes and can mask them with a fixed repeating table. GetBytes
 * decodes one code point at a time and writes one or two units; Mask works on that result, so its
 * table index counts output bytes, not characters.
 */
#include "foundation/extensions/StringExtensions.h"

namespace Orvane::Extensions {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at `i` and advances `i` past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    // A broken sequence skips only its lead byte, so the next byte is decoded afresh: C3 41 gives
    // U+FFFD and then "A".
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    const bool overlong =
        (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    // Here the whole sequence is already consumed, so C0 80 gives a single U+FFFD.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}

void PushUnit(std::vector<std::uint8_t>& out, char16_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

}  // namespace

std::vector<std::uint8_t> StringExtensions::GetBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // Two output bytes per input byte is the upper limit, so the vector does not grow again.
    bytes.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = DecodeUtf8(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves v = 0xF600, which splits into the surrogates 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            PushUnit(bytes, static_cast<char16_t>(0xD800 + (v >> 10)));
            PushUnit(bytes, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            PushUnit(bytes, static_cast<char16_t>(cp));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> StringExtensions::Mask(std::string_view text) {
    std::vector<std::uint8_t> bytes = GetBytes(text);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ ByteMask[i % ByteMask.size()]);
    }
    return bytes;
}

}  // namespace Orvane::Extensions
