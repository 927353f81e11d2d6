/*
 * Checks the queries that turn loaded game tables into answers, such as which room can be built
 * next, what a level unlocks, or which upgrade, quest or achievement applies. A test that reads
 * tables first loads small inline JSON, then calls the static queries on the shared store returned
 * by P() and compares ids, names or failure texts. The store, the room groups and the selected
 * room outlive a single test, so loading comes first and changed state is put back. The
 * expectations also fix how a miss is reported: some queries give null or an empty list, others
 * throw with the id that was asked.
 */
#include "prototypes/StaticData.h"

#include "core/exceptions/GameExceptions.h"
#include "core/player/Player.h"
#include "core/prototypes/PrototypesExtension.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "tutorial/Tutorials.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace QueloHospitalMobile::Prototype;
using Ext = PrototypesExtension;

namespace {

// Hands out the one shared store by const reference, so a query made after a load works on the
// newly loaded tables.
const Prototypes& P() {
    return Prototypes::Instance();
}

// Runs the call and returns its failure text. A call that succeeds gives "(no failure)", which
// matches no expected message, so the comparison fails with a readable difference. Something
// thrown that is not a std::exception passes through and fails the test.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// Renders records as "id@name" so that order and content can be compared in one step. The name is
// needed because records may share an id: the two lab rows become "lab@lab1" and "lab@lab2". A
// null record becomes "none" instead of being dereferenced.
template <typename T>
std::vector<std::string> Ids(const std::vector<std::shared_ptr<T>>& records) {
    std::vector<std::string> ids;
    for (const auto& r : records) {
        ids.push_back(r ? r->Id() + "@" + r->Name() : "none");
    }
    return ids;
}

// general_medical_practice twice (levels 1 and 5), dermatology at 3, two records of "lab" on one
// level, a pharmacy producing the dermatology medicine from level 2.
const char* kRooms = R"([
    {"id":"general_medical_practice","type":"treatment","unlockLevel":1,"price":100,
     "currency":"SoftCurrency","name":"gmp1"},
    {"id":"dermatology","type":"treatment","unlockLevel":3,"price":10,"currency":"HardCurrency"},
    {"id":"general_medical_practice","type":"treatment","unlockLevel":5,"price":500,
     "currency":"SoftCurrency","name":"gmp2"},
    {"id":"lab","type":"general","unlockLevel":2,"name":"lab1"},
    {"id":"lab","type":"general","unlockLevel":2,"name":"lab2"},
    {"id":"pharmacy_01","type":"pharmacy","unlockLevel":2},
    {"id":"investigation","type":"treatment","unlockLevel":7}
])";

// The link from a disease to its medicine is the room, not an id. Rash and itch share dermatology
// and so share one medicine, while mystery names a room that has neither a room record nor a
// medicine.
const char* kDiseases = R"([
    {"id":"barfritis","room":"general_medical_practice","unlockLevel":1},
    {"id":"rash","room":"dermatology","unlockLevel":3},
    {"id":"itch","room":"dermatology","unlockLevel":5},
    {"id":"mystery","room":"nowhere","unlockLevel":5}
])";

// Both medicines are made in pharmacy_01, which unlocks at level 2. That level decides whether a
// medicine counts as new together with its disease.
const char* kMedicines = R"([
    {"id":"med_general_medical_practice","room":"general_medical_practice","productionRoom":"pharmacy_01"},
    {"id":"med_dermatology","room":"dermatology","productionRoom":"pharmacy_01"}
])";

// Loads the three tables that refer to each other by room id. Tests about other tables, or with
// different rooms, call LoadTables themselves.
void LoadRooms() {
    QueloTest::LoadTables({{"Rooms", kRooms}, {"Diseases", kDiseases}, {"Medicines", kMedicines}});
}

