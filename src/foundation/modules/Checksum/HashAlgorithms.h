#pragma once

struct evp_md_st;

namespace Orvane::Modules::ChecksumChecker {

/// The six digests the checksum texts may be made with, each fetched from the cipher library the
/// first time it is asked for and the same one handed out after that (until the reset list puts
/// the game back to its start). The checksum module keeps a table of its own, by name.
class HashAlgorithms {
public:
    HashAlgorithms() = delete;

    [[nodiscard]] static const evp_md_st* MD5();
    [[nodiscard]] static const evp_md_st* SHA1();
    [[nodiscard]] static const evp_md_st* SHA256();
    [[nodiscard]] static const evp_md_st* SHA384();
    [[nodiscard]] static const evp_md_st* SHA512();
    [[nodiscard]] static const evp_md_st* RIPEMD160();
};

}  // namespace Orvane::Modules::ChecksumChecker
