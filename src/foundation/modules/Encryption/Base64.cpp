#include "foundation/modules/Encryption/Base64.h"

#include "foundation/modules/Encryption/EncryptionException.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Orvane::Modules::AdvancedEncryption::Utils {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        entry = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    const std::size_t size = (bytes.size() + 2) / 3 * 4;
    // OpenSSL writes a terminating zero after the text, and takes its length as an int: large
    // inputs go in slices of whole groups.
    std::string out(size + 1, '\0');
    constexpr std::size_t kSlice = std::size_t{3} << 28;
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kSlice) {
        const std::size_t n = std::min(kSlice, bytes.size() - offset);
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            bytes.data() + offset, static_cast<int>(n)));
    }
    out.resize(size);
    return out;
}

namespace {

/// Decodes one group of four characters, the last of the text (`last`) being the only one that
/// may end in padding; returns the number of bytes it holds.
std::size_t DecodeGroup(std::string_view text, std::size_t i, bool last, std::uint8_t* out) {
    int padding = 0;
    std::uint32_t v = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        const auto c = static_cast<unsigned char>(text[i + j]);
        if (c == '=' && last && j >= 2) {
            ++padding;
            v <<= 6;
            continue;
        }
        const int d = kDecode[c];
        if (d < 0 || padding > 0) {
            throw EncryptionException("Base64 text holds an invalid character at position " +
                                      std::to_string(i + j));
        }
        v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    out[0] = static_cast<std::uint8_t>(v >> 16);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v);
    return static_cast<std::size_t>(3 - padding);
}

}  // namespace

namespace {

/// Throws naming the first character that breaks the rules; only called once the text is known
/// to be bad.
[[noreturn]] void ThrowFirstBad(std::string_view text) {
    std::uint8_t scratch[3];
    for (std::size_t i = 0; i < text.size(); i += 4) {
        (void)DecodeGroup(text, i, i + 4 == text.size(), scratch);
    }
    throw EncryptionException("Base64 text is not valid");
}

}  // namespace

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw EncryptionException("Base64 text has a length of " + std::to_string(text.size()) +
                                  ", not a multiple of 4");
    }
    if (text.empty()) {
        return {};
    }
    // OpenSSL reads '=' anywhere as a zero and skips white space at both ends; what it must not
    // see is refused here: padding only as the last one or two characters, nothing at the ends
    // that is not of the alphabet.
    const std::size_t n = text.size();
    const std::size_t padding = text[n - 1] == '=' ? (text[n - 2] == '=' ? 2 : 1) : 0;
    if (std::memchr(text.data(), '=', n - padding) != nullptr ||
        kDecode[static_cast<unsigned char>(text[0])] < 0 ||
        (padding == 0 && kDecode[static_cast<unsigned char>(text[n - 1])] < 0)) {
        ThrowFirstBad(text);
    }
    std::vector<std::uint8_t> out(n / 4 * 3);
    constexpr std::size_t kSlice = std::size_t{1} << 30;  // whole groups, within an int
    std::size_t decoded = 0;
    for (std::size_t offset = 0; offset < n; offset += kSlice) {
        const std::size_t length = std::min(kSlice, n - offset);
        const int got = EVP_DecodeBlock(
            out.data() + decoded, reinterpret_cast<const unsigned char*>(text.data() + offset),
            static_cast<int>(length));
        if (got < 0) {
            ThrowFirstBad(text);
        }
        decoded += static_cast<std::size_t>(got);
    }
    out.resize(decoded - padding);
    return out;
}

}  // namespace Orvane::Modules::AdvancedEncryption::Utils