// Gives GetCurrentlyBuildable its view of the player: how many rooms of an id are built and how
// much of a currency is held. An id or currency that was not filled in counts as 0.
class FakeBuildState : public IRoomBuildState {
public:
    // The transparent comparator std::less<> lets find() take the string_view directly. With the
    // default comparator CountRooms would not compile, since a string_view does not convert to
    // std::string implicitly.
    std::map<std::string, int, std::less<>> rooms;
    std::map<Currencies, int> amounts;
    [[nodiscard]] int CountRooms(std::string_view id) const override {
        const auto it = rooms.find(id);
        return it == rooms.end() ? 0 : it->second;
    }
    [[nodiscard]] int Amount(Currencies c) const override {
        const auto it = amounts.find(c);
        return it == amounts.end() ? 0 : it->second;
    }
};

}  // namespace

// A group is placed by its lowest level: general_medical_practice has 1 and 5 and sorts as 1. Lab
// and pharmacy_01 both start at 2, so their order in the table decides.
TEST(PrototypesExtension, RoomGroups_OrderedByLowestUnlockLevelThenTableOrder) {
    LoadRooms();
    EXPECT_EQ(Ext::GetRoomGroupIdentifiers(P()),
              (std::vector<std::string>{"general_medical_practice", "lab", "pharmacy_01",
                                        "dermatology", "investigation"}));
    EXPECT_EQ(
        Ext::GetRoomGroupIdentifiers(P(), "treatment"),
        (std::vector<std::string>{"general_medical_practice", "dermatology", "investigation"}));
    // The type is compared with exact case, and a type without rooms gives an empty list, not a
    // failure.
    EXPECT_EQ(Ext::GetRoomGroupIdentifiers(P(), "Treatment"), std::vector<std::string>{});
    // The level limit is inclusive and looks at the start of a group: dermatology at 3 is in,
    // investigation at 7 is out.
    EXPECT_EQ(Ext::GetRoomGroupIdentifiersForUnlockLevel(P(), 3, "treatment"),
              (std::vector<std::string>{"general_medical_practice", "dermatology"}));
}

// The number already built serves as the index of the next record and stops at the last one. With
// two practice records, 0 gives gmp1, 1 gives gmp2, and 2 or 7 still give gmp2. A negative count
// gives no record, while an unknown id throws.
TEST(PrototypesExtension, CurrentlyBuildableRoom_ByHowManyAreBuilt) {
    LoadRooms();
    struct Case {
        std::string id;
        int built;
        std::string expected;  // "id@name" or "none"
    };
    const std::vector<Case> cases = {
        {"general_medical_practice", 0, "general_medical_practice@gmp1"},
        {"general_medical_practice", 1, "general_medical_practice@gmp2"},
        {"general_medical_practice", 2, "general_medical_practice@gmp2"},
        {"general_medical_practice", 7, "general_medical_practice@gmp2"},
        {"general_medical_practice", -1, "none"},
        {"lab", 0, "lab@lab1"},
        {"lab", 1, "lab@lab2"},
    };
    for (const auto& c : cases) {
        // The single result is wrapped in a vector so that Ids can render it, which also turns a
        // null result into "none".
        EXPECT_EQ(Ids(std::vector{Ext::GetCurrentlyBuildableRoom(P(), c.id, c.built)}),
                  std::vector{c.expected})
            << c.id << " " << c.built;
    }
    // Group ids are matched with exact case. The message repeats the id as it was asked, which
    // helps to find a misspelt one.
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetCurrentlyBuildableRoom(P(), "Dermatology", 0); }),
              "Unable to find group for room identifier! Dermatology");
}

// The limit is the number of records with that id. The practice has two, so a count of 1 is below
// it, and 2 and 3 have reached it. GetIsCurrentlyBuildable is expected to give the same answer for
// the same count.
TEST(PrototypesExtension, MaximumRoomCount_IsTheGroupSize) {
    LoadRooms();
    for (const auto& [count, reached] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {3, true}}) {
        EXPECT_EQ(Ext::ReachedMaximumRoomCount(P(), "general_medical_practice", count), reached)
            << count;
        EXPECT_EQ(Ext::GetIsCurrentlyBuildable(P(), "general_medical_practice", count), reached)
            << count;
    }
    // An unknown id has no group and therefore no limit to compare with, so even a count of 0
    // throws.
    EXPECT_THROW((void)Ext::ReachedMaximumRoomCount(P(), "nothing", 0), std::exception);
}

