/*
 * Converts UTF-16 bytes to UTF-8 text. GetString joins byte pairs into code units, merges
 * surrogate pairs into one code point and hands each result to AppendUtf8.
 */
#include "foundation/extensions/BytesExtensions.h"

#include <stdexcept>

namespace Orvane::Extensions {

namespace {

// Picks one to four bytes by the size of the code point, six bits per continuation byte: U+20AC
// becomes E2 82 AC. Surrogates are not checked here; the caller replaces them first.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string BytesExtensions::GetString(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) {
        throw std::invalid_argument("GetString needs an even number of bytes");
    }
    std::string text;
    text.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t k) {
        // The second byte is the high one: AC 20 gives 0x20AC.
        return static_cast<char32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        // The bound on k keeps a high surrogate in the last unit from reading past the end.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                // The extra step of k then skips the low half.
                AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        AppendUtf8(text, (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : u);
    }
    return text;
}

}  // namespace Orvane::Extensions
