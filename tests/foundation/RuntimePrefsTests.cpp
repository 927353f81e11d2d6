/*
 * Checks the rules of a static key-value store that remembers the type of each value. Reading an
 * absent key stores the fallback, so a read can change what later reads return. Writing over a key
 * needs the replace flag, and reading with another type throws. The store is shared by all tests,
 * so the fixture empties it before and after each one.
 */
#include "foundation/RuntimePrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RuntimePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { RuntimePrefs::ClearForTests(); }
    void TearDown() override { RuntimePrefs::ClearForTests(); }
};

TEST_F(RuntimePrefsTest, FirstReadFixesTheFallback) {
    EXPECT_FALSE(RuntimePrefs::Get<bool>("HospitalInitialized", false));
    // The first read stored false, so a later read with another fallback still sees false.
    EXPECT_FALSE(RuntimePrefs::Get<bool>("HospitalInitialized", true));
    // The last argument allows replacing. It is needed here because the first read already created
    // the key.
    RuntimePrefs::Set("HospitalInitialized", true, true);
    EXPECT_TRUE(RuntimePrefs::Get<bool>("HospitalInitialized", false));
}

TEST_F(RuntimePrefsTest, SetWithoutReplaceKeepsTheOldValue) {
    RuntimePrefs::Set("InstantiatedNPCs", true, true);
    try {
        RuntimePrefs::Set("InstantiatedNPCs", false, false);
        // Reaching this line means that nothing was thrown. The try block is used because the
        // message is checked as well as the type.
        FAIL() << "expected a failure";
    } catch (const RuntimePrefs::RuntimePrefException& e) {
        EXPECT_STREQ(e.what(), "Key already exists! InstantiatedNPCs");
    }
    EXPECT_TRUE(RuntimePrefs::Get<bool>("InstantiatedNPCs", false));
}

TEST_F(RuntimePrefsTest, TypeMismatchNamesKeyAndRequiredType) {
    struct Case {
        const char* key;
        std::string expected;
    };
    RuntimePrefs::Set("HospitalInitialized", true, true);
    // An int is stored so that the bool read below fails on a type that could otherwise be
    // converted silently.
    RuntimePrefs::Set("Count", 3, true);
    try {
        (void)RuntimePrefs::Get<std::string>("HospitalInitialized", "");
        FAIL() << "expected a failure";
    } catch (const RuntimePrefs::RuntimePrefException& e) {
        EXPECT_STREQ(
            e.what(),
            "Value of 'HospitalInitialized' doesn't match the required Type 'System.String'!");
    }
    try {
        (void)RuntimePrefs::Get<bool>("Count", false);
        FAIL() << "expected a failure";
    } catch (const RuntimePrefs::RuntimePrefException& e) {
        EXPECT_STREQ(e.what(),
                     "Value of 'Count' doesn't match the required Type 'System.Boolean'!");
    }
    // The failed reads changed nothing.
    EXPECT_TRUE(RuntimePrefs::Get<bool>("HospitalInitialized", false));
    EXPECT_EQ(RuntimePrefs::Get<int>("Count", 0), 3);
}

TEST_F(RuntimePrefsTest, KeysAreCaseSensitive) {
    RuntimePrefs::Set("Flag", true, true);
    // The lower-case key is absent, so the fallback comes back instead of the stored true.
    EXPECT_FALSE(RuntimePrefs::Get<bool>("flag", false));
}

}  // namespace
