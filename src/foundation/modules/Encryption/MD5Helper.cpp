/*
 * Reduces UTF-8 text to ASCII with question marks, then hashes the result through the byte
 * overload.
 */
#include "foundation/modules/Encryption/MD5Helper.h"

#include "foundation/modules/Encryption/Digests.h"

std::string MD5Helper::CalculateHash(std::string_view input) {
    std::string ascii;
    ascii.reserve(input.size());
    for (std::size_t i = 0; i < input.size();) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // A UTF-8 lead byte says how long its character is; a stray byte stands for itself.
        std::size_t length = 1;
        // The high bits of the lead byte give the length: 0xC3 is 110 followed by 00011, so two
        // bytes.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
        }
        std::size_t n = 1;
        // Takes only continuation bytes that are really there, so a character cut short neither
        // reads past the end nor swallows the next one.
        while (n < length && i + n < input.size() &&
               (static_cast<unsigned char>(input[i + n]) & 0xC0) == 0x80) {
            ++n;
        }
        ascii.append(n == 4 ? 2 : 1, '?');
        i += n;
    }
    // The explicit span selects the byte overload; passing the string itself would call this
    // method again.
    return CalculateHash(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(ascii.data()), ascii.size()));
}

std::string MD5Helper::CalculateHash(std::span<const std::uint8_t> bytes) {
    return Orvane::Crypto::Digests::Md5LowerHex(bytes);
}
