#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Crypto {

/// Digests and random texts for signing requests to the maker's services.
class CryptoHelper {
public:
    /// MD5 of the UTF-8 bytes, 32 lower-case hex digits.
    [[nodiscard]] static std::string CreateMD5(std::string_view txt);
    /// SHA-256 of the UTF-8 bytes, the raw 32 bytes.
    [[nodiscard]] static std::array<std::uint8_t, 32> GetSHA256Hash(std::string_view hashBase);
    /// `length` lower-case hex digits (at most 64) from the system's cryptographic random source.
    [[nodiscard]] static std::string GetRandomString(int length);
};

}  // namespace Orvane::Crypto