// The built count picks the record whose price is asked, and only the currency of that record
// matters. With none built, 100 soft is just enough, and 99 soft fails although 1000 hard is
// there. With one built, the second record asks 500 hard, so 1000 soft and 499 hard fail.
TEST(PrototypesExtension, CurrentlyBuildable_AsksTheNextRecordsPrice) {
    QueloTest::LoadTables({{"Rooms", R"([
        {"id":"gmp","unlockLevel":1,"price":100,"currency":"SoftCurrency"},
        {"id":"gmp","unlockLevel":5,"price":500,"currency":"HardCurrency"}])"}});
    struct Case {
        int built;
        int soft;
        int hard;
        bool expected;
    };
    const std::vector<Case> cases = {
        {0, 100, 0, true},      {0, 99, 1000, false}, {1, 1000, 499, false}, {1, 0, 500, true},
        {2, 9999, 9999, false}, {3, 0, 500, true},  // more than the group: last priced
    };
    for (const auto& c : cases) {
        // Clearing the caches in each round makes the first call below build the groups and the
        // second one reuse them. Both paths have to give the same answer.
        Ext::ResetCaches();  // the first group query builds the groups itself
        FakeBuildState state;
        state.rooms["gmp"] = c.built;
        state.amounts[Currencies::SoftCurrency] = c.soft;
        state.amounts[Currencies::HardCurrency] = c.hard;
        EXPECT_EQ(Ext::GetCurrentlyBuildable(P(), state), c.expected) << c.built << " " << c.soft;
        EXPECT_EQ(Ext::GetCurrentlyBuildable(P(), state), c.expected) << "second call";
    }
}

// The answer is true when the next record is unlocked at the player's level or when the group is
// full. One practice built at level 4 gives false because the second record needs 5, and level 5
// gives true. With two built the group is full, so even level 1 gives true.
TEST(PrototypesExtension, CurrentlyBuildableForLevel_UnlockedRecordsOrFullGroup) {
    LoadRooms();  // general_medical_practice unlocks at 1 and 5
    struct Case {
        int built;
        int playerLevel;
        bool expected;
    };
    const std::vector<Case> cases = {
        {0, 0, false}, {0, 1, true}, {1, 4, false}, {1, 5, true}, {2, 1, true}, {3, 9, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ext::GetIsCurrentlyBuildableForLevel(P(), "general_medical_practice", c.built,
                                                       c.playerLevel),
                  c.expected)
            << c.built << " at level " << c.playerLevel;
    }
    // An unknown id throws here as well; it does not count as a full or a locked group.
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetIsCurrentlyBuildableForLevel(P(), "spa", 0, 1); }),
              "Unable to find group for room identifier! spa");
}

