#pragma once

#include "core/init/ICheckable.h"
#include "core/init/IDecryptable.h"
#include "core/init/RawDataContainer.h"

#include <string>

namespace QueloHospitalMobile::Container {

/// A text that arrives in a protected form: it is stored as loaded, made readable by `Decrypt`
/// (which takes the loaded text over unchanged) and verified by `Check` against the checksum
/// table of the `ChecksumContainer`.
class ProtectedDataContainer : public RawDataContainer, public IDecryptable, public ICheckable {
public:
    using RawDataContainer::RawDataContainer;

    [[nodiscard]] const std::string& Name() const override { return RawDataContainer::Name(); }
    void SetName(std::string value) override { RawDataContainer::SetName(std::move(value)); }

    /// The text as loaded.
    [[nodiscard]] const std::string& Loaded() const override { return encrypted; }
    /// A different text than the one held makes the container decryptable again.
    void SetLoaded(std::string text) override;
    /// The decrypted text.
    [[nodiscard]] const std::string& RawData() const override { return decrypted; }
    /// Stores the decrypted text and allows initialisation; raises no change event.
    void SetRawData(std::string text) override;

    [[nodiscard]] const std::string& Decrypted() const override { return decrypted; }
    void SetDecrypted(std::string text) { SetRawData(std::move(text)); }
    [[nodiscard]] const std::string& Encrypted() const override { return encrypted; }
    void SetEncrypted(std::string text) { SetLoaded(std::move(text)); }
    [[nodiscard]] bool IsDecrypted() const override { return isDecrypted; }
    [[nodiscard]] bool CanBeDecrypted() const override { return canBeDecrypted; }
    void Decrypt() override;

    [[nodiscard]] bool HasBeenChecked() const override { return hasBeenChecked; }
    [[nodiscard]] bool IsValid() const override { return isValid; }
    [[nodiscard]] const std::string& ContentToCheck() const override { return decrypted; }
    /// Asks the checksum table whether the loaded text is valid for this name. Without a table
    /// (the checksum container has not been decrypted) the text counts as not valid.
    void Check() override;

protected:
    /// What the container does once its text has been decrypted.
    virtual void InitializeAfterDecrypt() = 0;

private:
    std::string encrypted;
    std::string decrypted;  // kept apart from the base's text
    bool hasBeenChecked = false;
    bool isValid = false;
    bool isDecrypted = false;
    bool canBeDecrypted = false;
};

}  // namespace QueloHospitalMobile::Container
