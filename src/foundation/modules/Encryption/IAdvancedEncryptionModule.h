/*
 * Lets callers encrypt and decrypt texts and files without knowing the cipher, with a password
 * kept by the module alongside the one passed per call.
 */
#pragma once

#include "foundation/modules/Core/IModule.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::AdvancedEncryption {

/// The cipher the save store passes its text through.
class IAdvancedEncryptionModule : public virtual Core::IModule {
public:
    // Returned by value, so a later SetPassword does not alter a text already obtained.
    [[nodiscard]] virtual std::string Password() const = 0;
    virtual void SetPassword(std::string value) = 0;
    [[nodiscard]] virtual std::string EncryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool compressText) const = 0;
    // The caller has to remember whether the text was compressed and pass the matching flag; a raw
    // deflate stream has no header to recognise it by.
    [[nodiscard]] virtual std::string DecryptString(std::string_view text,
                                                    std::string_view password,
                                                    bool decompressText) const = 0;
    // The result comes back as bytes; no parameter names an output file.
    [[nodiscard]] virtual std::vector<std::uint8_t> EncryptFile(
        const std::string& filePath, std::string_view password) const = 0;
    [[nodiscard]] virtual std::vector<std::uint8_t> DecryptFile(
        const std::string& filePath, std::string_view password) const = 0;
};

}  // namespace Orvane::Modules::AdvancedEncryption
