/*
 * Binds one cipher, held through a pointer to its interface, to a stored password that calls can
 * fall back on. Choose picks between that password and the one given with the call. The encrypting
 * and decrypting methods are const, so the stored password changes only through SetPassword, and
 * no lock guards it here.
 */
#pragma once

#include "foundation/modules/Encryption/AESCryptor.h"
#include "foundation/modules/Encryption/IAdvancedEncryptionModule.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvane::Modules::AdvancedEncryption {

using SaveSalt = Cryptors::AESCryptor::Salt;

/// The text and file cipher of the save game. An empty text stays empty; an empty password
/// argument means the module's own password.
class AdvancedEncryptionModule : public IAdvancedEncryptionModule {
public:
    // Inside the class this name hides the namespace Cryptors, which is why the cryptor member
    // spells out AdvancedEncryption::Cryptors.
    enum class Cryptors { AES = 0 };

    AdvancedEncryptionModule(std::string password, const SaveSalt& salt,
                             Cryptors usedAlgorithm = Cryptors::AES);
    ~AdvancedEncryptionModule() override = default;
    AdvancedEncryptionModule(const AdvancedEncryptionModule&) = delete;
    AdvancedEncryptionModule& operator=(const AdvancedEncryptionModule&) = delete;

    // The lifecycle hooks do nothing; after Dispose the password and the cryptor stay until the
    // destructor.
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}

    [[nodiscard]] std::string Password() const override { return password; }
    void SetPassword(std::string value) override { password = std::move(value); }

    [[nodiscard]] std::string EncryptString(std::string_view text, std::string_view password,
                                            bool compressText) const override;
    [[nodiscard]] std::string DecryptString(std::string_view text, std::string_view password,
                                            bool decompressText) const override;
    [[nodiscard]] std::vector<std::uint8_t> EncryptFile(const std::string& filePath,
                                                        std::string_view password) const override;
    [[nodiscard]] std::vector<std::uint8_t> DecryptFile(const std::string& filePath,
                                                        std::string_view password) const override;

private:
    // Returns a view, not a copy: do not hold the result across SetPassword, which may replace the
    // characters it refers to.
    [[nodiscard]] std::string_view Choose(std::string_view given) const;

    std::unique_ptr<AdvancedEncryption::Cryptors::ICryptor> cryptor;
    std::string password;
};

}  // namespace Orvane::Modules::AdvancedEncryption
