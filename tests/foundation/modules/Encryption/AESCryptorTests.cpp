/*
 * Tests the encryption of texts and files, the AES cryptor beneath it and the strict Base64 codec
 * around it. A text gets a random 8-byte prefix, is padded and encrypted, and leaves as Base64; a
 * file goes without prefix and Base64. Key and IV both derive from the salt and the SHA-256 of the
 * password. Round trips alone would accept a mistake made the same way in both directions, so the
 * last test compares with the openssl program, which has to be installed and on the path.
 */
#include "support/TempDir.h"

#include "foundation/modules/Encryption/AESCryptor.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/Encryption/Base64.h"
#include "foundation/modules/Encryption/Digests.h"
#include "foundation/modules/Encryption/EncryptionException.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::AdvancedEncryption::EncryptionException;
using Orvane::Modules::AdvancedEncryption::SaveSalt;
using Orvane::Modules::AdvancedEncryption::Utils::Base64;

constexpr SaveSalt kSalt{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
// The same eight bytes as kSalt, in the form the command-line tool takes; change both together, or
// the comparison with the tool fails.
constexpr const char* kSaltHex = "0123456789abcdef";
constexpr const char* kPassword = "wxyz2468";

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode, because cipher bytes must not go through any newline translation.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    // The stream closes on return, so a tool started afterwards finds the complete file.
    out << bytes;
}

int RunTool(const std::string& command) {
    // Zero means that the command succeeded. Its error output is dropped, so a failed run shows up
    // just as a nonzero value.
    return std::system((command + " 2>/dev/null").c_str());
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) {
        s.pop_back();
    }
    return s;
}

TEST(AdvancedEncryptionModule, EmptyTextAndPasswordRules) {
    AdvancedEncryptionModule module(kPassword, kSalt);
    // Empty text stays empty in both directions, with no prefix, padding or Base64 around it.
    EXPECT_EQ(module.EncryptString("", "other", false), "");
    EXPECT_EQ(module.DecryptString("", "other", false), "");

    // An empty password argument means the module's password.
    const auto cipher = module.EncryptString("Started", "", false);
    EXPECT_EQ(module.DecryptString(cipher, kPassword, false), "Started");
    // A wrong password breaks the padding about 255 times in 256; otherwise the text still differs.
    std::string wrong;
    try {
        wrong = module.DecryptString(cipher, "wxyz2469", false);
    } catch (const EncryptionException&) {
        wrong = "<failed>";
    }
    EXPECT_NE(wrong, "Started");
}

TEST(AdvancedEncryptionModule, RandomPrefixMakesEveryEncryptionDiffer) {
    AdvancedEncryptionModule module(kPassword, kSalt);
    // Holds a line break and characters of two, three and four UTF-8 bytes, so the round trip has
    // to keep bytes exactly.
    const std::string text = "Hospital\nwith \xC3\xA4rzte und \xE2\x82\xAC \xF0\x9F\x8F\xA5";
    const auto a = module.EncryptString(text, kPassword, false);
    const auto b = module.EncryptString(text, kPassword, false);
    // Text, password and salt are the same; the random prefix changes the first block, and
    // chaining carries that change into the blocks after it.
    EXPECT_NE(a, b);
    EXPECT_EQ(module.DecryptString(a, kPassword, false), text);
    EXPECT_EQ(module.DecryptString(b, kPassword, false), text);
}

TEST(AdvancedEncryptionModule, CipherTextLengthFollowsPrefixAndPadding) {
    AdvancedEncryptionModule module(kPassword, kSalt);
    struct Case {
        std::size_t plainBytes;
        std::size_t base64Chars;
    };
    // The 8-byte prefix is added first, then padding of at least one byte up to a multiple of 16.
    // 7 bytes make 15, padded to 16, so 24 characters. 8 bytes make 16, which takes a whole
    // further block, so 32 bytes and 44 characters. 1000 bytes make 1008, padded to 1024, so 1368
    // characters.
    for (const Case c : {Case{1, 24}, Case{3, 24}, Case{5, 24}, Case{7, 24}, Case{8, 44},
                         Case{24, 64}, Case{1000, 1368}}) {
        SCOPED_TRACE(c.plainBytes);
        EXPECT_EQ(module.EncryptString(std::string(c.plainBytes, 'x'), "", false).size(),
                  c.base64Chars);
    }
}

