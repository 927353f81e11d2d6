/*
 * Checks how prototype records turn the text of their JSON tables into prices, enum values, dates
 * and links to other records. The tests hand small tables to LoadTables or UseTables, then read
 * records through the shared Prototypes instance and compare values or failure messages. That
 * instance is global, so a test relies on its own load and not on what ran before it. Many
 * conversions happen only when a getter is called, so a row with a bad value loads without
 * complaint and fails later. Level rewards differ: they are converted during the load and make it
 * fail.
 */
#include "prototypes/StaticData.h"

#include "core/prototypes/Prototypes.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace QueloHospitalMobile::Prototype;
using QueloTest::LoadTables;

namespace {

// Runs the callable and hands back the text of the std::exception it throws. The fixed text for a
// normal return makes a missing failure show up as a readable mismatch in the comparison. Anything
// not derived from std::exception passes through to the test framework.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// A free function, so the captureless lambdas given to ErrorOf can reach the records too.
const Prototypes& P() {
    return Prototypes::Instance();
}

}  // namespace

TEST(Records, PriceCurrency_EnumNameInAnyCaseButNoShortCodes) {
    // The "sc" rows must not break the load: their currency is parsed when Price() is called, and
    // parsing it earlier would make LoadTables throw before the first expectation.
    LoadTables({
        {"Rooms", R"([{"id":"a","currency":"softcurrency","price":5},
                      {"id":"b","currency":"SOFTCURRENCY","price":6},
                      {"id":"c","currency":"SoftCurrency"},
                      {"id":"sc","currency":"SC"}])"},
        {"Processes",
         R"([{"id":"p","currency":"hardCurrency","price":3},{"id":"sc","currency":"SC"}])"},
        {"Upgrades",
         R"([{"id":"u","type":"Slot","currency":"books"},{"id":"sc","type":"Slot","currency":"SC"}])"},
    });
    for (const char* id : {"a", "b", "c"}) {
        EXPECT_EQ(P().Get<Room>(id)->Price().Currency(), Currencies::SoftCurrency) << id;
    }
    EXPECT_EQ(P().Get<Room>("a")->Price().Value(), 5.0f);
    EXPECT_FALSE(P().Get<Room>("a")->Price().IsInverted());
    EXPECT_EQ(P().Get<Process>("p")->Price().Currency(), Currencies::HardCurrency);
    EXPECT_EQ(P().Get<Upgrade>("u")->Price().Currency(), Currencies::Books);
    const std::string expected = "Unable to find a value for SC in Currencies";
    // Rooms, processes and upgrades must report the same text, which names the rejected value and
    // the enum.
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Room>("sc")->Price(); }), expected);
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Process>("sc")->Price(); }), expected);
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Upgrade>("sc")->Price(); }), expected);
    // Nothing is kept after a failure: the next read fails again.
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Room>("sc")->Price(); }), expected);
}

TEST(Records, RoomPrice_IsBuiltOnceAndKept) {
    LoadTables({{"Rooms", R"([{"id":"a","currency":"Books","price":2}])"}});
    const auto room = P().Get<Room>("a");
    // Addresses are compared, not values: two equal prices built separately would fail here.
    // Callers may therefore hold the reference while they hold the room.
    EXPECT_EQ(&room->Price(), &room->Price());
}

