/*
 * Checks the random picks of a disease, a disease quality, an age and a gender against small
 * tables that the tests load themselves. A disease pick first draws a room, weighted by what
 * FakeTower reports about rooms and waiting patients, and then a disease of that room which the
 * level unlocks. Shares are measured over many draws from a seeded generator and compared within a
 * tolerance. Tables have to be loaded before a tower is filled, because its patients are plain
 * pointers to diseases in the loaded prototypes.
 */
#include "prototypes/StaticData.h"

#include "core/prototypes/PrototypesExtension.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace QueloHospitalMobile::Prototype;
using Ext = PrototypesExtension;
using PickRoom = IDiseasePickTower::PickRoom;

namespace {

const Prototypes& P() {
    return Prototypes::Instance();
}

// The age lists are deliberately mixed: gmp has a short form, a lowercase name and the entry "x",
// which yields no age.
const char* kRooms = R"([
    {"id":"gmp","type":"treatment","patientAge":["A","child","x"]},
    {"id":"derma","type":"treatment","patientAge":["Adult"]},
    {"id":"eye","type":"treatment","patientAge":["x"]},
    {"id":"waiting","type":"cantbebuild"}
])";
// Two diseases share gmp, so different patients can count against the same room. The only disease
// of eye opens at level 10, so below that level the room has nothing to offer.
const char* kDiseases = R"([
    {"id":"cough","room":"gmp","unlockLevel":1},
    {"id":"flu","room":"gmp","unlockLevel":1},
    {"id":"rash","room":"derma","unlockLevel":1},
    {"id":"blind","room":"eye","unlockLevel":10}
])";

// FreeRoom is the weight of an open room without patients, ClosedRoom that of an open room with
// patients. Both go in as table rows, so a test sets the odds by these two numbers alone.
void Load(float freeRoom, float closedRoom) {
    QueloTest::LoadTables(
        {{"Rooms", kRooms},
         {"Diseases", kDiseases},
         {"Constants", R"([{"key":"FreeRoom","value":)" + std::to_string(freeRoom) +
                           R"(},{"key":"ClosedRoom","value":)" + std::to_string(closedRoom) +
                           "}]"}});
}

// The pointer owns nothing, so it must not be used after the loaded tables are replaced.
const Disease* D(const char* id) {
    return P().Get<Disease>(id).get();
}

// The defaults describe an open, empty room. Two rooms made with the same id also share their
// entry id.
PickRoom Treatment(const std::string& id, std::vector<const Disease*> patients = {},
                   bool builded = true, bool unlocked = true) {
    PickRoom room;
    room.entryId = id;
    room.roomId = id;
    room.isTreatment = true;
    room.builded = builded;
    room.unlocked = unlocked;
    room.patients = std::move(patients);
    return room;
}

// Makes an open room that is no treatment room: it holds patients without being a candidate
// itself. The id decides the kind, and an id other than the two compared here sets neither flag.
PickRoom Holding(const std::string& id, std::vector<const Disease*> patients) {
    PickRoom room;
    room.entryId = id;
    room.roomId = id;
    room.builded = room.unlocked = true;
    room.isWaiting = id == "waiting";
    room.isObservation = id == "observation";
    room.patients = std::move(patients);
    return room;
}

// The spans look straight into the public vectors, so a test may refill them between picks, but
// not while a span is in use.
class FakeTower : public IDiseasePickTower {
public:
    std::vector<PickRoom> rooms;
    std::vector<const Disease*> lobby;
    const Disease* lastTransfered = nullptr;

    [[nodiscard]] std::span<const PickRoom> Rooms() const override { return rooms; }
    [[nodiscard]] std::span<const Disease* const> LobbyPatients() const override { return lobby; }
    [[nodiscard]] const Disease* LastTransferedDisease() const override { return lastTransfered; }
};

// How often each treatment room is chosen over many seeded picks ("none" when no disease).
std::map<std::string, double> RoomShares(const FakeTower& tower, int level = 5, int draws = 6000) {
    // Seeding on each call makes the shares repeatable and independent of which tests ran before.
    Engine::Random::Seed(1234);
    std::map<std::string, double> shares;
    for (int i = 0; i < draws; ++i) {
        const auto disease = Ext::PickDisease(P(), level, tower);
        // Each draw adds 1/draws, so the shares sum to about 1. A room that was never drawn has no
        // key, and at() on it throws. At 6000 draws a share of 0.5 has a standard deviation of
        // about 0.0065, which leaves a tolerance of 0.03 ample room.
        shares[disease ? disease->Room() : "none"] += 1.0 / draws;
    }
    return shares;
}

}  // namespace

