#pragma once

#include <stdexcept>
#include <string>

namespace Orvane::Modules::AdvancedEncryption {

/// A text or file that cannot be encrypted or decrypted: bad Base64, a wrong password or damaged
/// cipher text, a missing file. The message never holds the text itself.
class EncryptionException : public std::runtime_error {
public:
    explicit EncryptionException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Orvane::Modules::AdvancedEncryption
