#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// MD5 texts over ASCII: every character outside ASCII counts as "?" (two for a character beyond
/// the basic plane, as it takes two UTF-16 units).
class MD5Helper {
public:
    [[nodiscard]] static std::string CalculateHash(std::string_view input);
    [[nodiscard]] static std::string CalculateHash(std::span<const std::uint8_t> bytes);
};
