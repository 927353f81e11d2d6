#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Orvane::Modules::AdvancedEncryption::Utils {

/// Raw deflate both ways. The save never asks for it; it stays for texts encrypted with
/// compression on.
class Compressor {
public:
    [[nodiscard]] static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);
    /// Throws EncryptionException on a damaged or cut stream.
    [[nodiscard]] static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data);
};

}  // namespace Orvane::Modules::AdvancedEncryption::Utils
