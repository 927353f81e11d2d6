/*
 * Checks the lookup of named numbers: a row of the loaded table comes first, a compiled default
 * stands in where there is no row, and names match by exact case. Conversion to int is checked as
 * well, both in how it cuts fractions and in what it refuses. The tests share one Constants
 * instance, so each loads its own table before reading from it.
 */
#include "prototypes/StaticData.h"

#include "core/prototypes/Constants.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace QueloHospitalMobile::Prototype;

TEST(Constants, Get_TableValuesFirstRowWinsThenCompiledDefaults) {
    QueloTest::LoadTables({{"Constants", R"([{"key":"LobbyResetTime","value":30},
                                             {"key":"LobbyResetTime","value":99},
                                             {"key":"RentPharmacySlotBasePrice","value":12.5},
                                             {"id":"ignored","key":"FreeRoom","value":3}])"}});
    const auto& c = Constants::Instance();
    struct Case {
        const char* name;
        float value;
    };
    // The last three names have no row in the table, so 21600, 5 and 113 come from the compiled
    // defaults. LobbyResetTime has two rows and must give 30, not 99.
    for (const Case& k : {Case{"LobbyResetTime", 30}, Case{"RentPharmacySlotBasePrice", 12.5f},
                          Case{"FreeRoom", 3}, Case{"RentPharmacySlotDuration", 21600},
                          Case{"RentPharmacySlotIncreasePrice", 5}, Case{"GameId", 113}}) {
        EXPECT_EQ(c.Get(k.name), k.value) << k.name;
    }
    EXPECT_TRUE(c.IsInitialized());
}

TEST(Constants, Get_NameMatchedExactly) {
    QueloTest::LoadTables({{"Constants", R"([{"key":"LobbyResetTime","value":30}])"}});
    const auto& c = Constants::Instance();
    EXPECT_TRUE(c.Contains("LobbyResetTime"));
    EXPECT_FALSE(c.Contains("lobbyresettime"));
    EXPECT_FALSE(c.Contains("Missing"));
    // Caught by hand because the message matters too: it repeats the name as it was asked for, not
    // a corrected spelling.
    try {
        (void)c.Get("lobbyResetTime");
        FAIL() << "no failure";
    } catch (const Prototypes::PrototypeException& e) {
        EXPECT_STREQ(e.what(), "Unable to find constant! lobbyResetTime");
    }
}

TEST(Constants, Initialize_SecondCallChangesNothing) {
    QueloTest::LoadTables({{"Constants", R"([{"key":"A","value":1}])"}});
    Constants::Instance().Initialize();
    EXPECT_EQ(Constants::Instance().Get("A"), 1.0f);
}

TEST(Constants, GetInt_TruncatesAndRefusesValuesBeyondInt) {
    // 2147483647 is read as the float 2^31, one past the largest int.
    QueloTest::LoadTables({{"Constants", R"([{"key":"Up","value":3.9},{"key":"Down","value":-3.9},
                                             {"key":"Low","value":-2147483648},
                                             {"key":"Top","value":2147483647},
                                             {"key":"Huge","value":1e10},
                                             {"key":"Tiny","value":-1e10}])"}});
    const auto& c = Constants::Instance();
    // Fractions are cut toward zero, so -3.9 gives -3; rounding down would give -4.
    EXPECT_EQ(c.GetInt("Up"), 3);
    EXPECT_EQ(c.GetInt("Down"), -3);
    // -2^31 is exact as a float and equals the smallest int, so this end of the range is accepted.
    EXPECT_EQ(c.GetInt("Low"), std::numeric_limits<int>::min());
    for (const char* name : {"Top", "Huge", "Tiny"}) {
        try {
            (void)c.GetInt(name);
            ADD_FAILURE() << name << ": no failure";
        } catch (const Prototypes::PrototypeException& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind(
                    std::string("Constant ") + name + " is out of range for a whole amount", 0),
                0u)
                << e.what();
        }
    }
    EXPECT_THROW((void)c.GetInt("Missing"), Prototypes::PrototypeException);
}
