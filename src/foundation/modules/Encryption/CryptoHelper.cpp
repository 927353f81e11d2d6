/*
 * Thin text-facing wrappers over Digests, plus a random hex text made by hashing fresh random
 * bytes.
 */
#include "foundation/modules/Encryption/CryptoHelper.h"

#include "foundation/modules/Encryption/Digests.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace Orvane::Crypto {

std::string CryptoHelper::CreateMD5(std::string_view txt) {
    return Digests::Md5LowerHex({reinterpret_cast<const std::uint8_t*>(txt.data()), txt.size()});
}

std::array<std::uint8_t, 32> CryptoHelper::GetSHA256Hash(std::string_view hashBase) {
    return Digests::Sha256(hashBase);
}

std::string CryptoHelper::GetRandomString(int length) {
    // A SHA-256 digest gives 64 hex digits, hence the upper limit. Negative values must be stopped
    // before the cast to size_t below; zero gives an empty text.
    if (length < 0 || length > 64) {
        throw std::out_of_range("GetRandomString: length " + std::to_string(length) +
                                " is outside 0 to 64");
    }
    std::array<std::uint8_t, 32> seed{};
    if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) {
        throw std::runtime_error("The system's random source gave no bytes");
    }
    // A length of 16 keeps the first 16 of the 64 digits, which is 64 bits.
    return Digests::ToHex(Digests::Sha256(seed), false).substr(0, static_cast<std::size_t>(length));
}

}  // namespace Orvane::Crypto