TEST(AdvancedEncryptionModule, SaltTakesPartInTheKey) {
    AdvancedEncryptionModule ours(kPassword, kSalt);
    AdvancedEncryptionModule otherSalt(kPassword, SaveSalt{1, 2, 3, 4, 5, 6, 7, 8});
    const auto cipher = ours.EncryptString(std::string(40, 'a'), "", false);
    // A wrong key almost always breaks the padding; when it does not, the text still differs.
    std::string plain;
    try {
        plain = otherSalt.DecryptString(cipher, "", false);
    } catch (const EncryptionException&) {
        plain = "<failed>";
    }
    EXPECT_NE(plain, std::string(40, 'a'));
}

TEST(AdvancedEncryptionModule, DamagedCipherTextsFailClearly) {
    AdvancedEncryptionModule module(kPassword, kSalt);
    const auto good = module.EncryptString("LastSave", "", false);
    std::string flippedLastBlock = good;
    // The text has 44 characters and ends in one padding sign, so the third from the end is a data
    // character belonging to the last block. Choosing between A and B keeps the Base64 valid and
    // makes sure that the character really changes.
    flippedLastBlock[flippedLastBlock.size() - 3] =
        flippedLastBlock[flippedLastBlock.size() - 3] == 'A' ? 'B' : 'A';
    // One block holding only the padding of an empty plain text: shorter than the prefix.
    Orvane::Modules::AdvancedEncryption::Cryptors::AESCryptor cryptor(kSalt);
    // The cryptor takes the SHA-256 of the password and adds no prefix itself. Calling it directly
    // therefore gives a cipher text that decrypts to three bytes, too few to hold the prefix.
    const auto hash = Orvane::Crypto::Digests::Sha256(std::string_view(kPassword));
    const auto shortBlock =
        Base64::Encode(cryptor.Encrypt(std::vector<std::uint8_t>{1, 2, 3}, hash));

    // In turn: characters outside the alphabet; three bytes, which are no whole block; 40
    // characters or 30 bytes, again no whole block; a group after the padding sign; and a plain
    // text shorter than the prefix.
    for (const std::string& bad : {std::string("not base64!"), std::string("QUJD"),
                                   good.substr(0, good.size() - 4), good + "AAAA", shortBlock}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)module.DecryptString(bad, "", false), EncryptionException);
    }
    // A damaged last block breaks the padding, except when the scrambled block happens to end
    // in valid padding (about one time in 256, the prefix being random): then the text comes
    // out wrong, never as the original.
    try {
        EXPECT_NE(module.DecryptString(flippedLastBlock, "", false), "LastSave");
    } catch (const EncryptionException&) {
    }
}

TEST(AdvancedEncryptionModule, CompressionRoundTrip) {
    AdvancedEncryptionModule module(kPassword, kSalt);
    const std::string text(5000, 'q');
    const auto packed = module.EncryptString(text, "", true);
    // Uncompressed, 5000 letters take 6700 characters, so the packed text must stay below 1675.
    EXPECT_LT(packed.size(), module.EncryptString(text, "", false).size() / 4);
    EXPECT_EQ(module.DecryptString(packed, "", true), text);
}

TEST(AdvancedEncryptionModule, FilesAreEncryptedWithoutPrefixOrBase64) {
    QueloTest::TempDir dir;
    AdvancedEncryptionModule module(kPassword, kSalt);
    // The length is given because the first byte is zero and would otherwise end the literal at
    // once.
    WriteFile(dir / "plain.bin", std::string("\x00\x01\x02 hospital", 12));
    const auto cipher = module.EncryptFile((dir / "plain.bin").string(), "");
    // 12 bytes are padded to one block of 16. A prefix would have made 20 and so 32, and Base64
    // would have turned 16 bytes into 24 characters.
    EXPECT_EQ(cipher.size(), 16u);
    WriteFile(dir / "cipher.bin", std::string(cipher.begin(), cipher.end()));
    const auto plain = module.DecryptFile((dir / "cipher.bin").string(), "");
    EXPECT_EQ(std::string(plain.begin(), plain.end()), std::string("\x00\x01\x02 hospital", 12));
    EXPECT_THROW((void)module.EncryptFile((dir / "missing.bin").string(), ""), EncryptionException);
}

