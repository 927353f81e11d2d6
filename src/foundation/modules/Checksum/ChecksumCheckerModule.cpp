/*
 * Computes digests through OpenSSL and compares them with a registry of expected checksums. Both
 * hashing methods first resolve the algorithm name through Algorithm, which fetches a digest once
 * and caches it, and both end in the same hex form, so their results can be compared. The Add
 * methods hash and then store an entry; the Check methods find an entry and hash the given content
 * with the algorithm that entry names. Failures detected here are reported as
 * ChecksumCheckerException.
 */
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"

#include "foundation/modules/Encryption/Digests.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

namespace Orvane::Modules::ChecksumChecker {

namespace {

// Lets a unique_ptr free the context, so the throws in the middle of hashing a file do not leak
// it.
struct MdContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdContext = std::unique_ptr<EVP_MD_CTX, MdContextDeleter>;

/// The names the game's data may name, mapped to the cipher library's names.
const char* LibraryName(const std::string& name) {
    // The match is exact, including letter case: "SHA256" is found, "sha256" gives null and
    // Algorithm then throws.
    static const std::array<std::pair<const char*, const char*>, 6> kNames{{
        {"MD5", "MD5"},
        {"SHA1", "SHA1"},
        {"SHA256", "SHA256"},
        {"SHA384", "SHA384"},
        {"SHA512", "SHA512"},
        {"RIPEMD160", "RIPEMD160"},
    }};
    for (const auto& [ours, library] : kNames) {
        if (name == ours) {
            return library;
        }
    }
    return nullptr;
}

}  // namespace

void ChecksumCheckerModule::MdDeleter::operator()(evp_md_st* md) const {
    EVP_MD_free(md);
}

ChecksumCheckerModule::ChecksumCheckerModule() = default;
ChecksumCheckerModule::~ChecksumCheckerModule() = default;

void ChecksumCheckerModule::Dispose() {
    // Frees the fetched digests but leaves the registry as it is. Hashing still works afterwards,
    // since Algorithm fetches again on demand. Pointers obtained from Algorithm earlier are no
    // longer valid.
    algorithms.clear();
}

const evp_md_st* ChecksumCheckerModule::Algorithm(const std::string& name) {
    if (const auto it = algorithms.find(name); it != algorithms.end()) {
        return it->second.get();
    }
    const char* library = LibraryName(name);
    // EVP_MD_fetch returns a reference that the caller must release with EVP_MD_free. The map
    // takes it over below, and callers get a plain pointer they must not free. A name that fails
    // is not cached.
    EVP_MD* md = library != nullptr ? EVP_MD_fetch(nullptr, library, nullptr) : nullptr;
    if (md == nullptr) {
        throw ChecksumCheckerException("Unknown hash algorithm '" + name + "'");
    }
    return algorithms.emplace(name, std::unique_ptr<evp_md_st, MdDeleter>(md)).first->second.get();
}

std::string ChecksumCheckerModule::CreateHashFromString(std::string_view toHash,
                                                        const std::string& algorithm) {
    const EVP_MD* md = Algorithm(algorithm);
    // The buffer has room for the largest digest, and length receives the bytes really written.
    // SHA256 writes 32 bytes, so the result has 64 hex digits.
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(toHash.data(), toHash.size(), digest.data(), &length, md, nullptr) != 1) {
        throw ChecksumCheckerException("Hashing with '" + algorithm + "' failed");
    }
    return Crypto::Digests::ToHex({digest.data(), length}, true);
}

std::string ChecksumCheckerModule::CreateHashFromFile(const std::string& filePath,
                                                      const std::string& algorithm) {
    // Resolved before the file is opened, so an unknown algorithm is reported even when the path
    // is wrong as well.
    const EVP_MD* md = Algorithm(algorithm);
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        throw ChecksumCheckerException("Cannot open the file '" + filePath + "'");
    }
    MdContext ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
        throw ChecksumCheckerException("Hashing with '" + algorithm + "' failed");
    }
    std::vector<char> buffer(100000);
    // The last read usually comes up short and sets the fail state, yet gcount still tells how
    // many bytes arrived, so they are hashed before the loop ends. A file of 250000 bytes is read
    // as 100000, 100000 and 50000. An empty file adds nothing and gives the digest of empty input.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), got) != 1) {
            throw ChecksumCheckerException("Hashing with '" + algorithm + "' failed");
        }
    }
    // Reaching the end also stops the loop, so bad() is what tells a real read error from a normal
    // finish.
    if (in.bad()) {
        throw ChecksumCheckerException("Cannot read the file '" + filePath + "'");
    }
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1) {
        throw ChecksumCheckerException("Hashing with '" + algorithm + "' failed");
    }
    return Crypto::Digests::ToHex({digest.data(), length}, true);
}

