#include "foundation/modules/Encryption/Base64.h"

#include "foundation/modules/Encryption/EncryptionException.h"

#include <array>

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
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    // Local pointers: writes through a char pointer could otherwise alias everything in reach.
    const std::uint8_t* in = bytes.data();
    const std::uint8_t* const end = in + bytes.size() / 3 * 3;
    char* o = out.data();
    for (; in != end; in += 3, o += 4) {
        const std::uint32_t v = (in[0] << 16) | (in[1] << 8) | in[2];
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() % 3;
    if (rest > 0) {
        std::uint32_t v = in[0] << 16;
        if (rest == 2) {
            v |= in[1] << 8;
        }
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        o[3] = '=';
    }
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

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw EncryptionException("Base64 text has a length of " + std::to_string(text.size()) +
                                  ", not a multiple of 4");
    }
    if (text.empty()) {
        return {};
    }
    const std::size_t groups = text.size() / 4;
    std::vector<std::uint8_t> out(groups * 3);
    // Every group but the last holds no padding: four table look-ups, one check for all of them
    // (an invalid character reads as -1, which leaves its sign in the union of all).
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::uint8_t* o = out.data();
    std::int32_t invalid = 0;
    for (std::size_t g = 0; g + 1 < groups; ++g, in += 4, o += 3) {
        const std::int32_t a = kDecode[in[0]];
        const std::int32_t b = kDecode[in[1]];
        const std::int32_t c = kDecode[in[2]];
        const std::int32_t d = kDecode[in[3]];
        invalid |= a | b | c | d;
        const std::uint32_t v =
            (static_cast<std::uint32_t>(a) << 18) | (static_cast<std::uint32_t>(b) << 12) |
            (static_cast<std::uint32_t>(c) << 6) | static_cast<std::uint32_t>(d);
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
    }
    if (invalid < 0) {
        // Find the first bad character for the message.
        for (std::size_t i = 0; i + 4 < text.size(); i += 4) {
            (void)DecodeGroup(text, i, false, out.data());
        }
    }
    const std::size_t kept = DecodeGroup(text, text.size() - 4, true, o);
    out.resize(out.size() - (3 - kept));
    return out;
}

}  // namespace Orvane::Modules::AdvancedEncryption::Utils