TEST(Records, RoomKinds_AreCaseSensitive) {
    // The "upper" row is the counterexample: "Treatment" does not count as "treatment", although
    // currency names and upgrade types ignore case.
    LoadTables({{"Rooms", R"([{"id":"t","type":"treatment"},{"id":"upper","type":"Treatment"},
                              {"id":"p","type":"pharmacy"},{"id":"g","type":"general"},
                              {"id":"x","type":"cantbebuild"}])"}});
    EXPECT_TRUE(P().Get<Room>("t")->IsTreatment());
    EXPECT_FALSE(P().Get<Room>("t")->IsPharmacy());
    EXPECT_FALSE(P().Get<Room>("upper")->IsTreatment());
    EXPECT_TRUE(P().Get<Room>("p")->IsPharmacy());
    EXPECT_TRUE(P().Get<Room>("g")->IsGeneral());
    EXPECT_TRUE(P().Get<Room>("x")->CantBeBuild());
}

TEST(Records, MedicineQuality_ValueAndBest) {
    LoadTables({{"MedicineQualities", R"([{"id":"2"},{"id":"3"},{"id":"best"}])"}});
    // The value comes from the id itself, so "2" gives 2. The row "best" loads, but has no number
    // to give.
    EXPECT_EQ(P().Get<MedicineQuality>("2")->Value(), 2);
    EXPECT_FALSE(P().Get<MedicineQuality>("2")->IsBest());
    EXPECT_TRUE(P().Get<MedicineQuality>("3")->IsBest());
    EXPECT_THROW((void)P().Get<MedicineQuality>("best")->Value(), std::exception);
    // IsBest needs the numeric value as well, so a non-numeric id throws here instead of answering
    // false.
    EXPECT_THROW((void)P().Get<MedicineQuality>("best")->IsBest(), std::exception);
}

TEST(Records, UpgradeKinds_IgnoreCaseAndKnowTheLongNames) {
    struct Case {
        std::string type;
        Upgrade::Types expected;
    };
    const std::vector<Case> cases = {{"Slot", Upgrade::Types::Slot},
                                     {"SLOT", Upgrade::Types::Slot},
                                     {"inventory", Upgrade::Types::Inventory},
                                     {"SlotCapacity", Upgrade::Types::Slot},
                                     {"INVENTORYUPGRADE", Upgrade::Types::Inventory}};
    // ToType works on the text alone, so these cases run before any table is loaded.
    for (const auto& c : cases) {
        EXPECT_EQ(Upgrade::ToType(c.type), c.expected) << c.type;
    }
    // The whole name has to match: "Slots" is refused even though it begins with a valid type.
    EXPECT_EQ(ErrorOf([] { (void)Upgrade::ToType("Slots"); }),
              "Unable to find upgrade type! Slots");
    LoadTables(
        {{"Upgrades",
          R"([{"id":"a","type":"slot","target":"pharmacy_01"},{"id":"b","type":"inventory"}])"}});
    EXPECT_TRUE(P().Get<Upgrade>("a")->HasTarget());
    EXPECT_FALSE(P().Get<Upgrade>("b")->HasTarget());
}

TEST(Records, LevelRewards_ConvertWhileTheTableIsRead) {
    // Names and amounts are parallel arrays. "SoftCurrency" pairs with 100 and "hc" with 2, while
    // the closing "null" is dropped, which leaves two currencies. "med_general:2" splits into id
    // and quality and takes amount 3; "NULL" is dropped, which leaves one item.
    LoadTables({{"Levels", R"([{"id":"l5","level":5,"xPtotal":900,
                                "currency":["SoftCurrency","hc","null"],"currencyAmount":[100,2,0],
                                "items":["med_general:2","NULL"],"itemAmount":[3,0]}])"}});
    const auto level = P().Get<LevelDefinition>("l5");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level(), 5);
    EXPECT_EQ(level->Xp(), 900);
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(level->Currencies().size(), 2u);
    EXPECT_EQ(level->Currencies()[0].ToString(), "SoftCurrency(100)");
    EXPECT_EQ(level->Currencies()[1].Currency(), Currencies::HardCurrency);
    ASSERT_EQ(level->Items().size(), 1u);
    EXPECT_EQ(level->Items()[0].ToString(), "Item(Id = med_general, Quality = 2, Amount = 3)");
}

