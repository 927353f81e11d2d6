/*
 * Computes digests with OpenSSL's one-shot call and writes bytes as hex. The text overload only
 * reinterprets its characters as bytes, and a failing digest throws std::runtime_error rather than
 * returning a partial result.
 */
#include "foundation/modules/Encryption/Digests.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Orvane::Crypto {

namespace {

// Borrows the characters without copying, so the span is valid only as long as the text behind it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Digests::Sha256Bytes Digests::Sha256(std::span<const std::uint8_t> data) {
    Sha256Bytes out{};
    unsigned int length = 0;
    // The reported length must also match the array, so a returned digest is always completely
    // filled.
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != out.size()) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    return out;
}

Digests::Sha256Bytes Digests::Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}

std::string Digests::Md5LowerHex(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 16> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != out.size()) {
        throw std::runtime_error("MD5 digest failed");
    }
    return ToHex(out, false);
}

std::string Digests::ToHex(std::span<const std::uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // High half first, and leading zeros stay: 0x0A becomes "0a", so n bytes always give 2n
        // digits.
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace Orvane::Crypto
