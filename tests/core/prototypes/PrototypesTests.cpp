/*
 * Checks how table texts become records in the prototype store and what remains when reading
 * fails. ConfigAssetResources supplies a text from an override file or a resource, Initialize
 * parses the tables in a fixed order, and Get or All show the result. Store, constants and text
 * source are process-wide singletons, so a test sets its sources before it reads. ReadWholeSet is
 * the other way in and takes all tables from one document.
 */
#include "prototypes/StaticData.h"
#include "support/TempDir.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Tables.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace QueloHospitalMobile::Prototype;
using QueloTest::LoadTables;

namespace {

// The folders are created first because an ofstream does not create them. The temporary stream is
// closed at the end of its statement, so the text is written before a following load opens the
// file.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Returns the failure text, or an empty string when reading succeeds. Callers search for part of a
// message, so an unexpected success makes their search fail.
std::string InitializeError() {
    try {
        Prototypes::Instance().Initialize();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// Ids are put in lower case when read, but the id passed to Get is not. "Cardiology" is therefore
// stored as "cardiology" and can only be found by that spelling.
TEST(Prototypes, Get_MatchesLowerCaseIdExactly) {
    LoadTables({{"Rooms", R"([{"id":"Cardiology","type":"treatment"}])"}});
    const auto& p = Prototypes::Instance();
    EXPECT_NE(p.Get<Room>("cardiology"), nullptr);
    EXPECT_EQ(p.Get<Room>("Cardiology"), nullptr);
    EXPECT_EQ(p.Get<Room>("cardio"), nullptr);
}

// Both ids become "flu". Get gives the first record, with reward 1, and the second stays reachable
// through All().
TEST(Prototypes, Get_IdsDifferingInCase_FirstReadWinsAndBothStay) {
    LoadTables({{"Diseases", R"([{"id":"Flu","baseReward":1},{"id":"flu","baseReward":2}])"}});
    const auto& p = Prototypes::Instance();
    ASSERT_NE(p.Get<Disease>("flu"), nullptr);
    EXPECT_EQ(p.Get<Disease>("flu")->BaseReward(), 1);
    EXPECT_EQ(p.All().size(), 2u);
}

// The class asked for is part of the lookup, so equal ids in different tables do not hide each
// other. A class without that id gives null.
TEST(Prototypes, Get_SharedIdAcrossClasses_GivesTheRecordOfTheClassAsked) {
    LoadTables({{"Rooms", R"([{"id":"dermatology","unlockLevel":3}])"},
                {"Medicines", R"([{"id":"dermatology","room":"dermatology"}])"},
                {"Diseases", R"([{"id":"dermatology","room":"x"}])"}});
    const auto& p = Prototypes::Instance();
    ASSERT_NE(p.Get<Medicine>("dermatology"), nullptr);
    EXPECT_EQ(p.Get<Medicine>("dermatology")->Room(), "dermatology");
    ASSERT_NE(p.Get<Room>("dermatology"), nullptr);
    EXPECT_EQ(p.Get<Room>("dermatology")->UnlockLevel(), 3);
    EXPECT_EQ(p.Get<Disease>("dermatology")->Room(), "x");
    EXPECT_EQ(p.Get<Quest>("dermatology"), nullptr);
}

// An empty name counts as missing and is derived from the lower-case id. Rooms, diseases and
// medicines put a prefix before it, even if the id already starts with one, so med_lab becomes
// med_med_lab. Achievements use the plain id.
TEST(Prototypes, Name_StoredOrDerivedFromTheId) {
    LoadTables({
        {"Rooms", R"([{"id":"General_Practice","name":""},{"id":"lab","name":"room_lab_title"}])"},
        {"Diseases", R"([{"id":"Barfritis"}])"},
        {"Medicines", R"([{"id":"med_lab"}])"},
        {"Achievements", R"([{"id":"Cure_10"}])"},
    });
    const auto& p = Prototypes::Instance();
    struct Case {
        // A plain pointer is enough because the store keeps the records, and no tables are loaded
        // while the cases are in use.
        const BasePrototype* record;
        std::string name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {p.Get<Room>("general_practice").get(), "room_general_practice", "Room(general_practice)"},
        {p.Get<Room>("lab").get(), "room_lab_title", "Room(lab)"},
        {p.Get<Disease>("barfritis").get(), "dis_barfritis", "Disease(barfritis)"},
        {p.Get<Medicine>("med_lab").get(), "med_med_lab", "Medicine(med_lab)"},
        {p.Get<Achievement>("cure_10").get(), "cure_10", "Achievement(cure_10)"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.record, nullptr) << c.text;
        EXPECT_EQ(c.record->Name(), c.name);
        EXPECT_EQ(c.record->ToString(), c.text);
    }
}

// The order comes from the reading sequence, not from the order in which the tables are given:
// day1 is listed first here and still ends last. Goals are read before quests. The second
// Initialize must replace the records, otherwise the six ids would appear twice.
TEST(Prototypes, All_FollowsReadingOrderAndASecondInitializeKeepsEachRecordOnce) {
    LoadTables({{"DailyLoginRewards", R"([{"id":"day1","day":1}])"},
                {"Rooms", R"([{"id":"r1"},{"id":"r2"}])"},
                {"Quests", R"([{"id":"q"}])"},
                {"QuestGoals", R"([{"id":"g"}])"},
                {"Diseases", R"([{"id":"d"}])"}});
    auto& p = Prototypes::Instance();
    p.Initialize();
    std::vector<std::string> ids;
    for (const auto& record : p.All()) {
        ids.push_back(record->Id());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"r1", "r2", "d", "g", "q", "day1"}));
    EXPECT_TRUE(p.IsInitialized());
}

// A member that is null, such as the price, does not fail the load, and neither does an unknown
// member with nested content. Members that are absent keep 0 or an empty text.
TEST(Prototypes, ReadingRules_MissingKeepsDefaultUnknownIgnoredNullIsMissing) {
    LoadTables({{"Rooms",
                 R"([{"id":"a","unknown":{"deep":[1,2]},"price":null,"patientAge":["Adult"]}])"}});
    const auto room = Prototypes::Instance().Get<Room>("a");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->UnlockLevel(), 0);
    EXPECT_EQ(room->BuildDuration(), 0);
    EXPECT_EQ(room->PatientAnimation(), "");
    EXPECT_EQ(room->PatientAge(), std::vector<std::string>{"Adult"});
    EXPECT_EQ(room->Type(), "");
}