TEST(Records, LevelRewards_ConversionFailuresFailTheTable) {
    struct Case {
        std::string record;
        std::string expected;
    };
    // The position of "null" matters: placed before a real currency it fails, while the closing
    // one in the previous test is dropped. Three currencies against two amounts, or one item
    // against none, is a count error. An item needs a numeric quality after the colon, so both
    // "med_a" and "med_a:best" are refused.
    const std::vector<Case> cases = {
        {R"({"level":4,"currency":["null","SoftCurrency"],"currencyAmount":[0,100]})",
         "Error by Level 4! Source:\nunable to find currency for type! null"},
        {R"({"level":4,"currency":["SoftCurrency","Books","hc"],"currencyAmount":[1,2]})",
         "Invalid item currency count! Level = 4"},
        {R"({"level":4,"items":["med_a:1"],"itemAmount":[]})",
         "Invalid item reward count! Level = 4"},
        {R"({"level":4,"items":["med_a"],"itemAmount":[1]})",
         "Error by Level 4! Source:\nUnable to parse quality in med_a"},
        {R"({"level":4,"items":["med_a:best"],"itemAmount":[1]})",
         "Error by Level 4! Source:\nUnable to parse quality in med_a:best"},
        {R"({"level":4,"currency":["gold"],"currencyAmount":[1]})",
         "Error by Level 4! Source:\nunable to find currency for type! gold"},
    };
    for (const auto& c : cases) {
        // UseTables only sets the sources, which lets ErrorOf wrap the Initialize call. LoadTables
        // would throw outside it and end the test at the first case.
        QueloTest::UseTables({{"Levels", "[" + c.record + "]"}});
        const std::string error = ErrorOf([] { Prototypes::Instance().Initialize(); });
        // The failure carries two parts, the table's name and the cause, so each is searched for
        // within the longer text.
        EXPECT_NE(error.find("Unable to read table Levels"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.record << "\n-> " << error;
    }
    // A definition can also be made from a bare number, without a table record, but just for level
    // 1.
    EXPECT_EQ(LevelDefinition(1).Level(), 1);
    EXPECT_EQ(ErrorOf([] { LevelDefinition{2}; }), "Only level 1 is allowed!");
}

TEST(Records, RewardCurrencies_ShortCodesOnlyWhereTheTableAllowsThem) {
    // The same "hc" is accepted as an achievement's reward type and refused as an offer reward's
    // currency. Full names such as "books" still match there in lower case.
    LoadTables(
        {{"Achievements", R"([{"id":"a","rewardType":"hc","rewardAmount":5}])"},
         {"PaymentRewards", R"([{"id":"r","currency":"hc"},{"id":"s","currency":"books","amount":4},
                                      {"id":"d","isDynamic":true,"currency":"Books"}])"}});
    const auto& reward = P().Get<Achievement>("a")->Reward();
    EXPECT_EQ(reward.Currency(), Currencies::HardCurrency);
    // A reward is marked as inverted while its value stays positive, 5 and not -5. A room's price
    // is not inverted, so code that uses both has to look at the flag.
    EXPECT_TRUE(reward.IsInverted());
    EXPECT_EQ(reward.Value(), 5.0f);
    EXPECT_EQ(ErrorOf([] { (void)P().Get<OfferReward>("r")->Currency(); }),
              "Unable to find a value for hc in Currencies");
    EXPECT_EQ(P().Get<OfferReward>("s")->Currency(), Currencies::Books);
    // The row does name a valid currency, Books, but being dynamic takes precedence and the getter
    // throws.
    EXPECT_EQ(ErrorOf([] { (void)P().Get<OfferReward>("d")->Currency(); }),
              "Dynamic rewards don't have a attached currency! d");
}

TEST(Records, Offer_ShopAndCurrencyMappings) {
    // Shop types are matched by exact case, so "HC_Shop" works and "hc_shop" does not. For
    // currencies the short code "HC" is accepted and "hc" is not, while the full name "books"
    // passes in lower case.
    LoadTables({{"PaymentOffers", R"([{"id":"a","type":"HC_Shop","currency":"HC","price":1.99},
                                     {"id":"b","type":"hc_shop","currency":"hc"},
                                     {"id":"c","type":"booster","currency":"books"},
                                     {"id":"d","type":"event_desc","currency":"Euro"}])"}});
    EXPECT_EQ(P().Get<Offer>("a")->Shop(), Offer::Types::HardCurrencyShop);
    EXPECT_EQ(P().Get<Offer>("a")->Currency(), Currencies::HardCurrency);
    // 1.99 has no exact binary form, hence the tolerant comparison; other tests compare whole
    // prices exactly.
    EXPECT_FLOAT_EQ(P().Get<Offer>("a")->Price().Value(), 1.99f);
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Offer>("b")->Shop(); }),
              "No enum found for Type hc_shop in Offer.Types");
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Offer>("b")->Currency(); }),
              "Unable to find a value for hc in Currencies");
    EXPECT_EQ(P().Get<Offer>("c")->Shop(), Offer::Types::Booster);
    EXPECT_EQ(P().Get<Offer>("c")->Currency(), Currencies::Books);
    EXPECT_EQ(P().Get<Offer>("d")->Shop(), Offer::Types::Event);
    EXPECT_EQ(P().Get<Offer>("d")->Currency(), Currencies::Euro);
}

