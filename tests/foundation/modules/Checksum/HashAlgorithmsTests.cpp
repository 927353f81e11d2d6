/*
 * Tests the accessors that hand out OpenSSL digests: repeated calls must return one cached object
 * of the right kind, and a usable digest must be available again after the engine's reset list has
 * run.
 */
#include "engine/reset/ResetList.h"
#include "foundation/modules/Checksum/HashAlgorithms.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

using Orvane::Modules::ChecksumChecker::HashAlgorithms;

TEST(HashAlgorithms, EachDigestIsFetchedOnceAndIsTheOneItsNameSays) {
    struct Case {
        const evp_md_st* (*get)();
        const char* name;
        int size;
    };
    for (const Case c : {
             Case{&HashAlgorithms::MD5, "MD5", 16},
             Case{&HashAlgorithms::SHA1, "SHA1", 20},
             Case{&HashAlgorithms::SHA256, "SHA256", 32},
             Case{&HashAlgorithms::SHA384, "SHA384", 48},
             Case{&HashAlgorithms::SHA512, "SHA512", 64},
             Case{&HashAlgorithms::RIPEMD160, "RIPEMD160", 20},
         }) {
        const evp_md_st* first = c.get();
        ASSERT_NE(first, nullptr) << c.name;
        // The same pointer on a second call shows that the digest is kept and not fetched anew.
        EXPECT_EQ(c.get(), first) << c.name;
        // Asks OpenSSL itself for the identity, because size alone cannot tell SHA1 from
        // RIPEMD160: both give 20 bytes.
        EXPECT_TRUE(EVP_MD_is_a(first, c.name)) << c.name;
        EXPECT_EQ(EVP_MD_get_size(first), c.size) << c.name;
    }
    // Each digest is told apart from the others, not one instance handed out for all.
    EXPECT_NE(HashAlgorithms::SHA1(), HashAlgorithms::RIPEMD160());
}

TEST(HashAlgorithms, ADigestIsFetchedAgainAfterTheGameIsReset) {
    ASSERT_NE(HashAlgorithms::SHA256(), nullptr);
    Engine::ResetList::ResetAll();
    const evp_md_st* again = HashAlgorithms::SHA256();
    ASSERT_NE(again, nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Hashing a known text proves that the digest works after the reset; a pointer that is merely
    // not null would not show that.
    ASSERT_EQ(EVP_Digest("abc", 3, digest, &length, again, nullptr), 1);
    EXPECT_EQ(length, 32u);
    EXPECT_EQ(digest[0], 0xBA);  // SHA-256("abc") starts BA7816BF
    EXPECT_EQ(digest[1], 0x78);
}

}  // namespace