// Each tutorial waits for a certain room: BuildRooms for the second practice record at 5,
// BreakRoom for "break" at 4, Pharmacy for pharmacy_04 at 6. The pharmacy_01 row at level 1 is
// there to show that it does not start the Pharmacy tutorial, which is still false at 5.
TEST(PrototypesExtension, TutorialTriggers_ByTheRoomsUnlockedAtTheLevel) {
    QueloTest::LoadTables({{"Rooms", R"([
        {"id":"general_medical_practice","unlockLevel":1},
        {"id":"break","unlockLevel":4},
        {"id":"general_medical_practice","unlockLevel":5},
        {"id":"pharmacy_04","unlockLevel":6},
        {"id":"pharmacy_01","unlockLevel":1}])"}});
    using Tutorial::Tutorials;
    struct Case {
        Tutorials tutorial;
        int level;
        bool expected;
    };
    // Each trigger is asked one level before its room unlocks and on that level, so an off-by-one
    // shows up. Main and Training depend on no room here and stay false even at 99.
    const std::vector<Case> cases = {
        {Tutorials::BuildRooms, 4, false},  // one practice only
        {Tutorials::BuildRooms, 5, true},  {Tutorials::BreakRoom, 3, false},
        {Tutorials::BreakRoom, 4, true},   {Tutorials::Pharmacy, 5, false},
        {Tutorials::Pharmacy, 6, true},    {Tutorials::Main, 99, false},
        {Tutorials::Training, 99, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ext::IsTutorialTrigger(P(), c.tutorial, c.level), c.expected)
            << static_cast<int>(c.tutorial) << " at " << c.level;
    }
}

// The report has one line for each treatment group, with the lowest unlock level in brackets and
// then the diseases of that room. Lab and pharmacy_01 are absent because of their type, and
// mystery because its room is not listed. Investigation has no diseases but keeps its line.
TEST(PrototypesExtension, CheckUnlockLevels_ListsTreatmentRoomsWithTheirDiseases) {
    LoadRooms();
    const auto& before = P().All();
    // The size is kept as a number, so the check after the report still works if All() hands out
    // the live list. Building the report must not add or remove records.
    const std::size_t count = before.size();
    EXPECT_EQ(Ext::CheckUnlockLevels(P()),
              "general_medical_practice (1): barfritis (1)\n"
              "dermatology (3): rash (3) itch (5)\n"
              "investigation (7):\n");
    EXPECT_EQ(P().All().size(), count);
}

TEST(PrototypesExtension, RoomSides_TemplatesByIdOrRoomPrefabFailure) {
    // Without a running scene there is nothing to load templates from (the catalogue keeps
    // that miss, so another id is asked here).
    EXPECT_THROW((void)Ext::GetLeftRoom("spa"),
                 QueloHospitalMobile::Exception::RoomPrefabException);
    using Json = Engine::SceneManager::Json;
    // The room lookups receive only an id and no manager, so this object has to be alive while
    // they run. The loader shows which path each side asks for: "gmp" becomes
    // "Prefabs/Rooms/Left/room_gmp_left" or its right counterpart.
    Engine::SceneManager scenes([](std::string_view path) -> std::shared_ptr<const Json> {
        if (path == "Prefabs/Rooms/Left/room_gmp_left") {
            return std::make_shared<const Json>(Json::parse(R"({"name":"room_gmp_left"})"));
        }
        if (path == "Prefabs/Rooms/Right/room_gmp_right") {
            return std::make_shared<const Json>(Json::parse(R"({"name":"room_gmp_right"})"));
        }
        // Null tells the manager that there is no such resource. The room lookups report this as a
        // RoomPrefabException.
        return nullptr;
    });
    EXPECT_EQ(Ext::GetLeftRoom("gmp").Name(), "room_gmp_left");
    EXPECT_EQ(Ext::GetRightRoom("gmp").Name(), "room_gmp_right");
    // An empty id, the word "null" and an id without a template all fail in the same way. No
    // default room is put in their place.
    for (const std::string id : {"", "null", "derma"}) {
        EXPECT_THROW((void)Ext::GetLeftRoom(id),
                     QueloHospitalMobile::Exception::RoomPrefabException)
            << id;
        EXPECT_THROW((void)Ext::GetRightRoom(id),
                     QueloHospitalMobile::Exception::RoomPrefabException)
            << id;
    }
}

// Unlocked means a level at or below the one asked, and records are counted, not groups. Level 2
// gives four rooms: the first practice, both labs and the pharmacy.
TEST(PrototypesExtension, Unlocks_RoomsDiseasesAndPossibleCounts) {
    LoadRooms();
    EXPECT_TRUE(Ext::GetUnlockedRooms(P(), 0).empty());
    EXPECT_EQ(Ext::GetUnlockedRooms(P(), 2).size(), 4u);
    EXPECT_EQ(Ids(Ext::GetUnlockedDiseases(P(), 4)),
              (std::vector<std::string>{"barfritis@dis_barfritis", "rash@dis_rash"}));
    // Of the practice records at 1 and 5, level 4 allows one and level 5 allows two. An id in
    // another case counts 0 here, whereas the group queries throw for it.
    EXPECT_EQ(Ext::GetPossibleRoomCount(P(), "general_medical_practice", 4), 1);
    EXPECT_EQ(Ext::GetPossibleRoomCount(P(), "general_medical_practice", 5), 2);
    EXPECT_EQ(Ext::GetPossibleRoomCount(P(), "General_Medical_Practice", 5), 0);
    // The answer changes at 7, the level of the investigation room. The disease mystery, unlocked
    // at 5, does not make it true earlier.
    EXPECT_TRUE(Ext::HasUnlockedUnknownDisease(P(), 7));
    EXPECT_FALSE(Ext::HasUnlockedUnknownDisease(P(), 6));
}

// Only records that unlock exactly on the asked level are listed, so level 3 leaves out the first
// practice and the labs. Rooms come first, then diseases, then medicines.
TEST(PrototypesExtension, UnlockedPrototypes_NewRecordsAndMedicinesWhoseProducerIsNotOlder) {
    LoadRooms();
    // Level 3: dermatology and its disease rash; the medicine's pharmacy unlocked at 2 already.
    EXPECT_EQ(Ids(Ext::GetUnlockedPrototypes(P(), 3)),
              (std::vector<std::string>{"dermatology@room_dermatology", "rash@dis_rash"}));
    // Level 2: the pharmacy unlocks with the level; no disease, so no medicine.
    EXPECT_EQ(Ids(Ext::GetUnlockedPrototypes(P(), 2)),
              (std::vector<std::string>{"lab@lab1", "lab@lab2", "pharmacy_01@room_pharmacy_01"}));
    // Level 5: itch's medicine is produced from 2 on, mystery has none; gmp's second record.
    EXPECT_EQ(Ids(Ext::GetUnlockedPrototypes(P(), 5)),
              (std::vector<std::string>{"general_medical_practice@gmp2", "itch@dis_itch",
                                        "mystery@dis_mystery"}));
    // The pharmacy now has records at 1 and 3, and asking for level 1 must list only the first.
    // Both diseases lead to the same medicine through room "r".
    QueloTest::LoadTables(
        {{"Rooms",
          R"([{"id":"pharmacy_01","unlockLevel":1},{"id":"pharmacy_01","unlockLevel":3}])"},
         {"Diseases",
          R"([{"id":"a","room":"r","unlockLevel":1},{"id":"b","room":"r","unlockLevel":1}])"},
         {"Medicines", R"([{"id":"med_r","room":"r","productionRoom":"pharmacy_01"}])"}});
    // A producer unlocking on the same level brings the medicine, once for both diseases.
    EXPECT_EQ(Ids(Ext::GetUnlockedPrototypes(P(), 1)),
              (std::vector<std::string>{"pharmacy_01@room_pharmacy_01", "a@dis_a", "b@dis_b",
                                        "med_r@med_med_r"}));
}

// Contains looks through records of different kinds, here a disease and a medicine, and matches
// ids with exact case.
TEST(PrototypesExtension, ContainsAndSelectedRoom) {
    LoadRooms();
    EXPECT_TRUE(Ext::Contains(P(), "rash"));
    EXPECT_TRUE(Ext::Contains(P(), "med_dermatology"));
    EXPECT_FALSE(Ext::Contains(P(), "Rash"));
    // The selection is shared by the whole process. This check relies on no earlier test leaving a
    // room selected, which is why the selection is set back to null below.
    EXPECT_EQ(Ext::GetSelectedRoom(), nullptr);
    Ext::SelectRoom(P().Get<Room>("dermatology"));
    EXPECT_EQ(Ext::GetSelectedRoom(), P().Get<Room>("dermatology"));
    Ext::SelectRoom(nullptr);
    EXPECT_EQ(Ext::GetSelectedRoom(), nullptr);
    // Index 3 is the highest one accepted here; 4 throws and names the index.
    EXPECT_EQ(Ext::GetRoomType(3), "cantbebuild");
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetRoomType(4); }),
              "Unable to find Room type for index:'4'!");
    // Records are counted, so the two lab rows give 2 although they form a single group.
    EXPECT_EQ(Ext::GetAllByType(P(), "general").size(), 2u);
}