TEST(Records, Offer_StartFromEventNullOrInvariantDate) {
    using namespace std::chrono;
    // The start column holds either a date, a null text in any case, or the name of an event when
    // the offer is dynamic.
    LoadTables({{"PaymentOffers", R"([{"id":"null","isDynamic":false,"start":"NULL"},
                                     {"id":"event","isDynamic":true,"start":"tutorialEnded"},
                                     {"id":"iso","start":"2026-12-24T18:30:00Z"},
                                     {"id":"space","start":"2026-12-24 18:30"},
                                     {"id":"us","start":"12/24/2026 18:30:00"},
                                     {"id":"day","start":"2026-12-24"},
                                     {"id":"dynnull","isDynamic":true,"start":"null"},
                                     {"id":"bad","start":"24.12.2026 18:30"},
                                     {"id":"feb30","start":"2026-02-30"}])"}});
    // One expected instant serves three spellings. The text ending in Z and those without a zone
    // must agree, so a start without a zone is read as UTC.
    const auto christmasEve = sys_days{year{2026} / 12 / 24} + hours{18} + minutes{30};
    EXPECT_EQ(P().Get<Offer>("null")->StartDateTime(), Offer::kSmallestDate);
    EXPECT_FALSE(P().Get<Offer>("null")->HasStartEvent());
    EXPECT_TRUE(P().Get<Offer>("event")->HasStartEvent());
    EXPECT_EQ(P().Get<Offer>("event")->StartEvent(), "tutorialEnded");
    // The offer is not handed this clock, so constructing it must already replace the time source
    // that StartDateTime reads.
    Engine::FakeClock clock;
    EXPECT_EQ(P().Get<Offer>("event")->StartDateTime(), clock.UtcNow());
    // Moving the clock on by 90 seconds shows that an event offer's start follows the current time
    // and is not kept from the first read.
    clock.AdvanceSeconds(90);
    EXPECT_EQ(P().Get<Offer>("event")->StartDateTime(), clock.UtcNow());
    for (const char* id : {"iso", "space", "us"}) {
        EXPECT_EQ(P().Get<Offer>(id)->StartDateTime(), christmasEve) << id;
    }
    EXPECT_EQ(P().Get<Offer>("day")->StartDateTime(), sys_days{year{2026} / 12 / 24});
    // Being dynamic is not enough to have a start event: a null text still means none, and asking
    // for its name throws.
    EXPECT_FALSE(P().Get<Offer>("dynnull")->HasStartEvent());
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Offer>("dynnull")->StartEvent(); }),
              "Offer has no start event! dynnull");
    EXPECT_NE(ErrorOf([] { (void)P().Get<Offer>("bad")->StartDateTime(); }).find("start date"),
              std::string::npos);
    // An impossible day is refused, not rolled over into March.
    EXPECT_NE(ErrorOf([] { (void)P().Get<Offer>("feb30")->StartDateTime(); }).find("start date"),
              std::string::npos);
}

