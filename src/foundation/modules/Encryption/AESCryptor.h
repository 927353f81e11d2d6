#pragma once

#include "foundation/modules/Encryption/ICryptor.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace Orvane::Modules::AdvancedEncryption::Cryptors {

/// AES-256-CBC with PKCS#7 padding. Key and IV come from PBKDF2-HMAC-SHA1 over the password bytes
/// (for texts: the SHA-256 of the password) with the 8-byte salt and 1000 rounds: the first 32
/// derived bytes are the key, the next 16 the IV. Texts get 8 fresh random bytes in front before
/// encryption and travel as Base64.
class AESCryptor final : public ICryptor {
public:
    static constexpr int kIterations = 1000;
    static constexpr std::size_t kPrefixLength = 8;
    using Salt = std::array<std::uint8_t, 8>;

    explicit AESCryptor(const Salt& salt);
    ~AESCryptor() override;
    AESCryptor(const AESCryptor&) = delete;
    AESCryptor& operator=(const AESCryptor&) = delete;

    [[nodiscard]] static int GetSaltLength() { return 8; }
    /// 8 bytes from the system's cryptographic random source.
    [[nodiscard]] static std::array<std::uint8_t, 8> GetRandomBytes();

    [[nodiscard]] std::vector<std::uint8_t> Decrypt(
        std::span<const std::uint8_t> bytesToBeDecrypted,
        std::span<const std::uint8_t> passwordBytes) const override;
    [[nodiscard]] std::vector<std::uint8_t> Encrypt(
        std::span<const std::uint8_t> bytesToBeEncrypted,
        std::span<const std::uint8_t> passwordBytes) const override;
    [[nodiscard]] std::string DecryptString(std::string_view text, std::string_view password,
                                            bool decompressText) const override;
    [[nodiscard]] std::string EncryptString(std::string_view text, std::string_view password,
                                            bool compressText) const override;
    [[nodiscard]] std::vector<std::uint8_t> EncryptFile(const std::string& filePath,
                                                        std::string_view password) const override;
    [[nodiscard]] std::vector<std::uint8_t> DecryptFile(const std::string& filePath,
                                                        std::string_view password) const override;

    [[nodiscard]] const Salt& GetSalt() const { return salt; }

private:
    /// The key and IV for these password bytes and this cryptor's salt: derived once per
    /// password and salt for the whole run, whichever cryptor asks.
    void Derive(std::span<const std::uint8_t> passwordBytes, std::array<std::uint8_t, 32>& key,
                std::array<std::uint8_t, 16>& iv) const;
    /// Encrypts or decrypts the parts as one stream.
    [[nodiscard]] std::vector<std::uint8_t> Run(
        std::initializer_list<std::span<const std::uint8_t>> parts,
        std::span<const std::uint8_t> passwordBytes, bool encrypt) const;

    Salt salt;
};

}  // namespace Orvane::Modules::AdvancedEncryption::Cryptors