// Levels outside the table move to its nearest end, so -3 gives 1 and 80 gives 50. A gap inside
// the range is not closed: 20 gives no record, and neither 19 nor 21 is used instead.
TEST(PrototypesExtension, Levels_ClampedToTheTableAndNoneForGaps) {
    std::string levels = "[";
    for (int level = 1; level <= 50; ++level) {
        if (level == 20) {
            continue;  // a gap inside the range
        }
        // The comma goes before every object but the first. Testing for level 1 is enough because
        // the skipped level is 20; if level 1 were skipped, the array would start with a comma.
        levels += level > 1 ? R"(,{"level":)" : R"({"level":)";
        levels += std::to_string(level);
        levels += R"(,"xPtotal":)";
        levels += std::to_string(level * 100);
        levels += "}";
    }
    levels += "]";
    QueloTest::LoadTables(
        {{"Levels", levels}, {"DoctorLevels", R"([{"level":1},{"level":2},{"level":3}])"}});
    struct Case {
        int asked;
        int expected;  // 0: none
    };
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{49, 49}, Case{50, 50},
                          Case{80, 50}, Case{20, 0}}) {
        const auto level = Ext::GetLevel(P(), c.asked);
        // A missing record is shown as 0, a number that no row of the table has.
        EXPECT_EQ(level ? level->Level() : 0, c.expected) << c.asked;
    }
    // The maximum is the last level of the table, and anything above it counts as maximum too.
    EXPECT_FALSE(Ext::IsMaximumLevel(P(), 49));
    EXPECT_TRUE(Ext::IsMaximumLevel(P(), 50));
    EXPECT_TRUE(Ext::IsMaximumLevel(P(), 51));
    // Doctor levels follow the same rules with their own table of three rows: 9 becomes 3 and 0
    // becomes 1.
    EXPECT_EQ(Ext::GetDoctorLevel(P(), 9)->Level(), 3);
    EXPECT_EQ(Ext::GetDoctorLevel(P(), 0)->Level(), 1);
    EXPECT_TRUE(Ext::IsMaximumDoctorLevel(P(), 3));
    EXPECT_FALSE(Ext::IsMaximumDoctorLevel(P(), 2));

    // The player's own level, clamped the same way.
    QueloHospitalMobile::Core::Player player;
    for (const auto& [playerLevel, expected] : std::vector<std::pair<int, int>>{{7, 7}, {60, 50}}) {
        player.SetLevel(playerLevel);
        EXPECT_EQ(Ext::GetCurrentLevel(P(), player)->Level(), expected);
    }
}

