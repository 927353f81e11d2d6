#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::AdvancedEncryption::Utils {

/// Standard Base64 (alphabet with '+' and '/', '=' padding, no line breaks).
class Base64 {
public:
    [[nodiscard]] static std::string Encode(std::span<const std::uint8_t> bytes);
    /// Strict: the length is a multiple of four, only alphabet characters, padding only at the end.
    /// Anything else throws EncryptionException.
    [[nodiscard]] static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Orvane::Modules::AdvancedEncryption::Utils
