/*
 * Puts a default password and a ready cryptor behind the text and file calls. Each of these
 * resolves its password through Choose and hands the work to the AESCryptor that the constructor
 * built with the given salt. Empty text is answered without the cryptor, while file calls always
 * reach it.
 */
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"

namespace Orvane::Modules::AdvancedEncryption {

AdvancedEncryptionModule::AdvancedEncryptionModule(std::string password, const SaveSalt& salt,
                                                   Cryptors /*usedAlgorithm*/)
    : cryptor(std::make_unique<AdvancedEncryption::Cryptors::AESCryptor>(salt)),
      password(std::move(password)) {}

// The view points into the member or into the caller's text, so use it while both are unchanged.
// An empty password means the default one.
std::string_view AdvancedEncryptionModule::Choose(std::string_view given) const {
    return given.empty() ? std::string_view(password) : given;
}

std::string AdvancedEncryptionModule::EncryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool compressText) const {
    // Uncompressed, an empty text would otherwise still become a 16-byte block, made of the 8-byte
    // prefix and padding.
    if (text.empty()) {
        return {};
    }
    return cryptor->EncryptString(text, Choose(password), compressText);
}

std::string AdvancedEncryptionModule::DecryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool decompressText) const {
    // Mirrors EncryptString, so an empty text survives the round trip.
    if (text.empty()) {
        return {};
    }
    return cryptor->DecryptString(text, Choose(password), decompressText);
}

std::vector<std::uint8_t> AdvancedEncryptionModule::EncryptFile(const std::string& filePath,
                                                                std::string_view password) const {
    return cryptor->EncryptFile(filePath, Choose(password));
}

std::vector<std::uint8_t> AdvancedEncryptionModule::DecryptFile(const std::string& filePath,
                                                                std::string_view password) const {
    return cryptor->DecryptFile(filePath, Choose(password));
}

}  // namespace Orvane::Modules::AdvancedEncryption
