/*
 * Tests a registry that keeps checksums of strings and files under identifiers, together with the
 * hashing beneath it. Each test builds its own module, so entries do not pass from one test to the
 * next. A hash made directly from a text serves as the expected value for what the registry
 * stored, which is why fixed digests are tested first. Bad input must surface as the module's own
 * exception, and a refused add or load leaves the earlier entries as they were.
 */
#include "support/TempDir.h"

#include "foundation/modules/Checksum/ChecksumCheckerModule.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
using Exception = ChecksumCheckerModule::ChecksumCheckerException;

TEST(ChecksumCheckerModule, HashTextsAreUpperCaseHexOfTheUtf8Bytes) {
    ChecksumCheckerModule module;
    struct Case {
        const char* text;
        const char* algorithm;
        const char* hash;
    };
    for (const Case c : {
             Case{"", "SHA256", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
             Case{"Started", "SHA256",

                  "ECBC89CD37A037342E740F9E0E0633A70180A2279B0157C9A823FCE729F4BD77"},
             Case{"abc", "MD5", "900150983CD24FB0D6963F7D28E17F72"},
             Case{"abc", "SHA1", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
             Case{"abc", "RIPEMD160", "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
         }) {
        EXPECT_EQ(module.CreateHashFromString(c.text, c.algorithm), c.hash) << c.algorithm;
    }
    // Two hex digits stand for one byte: SHA-512 gives 64 bytes and so 128 characters, SHA-384
    // gives 48 and so 96.
    EXPECT_EQ(module.CreateHashFromString("abc", "SHA512").size(), 128u);
    EXPECT_EQ(module.CreateHashFromString("abc", "SHA384").size(), 96u);
    EXPECT_EQ(module.CreateHashFromString("Player", "SHA256"),
              module.CreateHashFromString("Player", "SHA256"));
    // One letter's case is enough to change the hash, so texts are hashed as they stand.
    EXPECT_NE(module.CreateHashFromString("Player", "SHA256"),
              module.CreateHashFromString("player", "SHA256"));
    EXPECT_THROW((void)module.CreateHashFromString("abc", "SHA3"), Exception);
}

TEST(ChecksumCheckerModule, RegistryAddsChecksAndRemoves) {
    ChecksumCheckerModule module;
    module.AddHashForString("Rooms", "[1,2,3]", "SHA256");
    try {
        module.AddHashForString("Rooms", "other", "MD5");
        FAIL() << "a second entry with one identifier was accepted";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Entry 'Rooms' already exists!");
    }
    // The refused add must not overwrite: the stored checksum is still that of the first text,
    // under the first algorithm.
    EXPECT_EQ(module.GetChecksumById("Rooms"), module.CreateHashFromString("[1,2,3]", "SHA256"));
    EXPECT_TRUE(module.CheckString("Rooms", "[1,2,3]"));
    EXPECT_FALSE(module.CheckString("Rooms", "[1,2,4]"));

    // Stored checksums compare exactly: a lower-case copy of the right digest does not match.
    module.InitializeFromJson(R"({"entries":[{"Identifier":"Low","Checksum":")" + [&] {
        auto h = module.CreateHashFromString("x", "MD5");
        for (auto& c : h) {
            // Digits pass through unchanged, so the stored text differs from the real digest just
            // in the case of its letters.
            c = static_cast<char>(std::tolower(c));
        }
        return h;
    }() + R"(","FileUrl":"","Algorithm":"MD5"}]})");
    EXPECT_FALSE(module.CheckString("Low", "x"));

    // Loading JSON replaces the registry instead of adding to it, so the earlier entry is gone and
    // removing it must throw.
    try {
        module.RemoveHash("Rooms");
        FAIL() << "removed an entry that the new registry does not hold";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Entry 'Rooms' doesn't exists!");
    }
    module.RemoveHash("Low");
    try {
        (void)module.GetChecksumById("Low");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to find a entry for identifier = Low");
    }
}

TEST(ChecksumCheckerModule, FileEntriesCheckTheGivenText) {
    QueloTest::TempDir dir;
    const auto path = (dir / "Rooms.json").string();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the file is hashed; binary mode keeps them identical to the literal.
    std::ofstream(path, std::ios::binary) << "{\"rooms\": []}";
    ChecksumCheckerModule module;
    module.AddHashForFile("Rooms", path, "SHA1");
    EXPECT_EQ(module.GetChecksumByFile(path),
              module.CreateHashFromString("{\"rooms\": []}", "SHA1"));
    EXPECT_TRUE(module.CheckFile(path, "{\"rooms\": []}"));
    // The file has not changed here. The path is the key, and the hash is taken from the text
    // passed in.
    EXPECT_FALSE(module.CheckFile(path, "{\"rooms\": [1]}"));
    try {
        (void)module.CheckFile("nowhere", "x");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to find a entry for url = nowhere");
    }
    EXPECT_THROW(module.AddHashForFile("Missing", (dir / "missing").string(), "SHA1"), Exception);
}

TEST(ChecksumCheckerModule, JsonRepresentationRebuildsAnEqualRegistry) {
    ChecksumCheckerModule module;
    module.AddHashForString("a", "one", "SHA256");
    module.AddHashForString("b", "two", "MD5");
    const auto json = module.JsonRepresentation();
    EXPECT_NE(json.find("\"entries\""), std::string::npos);
    // The positions are those of the first match, so this compares the order of fields in the
    // first entry.
    EXPECT_LT(json.find("\"Identifier\""), json.find("\"Checksum\""));
    EXPECT_LT(json.find("\"FileUrl\""), json.find("\"Algorithm\""));

    ChecksumCheckerModule copy;
    copy.InitializeFromJson(json);
    EXPECT_EQ(copy.JsonRepresentation(), json);
    // Empty text is accepted and changes nothing, unlike the malformed texts below, which throw.
    copy.InitializeFromJson("");
    EXPECT_EQ(copy.JsonRepresentation(), json);
    for (const char* bad : {"{", "[]", R"({"entries": 3})", R"({"entries": [1]})",
                            R"({"entries": [{"Identifier": 5}]})",
                            // A number beyond a double once escaped the reader as a library error.
                            "668888888888888888888888888888888888888888666E8888888888886666"}) {
        EXPECT_THROW(copy.InitializeFromJson(bad), Exception) << bad;
    }
    // After six failed loads the old entries are intact, so a load must not give them up before
    // the new text has been read in full.
    EXPECT_EQ(copy.JsonRepresentation(), json);
}

}  // namespace