TEST(Base64, StrictDecoding) {
    for (const auto& [text, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"QQ==", "A"}, {"QUI=", "AB"}, {"QUJD", "ABC"}, {"+/8=", "\xfb\xff"}}) {
        const auto decoded = Base64::Decode(text);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), bytes) << text;
        EXPECT_EQ(Base64::Encode(decoded), text);
    }
    // Covers lengths that are no multiple of four, padding with too little before it or data after
    // it, white space, and the URL alphabet with its - and _ in place of + and /.
    for (const std::string bad :
         {"Q", "QQ=", "QQ=A", "Q===", "=QQQ", "QU I", "QUJD\n", "QQ==QUJD", "-_8="}) {
        EXPECT_THROW((void)Base64::Decode(bad), EncryptionException) << bad;
    }
}

TEST(Base64, LongTextsRoundTripAndNameTheFirstBadCharacter) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < 200; ++n) {
        const auto text = Base64::Encode(bytes);
        // Each started group of three bytes gives four characters: for 4 bytes, (4 + 2) / 3 is 2
        // groups, so 8 characters.
        ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
        EXPECT_EQ(Base64::Decode(text), bytes) << n;
        // Appending last means that lengths 0 to 199 are tested and 200 bytes remain for the
        // damaged texts below. The factor is odd, so no byte value repeats within these 200.
        bytes.push_back(static_cast<std::uint8_t>(n * 37 + 11));
    }
    // 200 bytes: 268 characters, the last group "xyz=". Padding is allowed only there, and only
    // after two characters.
    const std::string good = Base64::Encode(bytes);
    struct Case {
        std::size_t at;
        char with;
    };
    // The last group starts at 264. Place 263 is the final character before it, a sign at 265
    // would leave one character ahead of the padding, and 267 overwrites the real padding sign.
    for (const auto& c : std::vector<Case>{
             {0, '-'}, {5, '='}, {130, '\0'}, {263, '\x80'}, {264, '.'}, {265, '='}, {267, '!'}}) {
        std::string bad = good;
        bad[c.at] = c.with;
        try {
            (void)Base64::Decode(bad);
            // Unlike FAIL, this does not leave the test, so the remaining places are still tried.
            ADD_FAILURE() << "no failure at " << c.at;
        } catch (const EncryptionException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Base64 text holds an invalid character at position " + std::to_string(c.at));
        }
    }
}