TEST(DiseasePick, FreeRoomsWeighMoreThanOccupiedOnes) {
    Load(3, 1);
    FakeTower tower;
    tower.rooms = {Treatment("gmp"), Treatment("derma", {D("rash")})};
    const auto shares = RoomShares(tower);
    // The empty room weighs 3 and the occupied one 1, so gmp gets 3 / (3 + 1).
    EXPECT_NEAR(shares.at("gmp"), 0.75, 0.03);
    EXPECT_NEAR(shares.at("derma"), 0.25, 0.03);
}

TEST(DiseasePick, TwoBuiltRoomsOfOneIdCountTwice) {
    Load(1, 1);
    FakeTower tower;
    tower.rooms = {Treatment("gmp"), Treatment("gmp"), Treatment("derma")};
    // Each built room adds its own entries, so gmp holds two of the three.
    EXPECT_NEAR(RoomShares(tower).at("gmp"), 2.0 / 3.0, 0.03);
}

TEST(DiseasePick, WeightBelowOneGivesNoEntries) {
    // The weight is cut to a whole number of entries: 0.9 gives none, so the occupied derma room
    // takes every draw although gmp is empty.
    Load(0.9f, 1);
    FakeTower tower;
    tower.rooms = {Treatment("gmp"), Treatment("derma", {D("rash")})};
    EXPECT_NEAR(RoomShares(tower).at("derma"), 1.0, 1e-9);
    // Nothing weighted at all: every treatment id is equally likely, built or not.
    tower.rooms = {Treatment("gmp"), Treatment("derma", {}, false)};
    // The ids come from the tower, not from the room table: eye is a treatment room in the table,
    // yet it takes no share here.
    const auto shares = RoomShares(tower);
    EXPECT_NEAR(shares.at("gmp"), 0.5, 0.03);
    EXPECT_NEAR(shares.at("derma"), 0.5, 0.03);
}

TEST(DiseasePick, WaitingPatientsExcludeTheirRoom) {
    Load(1, 1);
    struct Case {
        const char* what;
        std::vector<const char*> lobby;
        std::vector<const char*> observation;
        const char* lastTransfered;
        double gmpShare;
    };
    // The cases follow one sum: patients in the lobby, patients under observation and the last
    // transfer are added up by room, and a room that reaches two drops out. One lobby patient plus
    // a matching last transfer makes two, while either alone leaves gmp at 0.5.
    const std::vector<Case> cases = {
        {"two gmp patients in the lobby", {"cough", "flu"}, {}, nullptr, 0.0},
        {"one in the lobby, one observed", {"cough"}, {"flu"}, nullptr, 0.0},
        {"one in the lobby, the last transfer also gmp", {"cough"}, {}, "flu", 0.0},
        {"one in the lobby only", {"cough"}, {}, nullptr, 0.5},
        {"last transfer gmp, nobody present", {}, {}, "flu", 0.5},
        {"a derma patient does not count for gmp", {"rash"}, {}, "cough", 0.5},
    };
    for (const auto& c : cases) {
        FakeTower tower;
        tower.rooms = {Treatment("gmp"), Treatment("derma")};
        for (const char* id : c.lobby) {
            tower.lobby.push_back(D(id));
        }
        std::vector<const Disease*> observed;
        for (const char* id : c.observation) {
            observed.push_back(D(id));
        }
        // Added even when nobody is observed; as it is no treatment room, it leaves the even split
        // between gmp and derma unchanged.
        tower.rooms.push_back(Holding("observation", observed));
        tower.lastTransfered = c.lastTransfered ? D(c.lastTransfered) : nullptr;
        const auto shares = RoomShares(tower, 5, 2000);
        // An excluded room has no key in the map, so its share has to be read as 0.
        const double gmp = shares.count("gmp") ? shares.at("gmp") : 0.0;
        EXPECT_NEAR(gmp, c.gmpShare, 0.05) << c.what;
    }
}