// Without rows there is no first or last level to clamp to, so the queries throw. This differs
// from a gap, which gives null.
TEST(PrototypesExtension, Levels_EmptyTableFails) {
    QueloTest::LoadTables({});
    EXPECT_THROW((void)Ext::GetLevel(P(), 1), std::exception);
    EXPECT_THROW((void)Ext::IsMaximumDoctorLevel(P(), 1), std::exception);
}

// The type may be written long or short, "SlotCapacity" or "slot", and the target is compared
// without regard to case. The tier must match exactly: tier 3 gives null, not the highest upgrade
// there is.
TEST(PrototypesExtension, Upgrades_ByTargetIgnoringCaseAndByTier) {
    QueloTest::LoadTables({{"Upgrades", R"([
        {"id":"s1","type":"SlotCapacity","target":"pharmacy_01","tier":1,"value":2},
        {"id":"s2","type":"slot","target":"PHARMACY_01","tier":2,"value":3},
        {"id":"i1","type":"InventoryUpgrade","tier":1,"value":50},
        {"id":"i2","type":"inventory","tier":2,"value":80}])"}});
    struct Case {
        std::string target;
        int tier;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{{"pharmacy_01", 1, "s1"},
                                           {"Pharmacy_01", 2, "s2"},
                                           {"pharmacy_01", 3, "none"},
                                           {"pharmacy_02", 1, "none"}}) {
        const auto upgrade = Ext::GetSlotCapacityUpgrade(P(), c.target, c.tier);
        EXPECT_EQ(upgrade ? upgrade->Id() : "none", c.expected) << c.target << c.tier;
    }
    EXPECT_EQ(Ext::GetInventoryUpgradeForLevel(P(), 2)->Capacity(), 80);
    EXPECT_EQ(Ext::GetInventoryUpgradeForLevel(P(), 3), nullptr);
}

// The type text is interpreted when a query runs, so loading succeeds. One unreadable row then
// fails both queries, whatever target or tier they ask for.
TEST(PrototypesExtension, Upgrades_UnreadableTypeFailsTheQueries) {
    QueloTest::LoadTables({{"Upgrades", R"([{"id":"x","type":"rooms","tier":1}])"}});
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetInventoryUpgradeForLevel(P(), 1); }),
              "Unable to find upgrade type! rooms");
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetSlotCapacityUpgrade(P(), "x", 1); }),
              "Unable to find upgrade type! rooms");
}