// Every place of a three-group text, each bad character in turn, the text in a buffer of exactly
// its size: the message names the first bad place. Padding is good only as the last one or two
// characters of the last group; a character after a padding sign is the bad one.
TEST(Base64, EveryPlaceOfEveryGroupRefusesABadCharacter) {
    const std::string good = "QUJDREVGR0hJ";  // "ABCDEFGHI"
    const auto decode = [](const std::string& text) {
        // A heap buffer of the exact size with no terminator, so that a memory checker can catch a
        // decoder reading past the last character.
        const auto exact = std::make_unique<char[]>(text.size());
        std::memcpy(exact.get(), text.data(), text.size());
        return Base64::Decode(std::string_view(exact.get(), text.size()));
    };
    ASSERT_EQ(decode(good),
              (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'}));
    for (const char bad : {'=', ' ', '\n', '-', '_', '.', '\0', '\x80', '\xFF'}) {
        for (std::size_t at = 0; at < good.size(); ++at) {
            std::string text = good;
            text[at] = bad;
            // Printed as a number, because some of the bad characters are control bytes.
            SCOPED_TRACE(std::to_string(at) + " holds " + std::to_string(static_cast<int>(bad)));
            // Place 11 is the final character, where a padding sign is correct and shortens the
            // result from 9 bytes to 8.
            if (bad == '=' && at == 11) {
                EXPECT_EQ(decode(text).size(), 8u);  // the last group "R0h=" holds two bytes
                continue;
            }
            // "=" in the third place of the last group is padding: the fourth is then bad.
            const std::size_t expected = bad == '=' && at == 10 ? 11 : at;
            try {
                (void)decode(text);
                ADD_FAILURE() << "no failure";
            } catch (const EncryptionException& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Base64 text holds an invalid character at position " +
                              std::to_string(expected));
            }
        }
    }
    for (std::size_t length = 1; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        // A cut between groups leaves valid text: 8 characters give 6 bytes, while 7 or 9 leave a
        // broken group.
        if (length % 4 == 0) {
            EXPECT_EQ(decode(good.substr(0, length)).size(), length / 4 * 3);
        } else {
            EXPECT_THROW((void)decode(good.substr(0, length)), EncryptionException);
        }
    }
}

/// Key and IV as the command-line tool derives them from the SHA-256 of the password.
struct ToolKey {
    // 32 bytes as 64 hex digits; the IV below is 16 bytes as 32 digits.
    std::string keyHex;
    std::string ivHex;
};

ToolKey DeriveWithTool(const QueloTest::TempDir& dir) {
    // Written without a line break, which would otherwise be hashed as part of the password.
    WriteFile(dir / "password.txt", kPassword);
    EXPECT_EQ(RunTool("openssl dgst -sha256 -r " + (dir / "password.txt").string() + " > " +
                      (dir / "hash.txt").string()),
              0);
    // With -r the hash stands first on the line, ahead of the file name, so the first 64
    // characters are the whole SHA-256.
    const auto hashHex = ReadFile(dir / "hash.txt").substr(0, 64);
    // One derivation yields 48 bytes: 32 for the AES-256 key, then 16 for the IV. The hash goes in
    // as hexpass, so its raw bytes and not its hex digits act as the password.
    EXPECT_EQ(RunTool("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:" + hashHex +
                      " -kdfopt hexsalt:" + kSaltHex + " -kdfopt iter:1000 PBKDF2 > " +
                      (dir / "kdf.txt").string()),
              0);
    std::string hex;
    for (const char c : ReadFile(dir / "kdf.txt")) {
        // Keeps the hex digits and skips the separators and the line end in the tool's output.
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            hex.push_back(c);
        }
    }
    EXPECT_EQ(hex.size(), 96u);
    return {hex.substr(0, 64), hex.substr(64, 32)};
}

TEST(AESCryptor, MatchesTheOpensslCommandLineBothWays) {
    QueloTest::TempDir dir;
    const auto key = DeriveWithTool(dir);
    ASSERT_EQ(key.keyHex.size(), 64u);
    // Key and IV are given outright, so the tool derives nothing itself and expects no salt header
    // in the data.
    const std::string cipherArgs = " -aes-256-cbc -K " + key.keyHex + " -iv " + key.ivHex + " ";
    AdvancedEncryptionModule module(kPassword, kSalt);
    const std::string text =
        "3F2A\nSystem.Int32\n17\n\nB00C\nSystem.String\n{\"name\":\"\xC3\x89lise\"}\n\n";

    // Ours to the tool: decrypt our Base64, drop the 8-byte prefix.
    WriteFile(dir / "ours.b64", module.EncryptString(text, "", false));
    // The -a option reads Base64 and -A takes it as a single line, which is how the module writes
    // it.
    ASSERT_EQ(RunTool("openssl enc -d -a -A" + cipherArgs + "-in " + (dir / "ours.b64").string() +
                      " -out " + (dir / "ours.plain").string()),
              0);
    const auto decrypted = ReadFile(dir / "ours.plain");
    // Exactly eight bytes more than the text: the prefix is there, and the tool has accepted and
    // removed the padding.
    ASSERT_EQ(decrypted.size(), text.size() + 8);
    EXPECT_EQ(decrypted.substr(8), text);

    // The tool to ours: the tool encrypts a prefix and the text.
    WriteFile(dir / "tool.plain", "8bytes!!" + text);
    // Decryption skips the prefix without comparing it, so a fixed text of eight bytes serves as
    // well as random ones.
    ASSERT_EQ(RunTool("openssl enc -e -a -A" + cipherArgs + "-in " + (dir / "tool.plain").string() +
                      " -out " + (dir / "tool.b64").string()),
              0);
    // Trailing line ends are cut first, because the strict decoder refuses a line break.
    EXPECT_EQ(module.DecryptString(Trim(ReadFile(dir / "tool.b64")), "", false), text);
}

}  // namespace
