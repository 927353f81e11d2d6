#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Orvane::Crypto {

/// One-shot digests over bytes; the save store, the checksum module and the payment signatures use
/// them. Hex texts are written without separators.
class Digests {
public:
    using Sha256Bytes = std::array<std::uint8_t, 32>;

    [[nodiscard]] static Sha256Bytes Sha256(std::span<const std::uint8_t> data);
    [[nodiscard]] static Sha256Bytes Sha256(std::string_view text);
    [[nodiscard]] static std::string Md5LowerHex(std::span<const std::uint8_t> data);

    [[nodiscard]] static std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase);
};

}  // namespace Orvane::Crypto
