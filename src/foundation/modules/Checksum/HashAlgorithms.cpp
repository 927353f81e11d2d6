/*
 * Hands out OpenSSL digest descriptors, each looked up on first request and then kept. The public
 * methods differ only in the Kind they pass to Get, which finds that kind's slot, fills it if it
 * is empty and returns a borrowed pointer. The slot keeps ownership, so callers must not free what
 * they receive.
 */
#include "foundation/modules/Checksum/HashAlgorithms.h"

#include "engine/reset/ResetList.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace Orvane::Modules::ChecksumChecker {

namespace {

struct MdFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

// These values index both kNames and Fetched::digests, so their order must match kNames; kCount
// only sizes the arrays.
enum Kind : std::size_t { kMD5, kSHA1, kSHA256, kSHA384, kSHA512, kRIPEMD160, kCount };

constexpr std::array<const char*, kCount> kNames{"MD5",    "SHA1",   "SHA256",
                                                 "SHA384", "SHA512", "RIPEMD160"};

struct Fetched {
    std::array<std::unique_ptr<EVP_MD, MdFree>, kCount> digests;
};

const evp_md_st* Get(Kind kind) {
    static Engine::Single<Fetched> fetched;
    auto& slot = fetched.Get().digests[kind];
    if (!slot) {
        slot.reset(EVP_MD_fetch(nullptr, kNames[kind], nullptr));
        // A failed fetch leaves the slot empty, so the next request tries again.
        if (!slot) {
            throw ChecksumCheckerModule::ChecksumCheckerException(
                std::string("Unknown hash algorithm '") + kNames[kind] + "'");
        }
    }
    return slot.get();
}

}  // namespace

const evp_md_st* HashAlgorithms::MD5() {
    return Get(kMD5);
}
const evp_md_st* HashAlgorithms::SHA1() {
    return Get(kSHA1);
}
const evp_md_st* HashAlgorithms::SHA256() {
    return Get(kSHA256);
}
const evp_md_st* HashAlgorithms::SHA384() {
    return Get(kSHA384);
}
const evp_md_st* HashAlgorithms::SHA512() {
    return Get(kSHA512);
}
const evp_md_st* HashAlgorithms::RIPEMD160() {
    return Get(kRIPEMD160);
}

}  // namespace Orvane::Modules::ChecksumChecker
