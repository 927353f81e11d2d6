#include "foundation/modules/Encryption/AESCryptor.h"

#include "foundation/modules/Encryption/Base64.h"
#include "foundation/modules/Encryption/Compressor.h"
#include "foundation/modules/Encryption/Digests.h"
#include "foundation/modules/Encryption/EncryptionException.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace Orvane::Modules::AdvancedEncryption::Cryptors {

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        throw EncryptionException("Cannot open the file '" + filePath + "'");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw EncryptionException("Cannot read the file '" + filePath + "'");
    }
    return bytes;
}

}  // namespace

AESCryptor::AESCryptor(const Salt& salt) : salt(salt) {}

AESCryptor::~AESCryptor() {
    OPENSSL_cleanse(cache.key.data(), cache.key.size());
    OPENSSL_cleanse(cache.iv.data(), cache.iv.size());
    if (!cache.passwordBytes.empty()) {
        OPENSSL_cleanse(cache.passwordBytes.data(), cache.passwordBytes.size());
    }
}

std::array<std::uint8_t, 8> AESCryptor::GetRandomBytes() {
    std::array<std::uint8_t, 8> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw EncryptionException("The system's random source gave no bytes");
    }
    return bytes;
}

void AESCryptor::Derive(std::span<const std::uint8_t> passwordBytes,
                        std::array<std::uint8_t, 32>& key, std::array<std::uint8_t, 16>& iv) const {
    std::lock_guard lock(cacheMutex);
    if (!cache.valid || !std::equal(cache.passwordBytes.begin(), cache.passwordBytes.end(),
                                    passwordBytes.begin(), passwordBytes.end())) {
        std::array<std::uint8_t, 48> derived{};
        if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordBytes.data()),
                              static_cast<int>(passwordBytes.size()), salt.data(),
                              static_cast<int>(salt.size()), kIterations, EVP_sha1(),
                              static_cast<int>(derived.size()), derived.data()) != 1) {
            throw EncryptionException("Key derivation failed");
        }
        std::copy_n(derived.begin(), 32, cache.key.begin());
        std::copy_n(derived.begin() + 32, 16, cache.iv.begin());
        OPENSSL_cleanse(derived.data(), derived.size());
        cache.passwordBytes.assign(passwordBytes.begin(), passwordBytes.end());
        cache.valid = true;
    }
    key = cache.key;
    iv = cache.iv;
}

std::vector<std::uint8_t> AESCryptor::Run(std::span<const std::uint8_t> input,
                                          std::span<const std::uint8_t> passwordBytes,
                                          bool encrypt) const {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
    Derive(passwordBytes, key, iv);

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        OPENSSL_cleanse(key.data(), key.size());
        throw EncryptionException("Cipher set-up failed");
    }
    OPENSSL_cleanse(key.data(), key.size());
    if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
        throw EncryptionException("Cipher text of " + std::to_string(input.size()) +
                                  " bytes is not a whole number of blocks");
    }

    std::vector<std::uint8_t> out(input.size() + 16);
    int written = 0;
    std::size_t total = 0;
    // EVP lengths are int: feed large inputs in slices.
    constexpr std::size_t kSlice = 1 << 30;
    for (std::size_t offset = 0; offset < input.size(); offset += kSlice) {
        const std::size_t n = std::min(kSlice, input.size() - offset);
        if (EVP_CipherUpdate(ctx.get(), out.data() + total, &written, input.data() + offset,
                             static_cast<int>(n)) != 1) {
            throw EncryptionException("Cipher failed");
        }
        total += static_cast<std::size_t>(written);
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
        throw EncryptionException(encrypt ? "Cipher failed"
                                          : "Padding is invalid: wrong password or damaged data");
    }
    total += static_cast<std::size_t>(written);
    out.resize(total);
    return out;
}

std::vector<std::uint8_t> AESCryptor::Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted,
                                              std::span<const std::uint8_t> passwordBytes) const {
    return Run(bytesToBeEncrypted, passwordBytes, true);
}

std::vector<std::uint8_t> AESCryptor::Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                                              std::span<const std::uint8_t> passwordBytes) const {
    return Run(bytesToBeDecrypted, passwordBytes, false);
}

std::string AESCryptor::EncryptString(std::string_view text, std::string_view password,
                                      bool compressText) const {
    const auto passwordBytes = Crypto::Digests::Sha256(password);
    std::vector<std::uint8_t> plain;
    const auto prefix = GetRandomBytes();
    if (compressText) {
        const auto packed = Utils::Compressor::Compress(AsBytes(text));
        plain.reserve(prefix.size() + packed.size());
        plain.insert(plain.end(), prefix.begin(), prefix.end());
        plain.insert(plain.end(), packed.begin(), packed.end());
    } else {
        const auto bytes = AsBytes(text);
        plain.reserve(prefix.size() + bytes.size());
        plain.insert(plain.end(), prefix.begin(), prefix.end());
        plain.insert(plain.end(), bytes.begin(), bytes.end());
    }
    return Utils::Base64::Encode(Encrypt(plain, passwordBytes));
}

std::string AESCryptor::DecryptString(std::string_view text, std::string_view password,
                                      bool decompressText) const {
    const auto passwordBytes = Crypto::Digests::Sha256(password);
    const auto decrypted = Decrypt(Utils::Base64::Decode(text), passwordBytes);
    if (decrypted.size() < kPrefixLength) {
        throw EncryptionException("Decrypted data is shorter than its random prefix");
    }
    const std::span<const std::uint8_t> rest(decrypted.data() + kPrefixLength,
                                             decrypted.size() - kPrefixLength);
    if (decompressText) {
        const auto unpacked = Utils::Compressor::Decompress(rest);
        return {unpacked.begin(), unpacked.end()};
    }
    return {rest.begin(), rest.end()};
}

std::vector<std::uint8_t> AESCryptor::EncryptFile(const std::string& filePath,
                                                  std::string_view password) const {
    return Encrypt(ReadWholeFile(filePath), Crypto::Digests::Sha256(password));
}

std::vector<std::uint8_t> AESCryptor::DecryptFile(const std::string& filePath,
                                                  std::string_view password) const {
    return Decrypt(ReadWholeFile(filePath), Crypto::Digests::Sha256(password));
}

}  // namespace Orvane::Modules::AdvancedEncryption::Cryptors
