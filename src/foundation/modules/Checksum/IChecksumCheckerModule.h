/*
 * Declares an abstract store of checksums kept under identifiers, together with one-off hashing of
 * texts and files. The algorithm is picked by name at the moment a hash is added or created, while
 * the checks take only the identifier or URL and the content.
 */
#pragma once

#include "foundation/modules/Core/IModule.h"

#include <string>
#include <string_view>

namespace Orvane::Modules::ChecksumChecker {

/// Named checksums of texts and files; the save store hashes its keys through it.
class IChecksumCheckerModule : public virtual Core::IModule {
public:
    [[nodiscard]] virtual std::string JsonRepresentation() const = 0;
    virtual void InitializeFromJson(std::string_view json) = 0;
    [[nodiscard]] virtual std::string GetChecksumById(const std::string& id) const = 0;
    [[nodiscard]] virtual std::string GetChecksumByFile(const std::string& url) const = 0;
    virtual void AddHashForFile(const std::string& identifier, const std::string& fileUrl,
                                const std::string& algorithm) = 0;
    // The content arrives as a view, so an implementation that needs it after the call has to copy
    // it.
    virtual void AddHashForString(const std::string& identifier, std::string_view content,
                                  const std::string& algorithm) = 0;
    virtual void RemoveHash(const std::string& identifier) = 0;
    virtual void ClearHashes() = 0;
    // Both checks are non-const, unlike the getters, so they cannot be called through a const
    // reference to the module.
    [[nodiscard]] virtual bool CheckString(const std::string& identifier,
                                           std::string_view contentToHash) = 0;
    [[nodiscard]] virtual bool CheckFile(const std::string& fileUrl,
                                         std::string_view fileToCheck) = 0;
    [[nodiscard]] virtual std::string CreateHashFromFile(const std::string& filePath,
                                                         const std::string& algorithm) = 0;
    [[nodiscard]] virtual std::string CreateHashFromString(std::string_view toHash,
                                                           const std::string& algorithm) = 0;
};

}  // namespace Orvane::Modules::ChecksumChecker
