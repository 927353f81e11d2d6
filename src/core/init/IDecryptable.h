#pragma once

#include <string>

/// A text that arrives protected and is made readable by `Decrypt`.
class IDecryptable {
public:
    virtual ~IDecryptable() = default;

    [[nodiscard]] virtual const std::string& Decrypted() const = 0;
    [[nodiscard]] virtual const std::string& Encrypted() const = 0;
    [[nodiscard]] virtual bool IsDecrypted() const = 0;
    [[nodiscard]] virtual bool CanBeDecrypted() const = 0;
    virtual void Decrypt() = 0;
};