// The constant's key is "Duration" followed by the process name. Investigation is a supported
// process, so it fails only because its constant is not in the table, while DoctorHire_t2 is
// refused as a type.
TEST(PrototypesExtension, ProcessDurations_FromTheConstants) {
    QueloTest::LoadTables({{"Constants", R"([{"key":"DurationRecovery","value":60},
                                             {"key":"DurationObservation","value":30}])"}});
    EXPECT_EQ(Ext::GetProcessDuration(ProcessTypes::Recovery), 60.0f);
    EXPECT_EQ(Ext::GetProcessDuration(ProcessTypes::Observation), 30.0f);
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetProcessDuration(ProcessTypes::Investigation); }),
              "Unable to find constant! DurationInvestigation");
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetProcessDuration(ProcessTypes::DoctorHire_t2); }),
              "Unsupported type! DoctorHire_t2");
}

// The arguments are the level and then the slot. The highest quest at or below the level wins, and
// on a tie the later row: level 5 finds q4a and q4b, both at 4, and gives q4b. Level 3 gives q1,
// because the quest at level 2 belongs to slot 1. If nothing is unlocked, the query throws.
TEST(PrototypesExtension, Quests_HighestUnlockedOfTheSlotLastInTable) {
    QueloTest::LoadTables({{"Quests", R"([
        {"id":"q1","slot":0,"unlockLevel":1},{"id":"q4a","slot":0,"unlockLevel":4},
        {"id":"q4b","slot":0,"unlockLevel":4},{"id":"q9","slot":0,"unlockLevel":9},
        {"id":"other","slot":1,"unlockLevel":2}])"}});
    EXPECT_EQ(Ext::FindQuestForSlot(P(), 5, 0)->Id(), "q4b");
    EXPECT_EQ(Ext::FindQuestForSlot(P(), 3, 0)->Id(), "q1");
    EXPECT_EQ(Ext::FindQuestForSlot(P(), 99, 0)->Id(), "q9");
    EXPECT_EQ(ErrorOf([] { (void)Ext::FindQuestForSlot(P(), 0, 0); }),
              "Unable to find quest for Slot = 0 and UnlockLevel = 0");
}

// Conditions that differ only in case form one group under the lower-case spelling. Groups keep
// the order of their first row, so cured precedes built, while inside a group the tier decides and
// the rows 3, 1, 2 come out as 1, 2, 3.
TEST(PrototypesExtension, Achievements_GroupedByLowerCaseConditionInTierOrder) {
    QueloTest::LoadTables({{"Achievements", R"([
        {"id":"c3","condition":"Cured","tier":3,"conditionAmount":100},
        {"id":"b1","condition":"built","tier":1,"conditionAmount":1},
        {"id":"c1","condition":"cured","tier":1,"conditionAmount":10},
        {"id":"c2","condition":"CURED","tier":2,"conditionAmount":50}])"}});
    EXPECT_EQ(Ext::GetAchievementConditions(P()), (std::vector<std::string>{"cured", "built"}));
    EXPECT_EQ(Ids(Ext::GetAchievementsForCondition(P(), "cUrEd")),
              (std::vector<std::string>{"c1@c1", "c2@c2", "c3@c3"}));
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetAchievementsForCondition(P(), "Sold"); }),
              "Unable to find achievment condition! Sold");
    // An amount of 20 is past c1 with 10 and gives c2 with 50. An amount beyond every tier gives
    // the last one. An unknown condition gives null here, whereas the list query above throws.
    EXPECT_EQ(Ext::GetAchievement(P(), "cured", 20)->Id(), "c2");
    EXPECT_EQ(Ext::GetAchievement(P(), "cured", 5000)->Id(), "c3");
    EXPECT_EQ(Ext::GetAchievement(P(), "sold", 1), nullptr);
}