TEST(Records, References_ResolveOnceAndLeaveEmptyEntriesForUnknownIds) {
    // "Cure_3" finds "cure_3" and "R1" finds "r1", so references ignore case.
    LoadTables(
        {{"Quests", R"([{"id":"q","goals":["Cure_3","nothing"]}])"},
         {"QuestGoals", R"([{"id":"cure_3","condition":"diseaseTreated","conditionAmount":3}])"},
         {"PaymentOffers", R"([{"id":"o","rewards":["R1","r2"]}])"},
         {"PaymentRewards", R"([{"id":"r1","amount":10}])"}});
    const auto quest = P().Get<Quest>("q");
    ASSERT_EQ(quest->Goals().size(), 2u);
    ASSERT_NE(quest->Goals()[0], nullptr);
    EXPECT_EQ(quest->Goals()[0]->RequiredAmount(), 3);
    // An unknown id leaves a null entry in its place, so later entries keep their positions. Code
    // that walks goals or rewards must check each one for null.
    EXPECT_EQ(quest->Goals()[1], nullptr);
    EXPECT_EQ(&quest->Goals(), &quest->Goals());
    const auto offer = P().Get<Offer>("o");
    ASSERT_EQ(offer->Rewards().size(), 2u);
    EXPECT_EQ(offer->Rewards()[0]->Amount(), 10);
    EXPECT_EQ(offer->Rewards()[1], nullptr);
    auto dynamic = std::make_shared<QuestGoal>();
    // Setting dynamic goals replaces the list already resolved from the table: two entries become
    // one, holding the very pointer passed in.
    quest->SetDynamicGoals({dynamic});
    ASSERT_EQ(quest->Goals().size(), 1u);
    EXPECT_EQ(quest->Goals()[0], dynamic);
}

TEST(Records, NamedEnumTexts_SaleTriggerStatisticVisibilityDailyLoginCurrency) {
    LoadTables(
        {{"PaymentSales", R"([{"id":"a","trigger":"levelup"},{"id":"b","trigger":"Level_Up"}])"},
         {"Conditions", R"([{"id":"c","visibility":"EXTERNAL"},{"id":"d","visibility":"hidden"}])"},
         {"DailyLoginRewards",
          R"([{"id":"1","currency":"HardCurrency"},{"id":"2","currency":"Euro"},
                                         {"id":"3","currency":"BOOKS"},{"id":"4","currency":"softcurrency"}])"}});
    EXPECT_EQ(P().Get<Sale>("a")->Trigger(), Sale::Triggers::LevelUp);
    // Case is ignored but the underscore is not, so "Level_Up" fails where "levelup" matches.
    EXPECT_EQ(ErrorOf([] { (void)P().Get<Sale>("b")->Trigger(); }),
              "Unable to find a value for Level_Up in QueloHospitalMobile.Prototype.Sale+Triggers");
    EXPECT_EQ(P().Get<Statistic>("c")->Visibility(), Statistic::Visibilities::External);
    EXPECT_THROW((void)P().Get<Statistic>("d")->Visibility(), std::invalid_argument);
    EXPECT_EQ(P().Get<DailyLoginReward>("1")->Currency(), Currencies::HardCurrency);
    // A login reward does not throw for Euro but falls back to SoftCurrency. Row 4 gives the same
    // result by a real match.
    EXPECT_EQ(P().Get<DailyLoginReward>("2")->Currency(), Currencies::SoftCurrency);
    EXPECT_EQ(P().Get<DailyLoginReward>("3")->Currency(), Currencies::Books);
    EXPECT_EQ(P().Get<DailyLoginReward>("4")->Currency(), Currencies::SoftCurrency);
}

TEST(Records, DoctorLevelPrices) {
    // The three prices differ, 5, 7 and 3, so a getter reading the wrong column is caught.
    // Required() takes trainingPrice and is paid in Books; the other two take the retraining
    // columns.
    LoadTables({{"DoctorLevels", R"([{"id":"2","level":2,"trainingPrice":5,"retrainingPriceHC":7,
                                      "retrainingPriceBooks":3,"trainingDuration":90.5}])"}});
    const auto level = P().Get<DoctorLevel>("2");
    EXPECT_EQ(level->Required().Currency(), Currencies::Books);
    EXPECT_EQ(level->Required().Value(), 5.0f);
    EXPECT_EQ(level->Books().Value(), 3.0f);
    EXPECT_EQ(level->HardCurrency().Currency(), Currencies::HardCurrency);
    EXPECT_EQ(level->HardCurrency().Value(), 7.0f);
    EXPECT_EQ(level->Duration(), 90.5f);
}
