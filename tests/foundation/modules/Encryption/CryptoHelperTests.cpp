/*
 * Checks the hashing and random string helpers against published digests and against each other.
 * The expected MD5 and SHA-256 values are spelled in lower-case hex, so a change of digit case
 * fails just as a wrong digest does. The MD5Helper cases take CreateMD5 as their yardstick, which
 * the first test ties to a known value.
 */
#include "foundation/modules/Encryption/CryptoHelper.h"
#include "foundation/modules/Encryption/Digests.h"
#include "foundation/modules/Encryption/MD5Helper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Orvane::Crypto::CryptoHelper;

TEST(CryptoHelper, DigestsOfKnownTexts) {
    EXPECT_EQ(CryptoHelper::CreateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Orvane::Crypto::Digests::ToHex(CryptoHelper::GetSHA256Hash("abc"), false),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoHelper, RandomStringIsLowerHexOfTheAskedLength) {
    const auto a = CryptoHelper::GetRandomString(16);
    const auto b = CryptoHelper::GetRandomString(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(CryptoHelper::GetRandomString(64).size(), 64u);
    // 64 is the longest length accepted; one more throws instead of giving back a shortened
    // string.
    EXPECT_THROW((void)CryptoHelper::GetRandomString(65), std::out_of_range);
}

TEST(MD5Helper, TextHashCountsCharactersOutsideAsciiAsQuestionMarks) {
    EXPECT_EQ(MD5Helper::CalculateHash(std::string_view("Hospital")),
              CryptoHelper::CreateMD5("Hospital"));
    // The two bytes C3 A4 are a single character in UTF-8, so they become one question mark, not
    // two.
    const std::string accented = "Kranken\xC3\xA4rztin";
    EXPECT_NE(MD5Helper::CalculateHash(std::string_view(accented)),
              CryptoHelper::CreateMD5(accented));
    EXPECT_EQ(MD5Helper::CalculateHash(std::string_view(accented)),
              CryptoHelper::CreateMD5("Kranken?rztin"));
    // A character beyond the basic plane takes two UTF-16 units, so two marks.
    EXPECT_EQ(MD5Helper::CalculateHash(std::string_view("a\xF0\x9F\x8F\xA5")),
              CryptoHelper::CreateMD5("a??"));
}

}  // namespace
