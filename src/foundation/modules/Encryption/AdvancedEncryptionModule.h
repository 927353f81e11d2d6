#pragma once

#include "foundation/modules/Encryption/AESCryptor.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvane::Modules::AdvancedEncryption {

using SaveSalt = Cryptors::AESCryptor::Salt;

/// The text and file cipher of the save game. An empty text stays empty; an empty password
/// argument means the module's own password.
class AdvancedEncryptionModule {
public:
    enum class Cryptors { AES = 0 };

    AdvancedEncryptionModule(std::string password, const SaveSalt& salt,
                             Cryptors usedAlgorithm = Cryptors::AES);
    virtual ~AdvancedEncryptionModule() = default;
    AdvancedEncryptionModule(const AdvancedEncryptionModule&) = delete;
    AdvancedEncryptionModule& operator=(const AdvancedEncryptionModule&) = delete;

    virtual void OnRegister() {}
    virtual void OnGameInitialized() {}
    virtual void Dispose() {}

    [[nodiscard]] virtual std::string Password() const { return password; }
    virtual void SetPassword(std::string value) { password = std::move(value); }

    [[nodiscard]] virtual std::string EncryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool compressText) const;
    [[nodiscard]] virtual std::string DecryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool decompressText) const;
    [[nodiscard]] virtual std::vector<std::uint8_t> EncryptFile(const std::string& filePath,
                                                                std::string_view password) const;
    [[nodiscard]] virtual std::vector<std::uint8_t> DecryptFile(const std::string& filePath,
                                                                std::string_view password) const;

private:
    [[nodiscard]] std::string_view Choose(std::string_view given) const;

    std::unique_ptr<AdvancedEncryption::Cryptors::ICryptor> cryptor;
    std::string password;
};

}  // namespace Orvane::Modules::AdvancedEncryption