// Visibility is compared without regard to case, so "internal" and "Internal" both count as player
// statistics.
TEST(PrototypesExtension, StatisticsLoginRewardsAndMedicines) {
    QueloTest::LoadTables(
        {{"Conditions",
          R"([{"id":"a","visibility":"internal"},{"id":"b","visibility":"External"},{"id":"c","visibility":"Internal"}])"},
         {"DailyLoginRewards", R"([{"id":"d1","day":1},{"id":"d1b","day":1},{"id":"d9","day":9}])"},
         {"Diseases", kDiseases},
         {"Medicines", kMedicines},
         {"MedicineQualities", R"([{"id":"1","producible":false},{"id":"2","producible":true}])"}});
    EXPECT_EQ(Ids(Ext::GetPlayerStatistics(P())), (std::vector<std::string>{"a@a", "c@c"}));
    // Two rewards share day 1 and the first row wins. A day without a reward gives null.
    EXPECT_EQ(Ext::GetDailyLoginRewardForDay(P(), 1)->Id(), "d1");
    EXPECT_EQ(Ext::GetDailyLoginRewardForDay(P(), 5), nullptr);
    EXPECT_EQ(Ext::GetDiseases(P(), "dermatology").size(), 2u);
    EXPECT_EQ(Ext::GetMedicinesByTreatmentRoom(P(), "dermatology").size(), 1u);
    EXPECT_EQ(Ext::GetMedicinesByProductionRoom(P(), "pharmacy_01").size(), 2u);
    // The cure is found through the disease's room: rash leads to dermatology and on to
    // med_dermatology. Mystery is a known disease whose room has no medicine, which gives null,
    // while an id that matches no disease throws.
    EXPECT_EQ(Ext::GetMedicineCuringDisease(P(), "rash")->Id(), "med_dermatology");
    EXPECT_EQ(Ext::GetMedicineCuringDisease(P(), "mystery"), nullptr);
    EXPECT_EQ(ErrorOf([] { (void)Ext::GetMedicineCuringDisease(P(), "Rash"); }),
              "Unable to find disease with id = Rash");
    EXPECT_EQ(Ids(Ext::GetProducibleMedicineQualities(P())), std::vector<std::string>{"2@2"});
}
