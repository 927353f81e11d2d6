/*
 * Declares the checksum module, which joins two separate pieces of state: the registry of expected
 * checksums and a cache of fetched OpenSSL digests. Registry methods work on the first, hashing
 * fills the second, and the Check methods use both. Dispose empties just the cache.
 */
#pragma once

#include "foundation/modules/Checksum/Checksums.h"
#include "foundation/modules/Checksum/IChecksumCheckerModule.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Forward declaration of the struct behind OpenSSL's EVP_MD, so this header does not need to
// include the OpenSSL headers.
struct evp_md_st;

namespace Orvane::Modules::ChecksumChecker {

/// Digests of texts and files by algorithm name ("MD5", "SHA1", "SHA256", "SHA384", "SHA512",
/// "RIPEMD160") as upper-case hex, and a registry of expected checksums to check texts against.
/// The save store hashes every key with it.
class ChecksumCheckerModule : public IChecksumCheckerModule {
public:
    // Also stands in for Checksums::ChecksumsException, which InitializeFromJson catches and
    // rethrows as this type with the same message.
    class ChecksumCheckerException : public std::runtime_error {
    public:
        explicit ChecksumCheckerException(const std::string& message)
            : std::runtime_error(message) {}
    };

    ChecksumCheckerModule();
    ~ChecksumCheckerModule() override;
    ChecksumCheckerModule(const ChecksumCheckerModule&) = delete;
    ChecksumCheckerModule& operator=(const ChecksumCheckerModule&) = delete;

    void OnRegister() override {}
    void OnGameInitialized() override {}
    /// Drops the cached algorithms.
    void Dispose() override;

    [[nodiscard]] std::string JsonRepresentation() const override;
    void InitializeFromJson(std::string_view json) override;
    [[nodiscard]] std::string GetChecksumById(const std::string& id) const override;
    [[nodiscard]] std::string GetChecksumByFile(const std::string& url) const override;
    void AddHashForFile(const std::string& identifier, const std::string& fileUrl,
                        const std::string& algorithm) override;
    void AddHashForString(const std::string& identifier, std::string_view content,
                          const std::string& algorithm) override;
    void RemoveHash(const std::string& identifier) override;
    void ClearHashes() override;
    // Not const, because hashing may add an algorithm to the cache.
    [[nodiscard]] bool CheckString(const std::string& identifier,
                                   std::string_view contentToHash) override;
    [[nodiscard]] bool CheckFile(const std::string& fileUrl, std::string_view fileToCheck) override;
    [[nodiscard]] std::string CreateHashFromFile(const std::string& filePath,
                                                 const std::string& algorithm) override;
    [[nodiscard]] std::string CreateHashFromString(std::string_view toHash,
                                                   const std::string& algorithm) override;

    // A live view, not a snapshot: later additions and removals show through it, and it must not
    // outlive the module.
    [[nodiscard]] const Checksums& Registry() const { return checksums; }

private:
    struct MdDeleter {
        void operator()(evp_md_st* md) const;
    };

    // The result is owned by the cache and stays valid until Dispose or the module's destruction.
    [[nodiscard]] const evp_md_st* Algorithm(const std::string& name);

    Checksums checksums;
    std::map<std::string, std::unique_ptr<evp_md_st, MdDeleter>> algorithms;
};

}  // namespace Orvane::Modules::ChecksumChecker