TEST(DiseasePick, EveryEntryExcluded_FallsBackToAllTreatmentIds) {
    Load(1, 1);
    FakeTower tower;
    tower.rooms = {Treatment("gmp")};
    tower.lobby = {D("cough"), D("flu")};
    // The two lobby patients remove the only entry, and the fallback does not apply that exclusion
    // again, so gmp is still chosen.
    EXPECT_NEAR(RoomShares(tower).at("gmp"), 1.0, 1e-9);
}

TEST(DiseasePick, RoomsNotOpenAndSpecialRoomsAreNeverWeighted) {
    Load(1, 1);
    FakeTower tower;
    auto icu = Treatment("investive_care_unit");
    icu.isIntensiveCareUnit = true;
    auto special = Treatment("investigation");
    special.isSpecialTreatment = true;
    tower.rooms = {Treatment("gmp", {}, true, false),
                   Treatment("eye", {}, false, true),
                   icu,
                   special,
                   Treatment("derma"),
                   Holding("waiting", {})};
    // Level 99 unlocks the disease of eye, so that room is kept out by not being built and not by
    // its level. Derma is the one open, ordinary treatment room left.
    EXPECT_NEAR(RoomShares(tower, 99).at("derma"), 1.0, 1e-9);
    // Only rooms still closed: chosen through the fallback, never the special rooms.
    tower.rooms = {Treatment("gmp", {}, true, false), icu, special};
    EXPECT_NEAR(RoomShares(tower, 99).at("gmp"), 1.0, 1e-9);
}

TEST(DiseasePick, DiseaseMustBeUnlockedForTheChosenRoom) {
    Load(1, 1);
    FakeTower tower;
    tower.rooms = {Treatment("eye")};
    // The unlock level itself counts as unlocked: 10 finds the disease, 9 gives null. A tower
    // without rooms gives null as well.
    EXPECT_EQ(Ext::PickDisease(P(), 9, tower), nullptr);
    EXPECT_EQ(Ext::PickDisease(P(), 10, tower)->Id(), "blind");
    EXPECT_EQ(Ext::PickDisease(P(), 10, FakeTower{}), nullptr);
    // Both diseases of gmp come up.
    tower.rooms = {Treatment("gmp")};
    Engine::Random::Seed(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) {
        ++seen[Ext::PickDisease(P(), 1, tower)->Id()];
    }
    // About 100 of each are expected in 200 draws, so 50 is far below what chance would produce.
    EXPECT_GT(seen["cough"], 50);
    EXPECT_GT(seen["flu"], 50);
}

TEST(DiseasePick, MissingWeightConstantFails) {
    // Without a Constants table the room weights cannot be found, and the pick has to fail instead
    // of assuming a value.
    QueloTest::LoadTables({{"Rooms", kRooms}, {"Diseases", kDiseases}});
    FakeTower tower;
    tower.rooms = {Treatment("gmp")};
    EXPECT_THROW((void)Ext::PickDisease(P(), 1, tower), Prototypes::PrototypeException);
}

TEST(DiseasePick, SameSeedSamePicks) {
    Load(2, 1);
    FakeTower tower;
    tower.rooms = {Treatment("gmp"), Treatment("derma", {D("rash")})};
    // Joining the ids compares the order of the picks, not just their counts. The seed is set
    // inside the lambda so that both runs start from the same state.
    auto run = [&] {
        Engine::Random::Seed(99);
        std::string picks;
        for (int i = 0; i < 50; ++i) {
            picks += Ext::PickDisease(P(), 5, tower)->Id() + ",";
        }
        return picks;
    };
    EXPECT_EQ(run(), run());
}

