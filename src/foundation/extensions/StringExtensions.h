#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvane::Extensions {

/// Byte views of texts: the text's 16-bit code units, low byte first.
class StringExtensions {
public:
    StringExtensions() = delete;

    /// Any fixed table will do; it only has to stay the same between runs.
    static constexpr std::array<std::uint8_t, 28> ByteMask{
        0x5a, 0x13, 0xc7, 0x2e, 0x91, 0x4b, 0xf0, 0x08, 0x66, 0xd3, 0x3c, 0xa9, 0x17, 0x72,
        0xe5, 0x40, 0x8d, 0x29, 0xbe, 0x54, 0x0f, 0xc1, 0x7a, 0x36, 0x9e, 0x63, 0xdb, 0x85};

    /// The UTF-16 code units of a UTF-8 text, two bytes each, low byte first. Malformed UTF-8
    /// sequences become U+FFFD.
    [[nodiscard]] static std::vector<std::uint8_t> GetBytes(std::string_view text);

    /// `GetBytes`, each byte combined by exclusive-or with `ByteMask` at its index modulo 28.
    [[nodiscard]] static std::vector<std::uint8_t> Mask(std::string_view text);
};

}  // namespace Orvane::Extensions