std::string ChecksumCheckerModule::JsonRepresentation() const {
    return checksums.ToJson();
}

void ChecksumCheckerModule::InitializeFromJson(std::string_view json) {
    // Empty input keeps the current registry; it does not clear it.
    if (json.empty()) {
        return;
    }
    try {
        // Replaces the whole registry rather than merging into it. The new one is built completely
        // before the assignment, so a parse failure leaves the old entries in place.
        checksums = Checksums(json);
    } catch (const Checksums::ChecksumsException& e) {
        throw ChecksumCheckerException(e.what());
    }
}

std::string ChecksumCheckerModule::GetChecksumById(const std::string& id) const {
    const auto* entry = checksums.GetById(id);
    if (entry == nullptr) {
        throw ChecksumCheckerException("Unable to find a entry for identifier = " + id);
    }
    return entry->Checksum;
}

std::string ChecksumCheckerModule::GetChecksumByFile(const std::string& url) const {
    const auto* entry = checksums.GetByUrl(url);
    if (entry == nullptr) {
        throw ChecksumCheckerException("Unable to find a entry for url = " + url);
    }
    return entry->Checksum;
}

void ChecksumCheckerModule::AddHashForFile(const std::string& identifier,
                                           const std::string& fileUrl,
                                           const std::string& algorithm) {
    if (checksums.Contains(identifier)) {
        throw ChecksumCheckerException("Entry '" + identifier + "' already exists!");
    }
    // fileUrl serves both as the path to read and as the URL stored for later lookup. The hash is
    // computed before Add runs, so a failure leaves the registry unchanged.
    checksums.Add(
        ChecksumEntry(identifier, fileUrl, CreateHashFromFile(fileUrl, algorithm), algorithm));
}

void ChecksumCheckerModule::AddHashForString(const std::string& identifier,
                                             std::string_view content,
                                             const std::string& algorithm) {
    if (checksums.Contains(identifier)) {
        throw ChecksumCheckerException("Entry '" + identifier + "' already exists!");
    }
    checksums.Add(ChecksumEntry(identifier, CreateHashFromString(content, algorithm), algorithm));
}

void ChecksumCheckerModule::RemoveHash(const std::string& identifier) {
    const auto* entry = checksums.GetById(identifier);
    if (entry == nullptr) {
        throw ChecksumCheckerException("Entry '" + identifier + "' doesn't exists!");
    }
    // The reference points into the registry's own list, so entry must not be used after this
    // call.
    checksums.Remove(*entry);
}

void ChecksumCheckerModule::ClearHashes() {
    checksums.Clear();
}

bool ChecksumCheckerModule::CheckString(const std::string& identifier,
                                        std::string_view contentToHash) {
    const auto* entry = checksums.GetById(identifier);
    if (entry == nullptr) {
        throw ChecksumCheckerException("Unable to find a entry for identifier = " + identifier);
    }
    // The comparison is exact, so a checksum loaded from JSON must be in upper-case hex to match.
    return entry->Checksum == CreateHashFromString(contentToHash, entry->Algorithm);
}

bool ChecksumCheckerModule::CheckFile(const std::string& fileUrl, std::string_view fileToCheck) {
    const auto* entry = checksums.GetByUrl(fileUrl);
    if (entry == nullptr) {
        throw ChecksumCheckerException("Unable to find a entry for url = " + fileUrl);
    }
    // fileToCheck is hashed as content; no file is opened here. The URL only selects the entry.
    return entry->Checksum == CreateHashFromString(fileToCheck, entry->Algorithm);
}

}  // namespace Orvane::Modules::ChecksumChecker