TEST(DiseaseQualityPick, DrawnByAbsoluteWeightHighestFirst) {
    QueloTest::LoadTables({{"DiseaseQualities", R"([
        {"id":"low","qualityValue":1,"spawnDefault":0.1},
        {"id":"high","qualityValue":3,"spawnDefault":0.6},
        {"id":"mid","qualityValue":2,"spawnDefault":0.3},
        {"id":"never","qualityValue":4,"spawnDefault":0}])"}});
    Engine::Random::Seed(5);
    std::map<std::string, double> shares;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        // -1 asks for a random quality. The weights sum to 1, so they can be read directly as the
        // expected shares.
        shares[Ext::PickDiseaseQuality(P(), -1)->Id()] += 1.0 / draws;
    }
    EXPECT_NEAR(shares["high"], 0.6, 0.03);
    EXPECT_NEAR(shares["mid"], 0.3, 0.03);
    EXPECT_NEAR(shares["low"], 0.1, 0.02);
    EXPECT_EQ(shares.count("never"), 0u);
    // Any other number tried here is looked up by quality value, which finds a quality even if its
    // weight of 0 keeps it out of the random draw. A value without a row gives null.
    EXPECT_EQ(Ext::PickDiseaseQuality(P(), 4)->Id(), "never");
    EXPECT_EQ(Ext::PickDiseaseQuality(P(), 5), nullptr);
}

TEST(DiseaseQualityPick, WeightsBelowOneFallBackToTheLastDrawableQuality) {
    QueloTest::LoadTables({{"DiseaseQualities", R"([
        {"id":"a","qualityValue":1,"spawnDefault":0.5},
        {"id":"b","qualityValue":2,"spawnDefault":0.3},
        {"id":"z","qualityValue":3,"spawnDefault":0}])"}});
    Engine::Random::Seed(11);
    std::map<std::string, double> shares;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        shares[Ext::PickDiseaseQuality(P(), -1)->Id()] += 1.0 / draws;
    }
    EXPECT_NEAR(shares["a"], 0.5, 0.03);
    // The weights are not scaled up to 1; scaling would give 0.625 and 0.375. A draw beyond 0.8
    // matches nothing and goes to b, because z has no weight and cannot be the fallback.
    EXPECT_NEAR(shares["b"], 0.5, 0.03);  // its own 0.3 and the unmatched 0.2
    EXPECT_EQ(shares.count("z"), 0u);
    QueloTest::LoadTables({{"DiseaseQualities", R"([{"id":"z","spawnDefault":0}])"}});
    // With no drawable quality at all there is nothing to fall back to, so the pick throws.
    EXPECT_THROW((void)Ext::PickDiseaseQuality(P(), -1), std::runtime_error);
}

TEST(DiseaseExtension, AgesFromTheRoomAndGenderEvenly) {
    Load(1, 1);
    Engine::Random::Seed(3);
    std::map<NPCAge, int> ages;
    int female = 0;
    for (int i = 0; i < 2000; ++i) {
        ++ages[DiseaseExtension::PickAge(P(), *D("cough"))];
        female += DiseaseExtension::PickGender(*D("cough")) == NPCGenders::Female ? 1 : 0;
    }
    // The room lists three entries, but "x" takes no share, so the two real ages split evenly.
    EXPECT_NEAR(ages[NPCAge::Adult] / 2000.0, 0.5, 0.05);
    EXPECT_NEAR(ages[NPCAge::Child] / 2000.0, 0.5, 0.05);
    EXPECT_NEAR(female / 2000.0, 0.5, 0.05);
    EXPECT_EQ(DiseaseExtension::PickAge(P(), *D("rash")), NPCAge::Adult);
}

TEST(DiseaseExtension, FindAge) {
    // With true the text must match as written, so "ADULT" fails although "Child" and the short
    // forms are found; with false case is ignored.
    EXPECT_EQ(DiseaseExtension::FindAge("A", true), NPCAge::Adult);
    EXPECT_EQ(DiseaseExtension::FindAge("c", true), NPCAge::Child);
    EXPECT_EQ(DiseaseExtension::FindAge("ADULT", false), NPCAge::Adult);
    EXPECT_EQ(DiseaseExtension::FindAge("Child", true), NPCAge::Child);
    try {
        (void)DiseaseExtension::FindAge("ADULT", true);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unable to find an age for 'ADULT'!");
    }
    try {
        (void)DiseaseExtension::FindAge("Teen", false);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message shows 'teen' because ignoring case lowers the text before the search, while
        // the strict search above reports it unchanged.
        EXPECT_STREQ(e.what(), "Unable to find an age for 'teen'!");
    }
}