TEST(Prototypes, ReadingRules_BadTablesFailNamingTableAndFault) {
    struct Case {
        std::string table;
        std::string text;
        std::string expected;  // part of the failure message
    };
    // Values are not converted: "3" is no integer, 2.5 is not cut to 2, and 1 is no boolean.
    // 4294967296 is 2 to the power of 32 and does not fit into 32 bits; 1e300 is beyond the range
    // of a float. Records are counted from 0 in the messages.
    const std::vector<Case> cases = {
        {"Rooms", "[{\"id\":\"a\",", "Unable to read table Rooms: not valid JSON"},
        {"Diseases", R"({"id":"a"})",
         "Unable to read table Diseases: the table is not a JSON array"},
        {"Rooms", R"([{"id":"a","unlockLevel":"3"}])",
         "Rooms: record 0 (id \"a\"): member \"unlockLevel\" must be a 32-bit integer"},
        {"Rooms", R"([{"id":"a","unlockLevel":2.5}])", "member \"unlockLevel\""},
        {"Rooms", R"([{"id":"a","unlockLevel":4294967296}])", "member \"unlockLevel\""},
        {"Rooms", R"([{"id":"a","patientAge":["Adult",3]}])", "member \"patientAge\""},
        {"DiseaseQualities", R"([{"id":"a","rewardModifier":1e300}])", "member \"rewardModifier\""},
        {"Medicines", R"([{"id":7}])", "member \"id\" must be a string"},
        {"MedicineQualities", R"([{"id":"2","producible":1}])", "member \"producible\""},
        {"Quests", R"([1])", "record 0 is not a JSON object"},
        {"Constants", R"([{"key":"x","value":"1"}])", "Unable to read table Constants"},
    };
    for (const auto& c : cases) {
        // The sources are only set here, so that the reading, and with it the failure, happens
        // inside the try block.
        QueloTest::UseTables({{c.table, c.text}});
        std::string error;
        try {
            Prototypes::Instance().Initialize();
            Constants::Instance().Initialize();
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
        // The constants are read after the prototypes. When only their table is bad, the store has
        // already been initialized, so the check does not apply to that case.
        if (c.table != "Constants") {
            EXPECT_FALSE(Prototypes::Instance().IsInitialized()) << c.text;
        }
    }
}

// Rooms can be read and Levels cannot. The new room must not appear although its table was fine,
// because the records are replaced only after every table has been read.
TEST(Prototypes, Initialize_FailingTableKeepsTheStoreAndTheFailureRepeats) {
    LoadTables({{"Rooms", R"([{"id":"old"}])"}});
    auto& p = Prototypes::Instance();
    // New sources also have to drop the texts read before. If the earlier Levels text were still
    // used, Initialize would succeed here.
    ConfigAssetResources::Instance().SetSources(
        {{}, [](const std::string& path) -> std::optional<std::string> {
             if (path == "Config/Assets/Rooms") {
                 return R"([{"id":"new"}])";
             }
             return path == "Config/Assets/Levels" ? "[{" : "[]";
         }});
    EXPECT_NE(InitializeError().find("Unable to read table Levels"), std::string::npos);
    EXPECT_NE(p.Get<Room>("old"), nullptr);
    EXPECT_EQ(p.Get<Room>("new"), nullptr);
    EXPECT_EQ(p.All().size(), 1u);
    // A failed attempt is not remembered as done: the next call reads again and reports the same
    // table.
    EXPECT_NE(InitializeError().find("Unable to read table Levels"), std::string::npos);
}

// The loader finds nothing for any path. Rooms is the first table read, so its path is the one in
// the message.
TEST(Prototypes, MissingTable_FailsWithTheResourcePath) {
    QueloTest::UseTables({});
    ConfigAssetResources::Instance().SetSources(
        {{}, [](const std::string&) { return std::optional<std::string>{}; }});
    EXPECT_NE(InitializeError().find("no resource \"Config/Assets/Rooms\""), std::string::npos);
}

// An override is the file ConfigAssets/<table>.json in the data folder. It replaces the whole
// table and is not merged, so the resource's room is gone, while Diseases still comes from its
// resource.
TEST(Prototypes, OverrideFiles_ReplaceOnlyTheirTable) {
    QueloTest::TempDir data;
    WriteFile(data / "ConfigAssets" / "Rooms.json", R"([{"id":"from_file"}])");
    LoadTables({{"Rooms", R"([{"id":"from_resource"}])"}, {"Diseases", R"([{"id":"flu"}])"}},
               data.Path());
    const auto& p = Prototypes::Instance();
    EXPECT_NE(p.Get<Room>("from_file"), nullptr);
    EXPECT_EQ(p.Get<Room>("from_resource"), nullptr);
    EXPECT_NE(p.Get<Disease>("flu"), nullptr);
}

TEST(Prototypes, OverrideFolderWithoutTheFile_UsesTheResource) {
    QueloTest::TempDir data;
    std::filesystem::create_directories(data / "ConfigAssets");
    LoadTables({{"Rooms", R"([{"id":"from_resource"}])"}}, data.Path());
    EXPECT_NE(Prototypes::Instance().Get<Room>("from_resource"), nullptr);
}

// The four texts break in different ways: cut-off JSON, a number given as text, an object in place
// of the array, and an array in place of a text. An override is thus checked against the reading
// rules, not just for valid JSON.
TEST(Prototypes, UnreadableOverride_FallsBackToTheShippedTable) {
    const std::vector<std::string> broken = {"[{\"id\":", R"([{"id":"x","unlockLevel":"high"}])",
                                             R"({"Rooms":[]})",
                                             R"([{"id":"x","currency":["SoftCurrency"]}])"};
    for (const auto& text : broken) {
        QueloTest::TempDir data;
        WriteFile(data / "ConfigAssets" / "Rooms.json", text);
        LoadTables({{"Rooms", R"([{"id":"shipped"}])"}}, data.Path());
        EXPECT_NE(Prototypes::Instance().Get<Room>("shipped"), nullptr) << text;
        // The resource text has also taken the override's place for later readers. Get returns it
        // wrapped in an object with a "Data" member.
        EXPECT_EQ(ConfigAssetResources::Instance().Get("Rooms"), R"({"Data":[{"id":"shipped"}]})");
    }
}

// The text is kept after the first read. Initialize builds the records again from that text, so a
// file changed in the meantime has no effect.
TEST(Prototypes, TableTexts_AreReadOncePerRun) {
    QueloTest::TempDir data;
    WriteFile(data / "ConfigAssets" / "Rooms.json", R"([{"id":"first"}])");
    LoadTables({}, data.Path());
    WriteFile(data / "ConfigAssets" / "Rooms.json", R"([{"id":"second"}])");
    Prototypes::Instance().Initialize();
    EXPECT_NE(Prototypes::Instance().Get<Room>("first"), nullptr);
    EXPECT_EQ(Prototypes::Instance().Get<Room>("second"), nullptr);
}

// The maximum is computed once and kept. Replacing the qualities and refreshing the store does not
// compute it again, so code that changes the table later still gets 4.
TEST(Prototypes, MaximumDiseaseQuality_KeepsItsFirstResult) {
    LoadTables(
        {{"DiseaseQualities", R"([{"id":"a","qualityValue":2},{"id":"b","qualityValue":4}])"}});
    auto& p = Prototypes::Instance();
    EXPECT_EQ(p.MaximumDiseaseQuality(), 4);
    Prototypes::DiseaseQualitiesCollection replaced;
    replaced.Data.push_back(std::make_shared<DiseaseQuality>());
    p.SetDiseaseQualities(std::move(replaced));
    p.RefreshAll();
    EXPECT_EQ(p.MaximumDiseaseQuality(), 4);
}

// An empty table has no maximum, and the query throws instead of returning 0.
TEST(Prototypes, MaximumDiseaseQuality_FailsWithoutQualities) {
    LoadTables({});
    EXPECT_THROW((void)Prototypes::Instance().MaximumDiseaseQuality(),
                 Prototypes::PrototypeException);
}

TEST(Prototypes, WholeSet_OneDocumentAddsLevelOneAndFailsWhenAnArrayIsMissing) {
    const std::vector<std::string> arrays = {
        "Rooms",          "Diseases",          "DiseaseQualities", "DoctorAttributes",
        "Medicines",      "MedicineQualities", "Processes",        "Quests",
        "QuestGoals",     "Upgrades",          "Levels",           "PaymentOffers",
        "PaymentRewards", "DoctorLevels",      "Achievements",     "Conditions",
        "PaymentSales",   "DailyLoginRewards"};
    // Builds a document with every array except the one named. The version member comes first, so
    // each array can simply start with a comma.
    const auto document = [&](const std::string& leftOut) {
        std::string text = R"({"configVersion":"1.4.2")";
        for (const auto& name : arrays) {
            if (name == leftOut) {
                continue;
            }
            text += ",\"" + name + "\":";
            text += name == "Rooms"        ? R"([{"id":"R1"}])"
                    : name == "Quests"     ? R"([{"id":"q"}])"
                    : name == "QuestGoals" ? R"([{"id":"g"}])"
                                           : "[]";
        }
        return text + "}";
    };
    QueloTest::UseTables({});
    auto& p = Prototypes::Instance();
    Engine::LogCapture log;
    p.ReadWholeSet(document(""));
    std::vector<std::string> ids;
    for (const auto& record : p.All()) {
        ids.push_back(record->ToString());
    }
    // The quests come before their goals here; the level that needs no table comes last.
    EXPECT_EQ(ids, (std::vector<std::string>{"Room(r1)", "Quest(q)", "QuestGoal(g)",
                                             "LevelDefinition()"}));
    EXPECT_EQ(p.ConfigVersion(), "1.4.2");
    // The count includes the added level: one room, one quest, one goal and that level make four.
    EXPECT_TRUE(log.Contains("Loaded 4 Prototypes!"));
    EXPECT_FALSE(p.IsInitialized());  // reading a document is not the start-up reading

    // The first and the last name of the list are left out in turn, so a check that stops early or
    // skips the end would be noticed.
    for (const auto& leftOut : {std::string("Rooms"), std::string("DailyLoginRewards")}) {
        try {
            p.ReadWholeSet(document(leftOut));
            ADD_FAILURE() << "no failure without " << leftOut;
        } catch (const Prototypes::PrototypeException& e) {
            EXPECT_STREQ(e.what(), "Unable to load everything correctly! Check the config file...");
        }
        // Even after a failed read the added level is still the last record in the store.
        EXPECT_EQ(p.All().back()->ToString(), "LevelDefinition()") << leftOut;
    }
    // A wrongly typed member is reported as a PrototypeException too, so callers of ReadWholeSet
    // can catch one type for both kinds of bad document.
    EXPECT_THROW(p.ReadWholeSet(R"({"Rooms":[{"id":5}]})"), Prototypes::PrototypeException);
    // A member nested far deeper than any table is refused, not walked level by level.
    EXPECT_THROW(
        p.ReadWholeSet(R"({"Rooms":)" + std::string(100000, '[') + std::string(100000, ']') + "}"),
        Prototypes::PrototypeException);
}
