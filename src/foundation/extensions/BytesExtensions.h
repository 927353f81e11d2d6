#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Orvane::Extensions {

class BytesExtensions {
public:
    BytesExtensions() = delete;

    /// The reverse of `StringExtensions::GetBytes`: byte pairs, low byte first, as UTF-16 code
    /// units, returned as UTF-8. An odd number of bytes is a failure; a lone surrogate becomes
    /// U+FFFD.
    [[nodiscard]] static std::string GetString(std::span<const std::uint8_t> bytes);
};

}  // namespace Orvane::Extensions