TEST(DiseasePick, PickRandom_DrawsByShareAndRewritesTheWeights) {
    std::vector<std::pair<std::string, float>> empty;
    EXPECT_EQ(Ext::PickRandom(empty), std::nullopt);

    Engine::Random::Seed(99);
    std::map<std::string, int> drawn;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        // Rebuilt for each draw because the call rewrites the weights in place as shares of their
        // sum: 1, 3 and 0 become 0.25, 0.75 and 0. The result can be dereferenced since the list
        // is not empty.
        std::vector<std::pair<std::string, float>> distribution = {{"a", 1}, {"b", 3}, {"c", 0}};
        drawn[*Ext::PickRandom(distribution)]++;
        if (i == 0) {
            EXPECT_FLOAT_EQ(distribution[0].second, 0.25f);
            EXPECT_FLOAT_EQ(distribution[1].second, 0.75f);
            EXPECT_FLOAT_EQ(distribution[2].second, 0.0f);
        }
    }
    EXPECT_NEAR(drawn["a"] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(drawn["b"] / double(draws), 0.75, 0.02);
    EXPECT_EQ(drawn["c"], 0);

    // No weight anywhere: any key, by index.
    std::map<std::string, int> anyKey;
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::pair<std::string, float>> zero = {{"x", 0}, {"y", 0}};
        anyKey[*Ext::PickRandom(zero)]++;
    }
    EXPECT_NEAR(anyKey["x"] / 2000.0, 0.5, 0.05);
}

TEST(DiseasePick, OlderPicks_WeightRoomsByWhatTheLevelAllows) {
    // The two gmp records unlock at levels 1 and 2, so level 2 allows both. No Constants table is
    // loaded, as these picks do not use the room weights.
    QueloTest::LoadTables({{"Rooms", R"([
        {"id":"gmp","type":"treatment","unlockLevel":1},
        {"id":"gmp","type":"treatment","unlockLevel":2},
        {"id":"derma","type":"treatment","unlockLevel":1},
        {"id":"investigation","type":"treatment","unlockLevel":1},
        {"id":"pharmacy_01","type":"pharmacy","unlockLevel":1}])"},
                           {"Diseases", kDiseases}});
    // Taking the pick as a callable lets both older picks go through the same seeded count.
    const auto shares = [](auto&& pick) {
        Engine::Random::Seed(5);
        std::map<std::string, double> rooms;
        for (int i = 0; i < 6000; ++i) {
            const auto disease = pick();
            rooms[disease ? disease->Room() : "none"] += 1.0 / 6000;
        }
        return rooms;
    };
    // By the number of rooms allowed: gmp twice at level 2, derma once; investigation and the
    // pharmacy take no part.
    auto deprecated = shares([] { return Ext::PickDiseaseDEPRECATED(P(), 2, false); });
    EXPECT_NEAR(deprecated["gmp"], 2.0 / 3.0, 0.03);
    EXPECT_NEAR(deprecated["derma"], 1.0 / 3.0, 0.03);

    // One share per unlocked record, one per open empty room, one for a complete group: gmp
    // 2 + 2 + 1, derma 1 + 0 (its room is busy) + 1.
    FakeTower tower;
    tower.rooms = {Treatment("gmp"), Treatment("gmp"), Treatment("derma", {D("rash")})};
    auto outOfOrder = shares([&] { return Ext::PickDiseaseOutOfOrder(P(), 2, false, tower); });
    // 5/7 is about 0.714, far enough from the 2/3 of the previous pick for the tolerance to tell
    // the two weightings apart.
    EXPECT_NEAR(outOfOrder["gmp"], 5.0 / 7.0, 0.03);
    EXPECT_NEAR(outOfOrder["derma"], 2.0 / 7.0, 0.03);

    // With unknown diseases the special-treatment room takes part; it has no disease of its
    // own, so the pick logs that and takes any disease.
    QueloTest::LoadTables(
        {{"Rooms", R"([{"id":"investigation","type":"treatment"}])"}, {"Diseases", kDiseases}});
    // Capture starts after the tables are loaded, so messages from loading cannot enter the exact
    // comparison of error texts below.
    Engine::LogCapture log;
    const auto any = Ext::PickDiseaseDEPRECATED(P(), 1, true);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(log.Texts(Engine::LogType::Error),
              std::vector<std::string>{"No possible diseases found! Picking a random one..."});
    // Without it there is no room at all: the same fallback.
    EXPECT_NE(Ext::PickDiseaseDEPRECATED(P(), 1, false), nullptr);
    // The capture is not emptied between the picks, so the count covers one error from each.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}
