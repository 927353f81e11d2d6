/*
 * The contract a cipher fulfils for raw bytes, texts and files. It has no password of its own:
 * each operation receives one, and all of them are const.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::AdvancedEncryption::Cryptors {

/// A symmetric cipher over bytes and over Base64 texts.
class ICryptor {
public:
    // Needed because the module owns its cipher through a unique_ptr to this type and destroys it
    // that way.
    virtual ~ICryptor() = default;

    // Data comes first and password second; both have the same type, so swapped arguments would
    // still compile. The spans own nothing and must stay valid during the call.
    [[nodiscard]] virtual std::vector<std::uint8_t> Decrypt(
        std::span<const std::uint8_t> bytesToBeDecrypted,
        std::span<const std::uint8_t> passwordBytes) const = 0;
    [[nodiscard]] virtual std::vector<std::uint8_t> Encrypt(
        std::span<const std::uint8_t> bytesToBeEncrypted,
        std::span<const std::uint8_t> passwordBytes) const = 0;
    // Here too text and password share a type, and the flag must match the one used when
    // encrypting.
    [[nodiscard]] virtual std::string DecryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool decompressText) const = 0;
    [[nodiscard]] virtual std::string EncryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool compressText) const = 0;
    [[nodiscard]] virtual std::vector<std::uint8_t> EncryptFile(
        const std::string& filePath, std::string_view password) const = 0;
    [[nodiscard]] virtual std::vector<std::uint8_t> DecryptFile(
        const std::string& filePath, std::string_view password) const = 0;
};

}  // namespace Orvane::Modules::AdvancedEncryption::Cryptors
