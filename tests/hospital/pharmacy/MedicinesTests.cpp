#include "PharmacyFixture.h"

#include "characters/NPCRecords.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "engine/json/Json.h"
#include "engine/log/LogCapture.h"
#include "hospital/processes/ProcessTime.h"
#include "hospital/processes/Treatment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QueloTest::PharmacyTest;
using Medicines = QueloHospitalMobile::Medicine::Medicines;
using Stacks = Medicines::Stacks;

/// Times are compared as the saves write them, which failures then show.
std::string T(Engine::UtcTime time) {
    return Orvane::Modules::Processes::DateTimeText(time);
}

constexpr const char* kGeneral = "med_general_medical_practice";
constexpr const char* kGeneralRoom = "general_medical_practice";

std::string OldEntry(const std::string& id, const std::string& quality, const std::string& amount) {
    return R"({"id":")" + id + R"(","quality":)" + quality + R"(,"amount":)" + amount + "}";
}

// --- Reading the saved stock --------------------------------------------------------------

class MedicinesLoad : public PharmacyTest {};

// Whatever "Medicines" holds, loading keeps what reads, leaves out what does not, and keeps the
// whole text aside under "Medicines.unreadable" when anything was lost.
TEST_F(MedicinesLoad, ReadsBothFormsEntryByEntryAndKeepsADamagedTextAside) {
    // A written stack of this form, to build damaged ones from.
    auto stack = Stack(kGeneral, 1, 11, 4);
    stack->SetIsReward(true);
    const std::string good = Engine::Json::Dump(stack->ToJson());
    const auto with = [&](const char* member, Engine::JsonValue value) {
        auto json = stack->ToJson();
        json[member] = std::move(value);
        return Engine::Json::Dump(json);
    };
    struct Case {
        const char* name;
        std::string saved;
        int stacks;     // read
        int collected;  // units in stock
        bool unreadable;
    };
    const std::vector<Case> cases = {
        {"nothing saved", "", 0, 0, false},
        {"an empty list", R"({"data":[]})", 0, 0, false},
        {"this form", R"({"data":[)" + good + "]}", 1, 4, false},
        {"the old form",
         R"({"data":[)" + OldEntry(kGeneral, "0", "5") + "," +
             OldEntry("med_orthopedics", "2", "3") + "]}",
         2, 8, false},
        {"both forms", R"({"data":[)" + good + "," + OldEntry(kGeneral, "3", "2") + "]}", 2, 6,
         false},
        {"an old entry of an unknown medicine",
         R"({"data":[)" + OldEntry("med_none", "0", "5") + "," + OldEntry(kGeneral, "0", "1") +
             "]}",
         1, 1, true},
        {"an old entry of an unknown quality", R"({"data":[)" + OldEntry(kGeneral, "9", "5") + "]}",
         0, 0, true},
        {"a negative amount", R"({"data":[)" + with("amount", -5) + "," + good + "]}", 1, 4, true},
        {"an old negative amount", R"({"data":[)" + OldEntry(kGeneral, "0", "-5") + "]}", 0, 0,
         true},
        {"an amount beyond any count", R"({"data":[)" + with("amount", 1e30) + "]}", 0, 0, true},
        {"amounts together beyond any count",
         R"({"data":[)" + with("amount", 2147483647) + "," + good + "]}", 1, 2147483647, true},
        {"a current that is no production", R"({"data":[)" + with("current", "soon") + "]}", 0, 0,
         true},
        {"a quality id that is no number",
         R"({"data":[)" + with("quality", Engine::JsonValue{{"id", "best"}}) + "]}", 0, 0, true},
        {"no medicine record", R"({"data":[)" + with("prototype", 7) + "]}", 0, 0, true},
        {"an entry that is no object", R"({"data":[3,)" + good + "]}", 1, 4, true},
        {"no list", R"({"data":{}})", 0, 0, true},
        {"not JSON", R"({"data":[)", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->Clear();
        if (!c.saved.empty()) {
            store->Set<std::string>(Medicines::kSaveKey, c.saved);
        }
        auto& medicines = Medicines::Instance();
        medicines.Reset();
        Engine::LogCapture log;
        medicines.Load();
        EXPECT_TRUE(medicines.IsLoaded());
        EXPECT_EQ(static_cast<int>(medicines.Data().size()), c.stacks);
        EXPECT_EQ(medicines.CollectedCount(), c.collected);
        EXPECT_EQ(Saved(Medicines::kUnreadableKey), c.unreadable ? c.saved : "");
        EXPECT_EQ(log.Contains("[Medicines.Load : the saved stock did not read whole"),
                  c.unreadable);
        // The log names the text's length, never the player's data.
        EXPECT_FALSE(!c.saved.empty() && log.Contains(c.saved));
    }
}

// An old entry becomes a reward of producing room 0 from the static data, and the next save
// writes this form, which reads back to the same text.
TEST_F(MedicinesLoad, AnOldStockIsWrittenInThisFormAndReadsBackTheSame) {
    store->Set<std::string>(Medicines::kSaveKey,
                            R"({"data":[)" + OldEntry(kGeneral, "1", "3") + "]}");
    auto& medicines = Medicines::Instance();
    medicines.Load();
    ASSERT_EQ(medicines.Data().size(), 1U);
    const auto& read = medicines.Data().front();
    EXPECT_TRUE(read->IsReward());
    EXPECT_EQ(read->ProducingRoomIdentifier(), 0);
    EXPECT_EQ(read->QualityNumber(), 1);
    EXPECT_EQ(read->Current(), nullptr);
    medicines.Save();
    const std::string written = Saved();
    EXPECT_NE(written.find(R"("prototype":{"id":"med_general_medical_practice")"),
              std::string::npos);
    EXPECT_NE(written.find(R"("current":null,"amount":3,"isReward":true)"), std::string::npos);
    medicines.Reset();
    medicines.Load();
    EXPECT_EQ(medicines.ToText(), written);
    EXPECT_EQ(Saved(Medicines::kUnreadableKey), "");
}

// Rewards given before the stock has loaded are kept after the loaded stacks.
TEST_F(MedicinesLoad, RewardsGivenBeforeLoadingStayAfterTheLoadedOnes) {
    store->Set<std::string>(Medicines::kSaveKey,
                            R"({"data":[)" + OldEntry(kGeneral, "0", "5") + "]}");
    auto& medicines = Medicines::Instance();
    const auto early = Reward("med_orthopedics", 2, 1);
    EXPECT_EQ(Saved(), R"({"data":[)" + OldEntry(kGeneral, "0", "5") + "]}")
        << "nothing is written before loading";
    medicines.Load();
    ASSERT_EQ(medicines.Data().size(), 2U);
    EXPECT_EQ(medicines.Data()[0]->MedicineId(), kGeneral);
    EXPECT_EQ(medicines.Data()[1], early);
}

// The starting stock: one reward of the general practice's medicine per quality.
TEST_F(MedicinesLoad, TheStartingStockHoldsOneRewardPerQuality) {
    auto& medicines = Medicines::Instance();
    LoadEmpty();
    std::vector<Stacks::value_type> added;
    auto connection = medicines.Added.Add([&](const auto& stack) { added.push_back(stack); });
    medicines.SetInitialAmount();
    ASSERT_EQ(medicines.Data().size(), 4U);
    const int expected[] = {5, 3, 2, 1};
    for (int q = 0; q < 4; ++q) {
        const auto& stack = medicines.Data()[static_cast<std::size_t>(q)];
        EXPECT_EQ(stack->MedicineId(), kGeneral);
        EXPECT_EQ(stack->QualityNumber(), q);
        EXPECT_EQ(stack->Amount(), expected[q]);
        EXPECT_EQ(stack->ProducingRoomIdentifier(), 0);
        EXPECT_TRUE(stack->IsReward());
    }
    EXPECT_EQ(added, medicines.Data());
    EXPECT_EQ(medicines.CollectedCount(), 11);
    // Written and read back: amounts, qualities and the reward flag stay; the medicine is a
    // copy of its own that matches the static record by id.
    const std::string written = Saved();
    medicines.Reset();
    medicines.Load();
    ASSERT_EQ(medicines.Data().size(), 4U);
    EXPECT_EQ(medicines.CountStored(kGeneralRoom, 0), 5);
    EXPECT_EQ(medicines.CountStored(kGeneralRoom, 3), 1);
    EXPECT_TRUE(medicines.Data()[2]->IsReward());
    EXPECT_NE(medicines.Data()[0]->Prototype().get(),
              QueloHospitalMobile::Prototype::Prototypes::Instance()
                  .Get<QueloHospitalMobile::Prototype::Medicine>(kGeneral)
                  .get());
    EXPECT_EQ(medicines.ToText(), written);
}

// --- Queueing and producing -----------------------------------------------------------------

class MedicinesProduction : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        LoadEmpty();
        game->Player().Add(Currencies::SoftCurrency, 1000);
        produced = Medicines::Instance().Produced.Add(
            [this](const auto& stack) { producedAt.emplace_back(stack, Engine::Clock::UtcNow()); });
    }
    /// Moves the clock on second by second, ticking the stock each time.
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.AdvanceSeconds(1.0);
            Medicines::Instance().Tick(1.0f);
        }
    }
    std::vector<std::pair<Stacks::value_type, Engine::UtcTime>> producedAt;
    Engine::Connection produced;
};

// Two productions queued in an idle pharmacy run back to back: the first at once, the second
// from the first's end; each raises `Produced` when a tick finds it over.
TEST_F(MedicinesProduction, AQueueRunsBackToBack) {
    auto& medicines = Medicines::Instance();
    const auto first = Stack(kGeneral, 0);
    const auto second = Stack(kGeneral, 1);
    EXPECT_FLOAT_EQ(first->ProductionTime(), 154.0f);
    EXPECT_FLOAT_EQ(second->ProductionTime(), 385.0f);
    ASSERT_TRUE(medicines.Stack(first));
    ASSERT_TRUE(medicines.Stack(second));
    EXPECT_EQ(game->Player().Get(Currencies::SoftCurrency), 1000 - 20 - 60);
    EXPECT_TRUE(first->Current()->HasStarted());
    EXPECT_FALSE(second->Current()->HasStarted());
    EXPECT_EQ(T(second->Current()->StartTime()), T(At(10, 2, 34)));
    EXPECT_EQ(medicines.GetStackedInRoom(11), Stacks{second});
    EXPECT_TRUE(medicines.IsInProduction(11));
    EXPECT_TRUE(medicines.IsProducing(11));
    EXPECT_FALSE(medicines.IsProducing(12));
    EXPECT_EQ(medicines.InProduction(), (Stacks{first, second}));
    EXPECT_EQ(medicines.CountStored(kGeneralRoom), 0) << "stock in production is not stored";
    // The stock writes its text without a document; it is the document's compact dump.
    Reward(kGeneral, 2, 3);
    Engine::JsonValue document = {{"data", Engine::JsonValue::array()}};
    for (const auto& stack : medicines.Data()) {
        document["data"].push_back(stack->ToJson());
    }
    EXPECT_EQ(medicines.ToText(), Engine::Json::Dump(document));

    Run(154);
    ASSERT_EQ(producedAt.size(), 1U);
    EXPECT_EQ(producedAt[0].first, first);
    EXPECT_EQ(T(producedAt[0].second), T(At(10, 2, 34)));
    EXPECT_TRUE(second->Current()->HasStarted());
    EXPECT_EQ(T(second->Current()->EndTime()), T(At(10, 8, 59)));
    Run(385);
    ASSERT_EQ(producedAt.size(), 2U);
    EXPECT_EQ(T(producedAt[1].second), T(At(10, 8, 59)));
    EXPECT_EQ(medicines.GetCurrentlyProducedByRoom(11), nullptr);
    EXPECT_FALSE(medicines.IsProducing(11));
}

// A production queued behind a room whose only production is open chains to its end, also
// when that one's time is already over; other rooms do not count.
TEST_F(MedicinesProduction, AProductionChainsBehindTheRoomsOwnQueue) {
    auto& medicines = Medicines::Instance();
    AddRoom("pharmacy_01", 12);
    const auto running = Stack(kGeneral, 0);
    ASSERT_TRUE(medicines.Stack(running));
    const auto elsewhere = Stack(kGeneral, 1, 12);
    ASSERT_TRUE(medicines.Stack(elsewhere));
    EXPECT_TRUE(elsewhere->Current()->HasStarted()) << "another room's queue is its own";
    clock.AdvanceSeconds(200);  // over, but not yet ticked
    const auto next = Stack(kGeneral, 0);
    ASSERT_TRUE(medicines.Stack(next));
    EXPECT_EQ(T(next->Current()->StartTime()), T(At(10, 2, 34)));
    EXPECT_TRUE(next->Current()->HasStarted()) << "the room has no production with time left";
}

// A production that cannot be paid queues nothing and charges nothing.
TEST_F(MedicinesProduction, AProductionThatCannotBePaidIsRefused) {
    auto& medicines = Medicines::Instance();
    game->Player().Add(Currencies::SoftCurrency, -1000 + 59);
    const auto stack = Stack(kGeneral, 1);
    const std::string before = Saved();
    EXPECT_FALSE(medicines.Stack(stack));
    EXPECT_EQ(game->Player().Get(Currencies::SoftCurrency), 59);
    EXPECT_TRUE(medicines.Data().empty());
    EXPECT_EQ(stack->Current(), nullptr);
    EXPECT_EQ(Saved(), before);
}

// Collecting sets the stack to the room's capacity, pays "CollectedMedicine" experience and
// counts it as stock from then on.
TEST_F(MedicinesProduction, ACollectedProductionBecomesStockAtTheRoomsCapacity) {
    auto& medicines = Medicines::Instance();
    const auto stack = Stack(kGeneral, 0);
    ASSERT_TRUE(medicines.Stack(stack));
    std::vector<Stacks::value_type> collected;
    auto connection = medicines.Collect.Add([&](const auto& s) { collected.push_back(s); });
    Run(154);
    const int xp = game->Player().Get(Currencies::Experience);
    stack->Current()->Collect();
    EXPECT_EQ(collected, Stacks{stack});
    EXPECT_EQ(stack->Amount(), pharmacy->ProductionAmount());
    EXPECT_EQ(stack->Amount(), 2);
    EXPECT_EQ(game->Player().Get(Currencies::Experience), xp + 2);
    EXPECT_EQ(medicines.CountStored(kGeneralRoom, 0), 2);
    EXPECT_EQ(medicines.Collected(), Stacks{stack});
    EXPECT_TRUE(medicines.InProduction().empty());
}

// Collected with no producing room left, the stack keeps its amount.
TEST_F(MedicinesProduction, ACollectionWithoutItsRoomKeepsTheAmount) {
    auto& medicines = Medicines::Instance();
    const auto stack = Stack(kGeneral, 0, 11, 7);
    ASSERT_TRUE(medicines.Stack(stack));
    Run(154);
    rooms.clear();
    stack->Current()->Collect();
    EXPECT_EQ(stack->Amount(), 7);
}

// Finishing a production now: the room's waiting productions run from now (or behind one that
// keeps running); running and ended ones keep their times.
TEST_F(MedicinesProduction, SkippingTimeMovesOnlyTheWaitingProductionsUp) {
    struct Case {
        const char* name;
        int skipped;                          // index of the three queued (154, 385, 154 s)
        std::vector<Engine::UtcTime> starts;  // of the three afterwards
        std::vector<Engine::UtcTime> ends;
        int producedCount;
    };
    // Queued at 10:00:00, skipped at 10:01:00.
    const std::vector<Case> cases = {
        {"the running one",
         0,
         {At(10, 0, 0), At(10, 1, 0), At(10, 7, 25)},
         {At(10, 1, 0), At(10, 7, 25), At(10, 9, 59)},
         1},
        {"a waiting one while another runs",
         1,
         {At(10, 0, 0), At(10, 1, 0), At(10, 2, 34)},
         {At(10, 2, 34), At(10, 1, 0), At(10, 5, 8)},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetUtc(At(10, 0, 0));
        Medicines::Instance().Reset();
        store->Clear();
        LoadEmpty();
        producedAt.clear();
        Stacks queued = {Stack(kGeneral, 0), Stack(kGeneral, 1), Stack(kGeneral, 0)};
        for (const auto& s : queued) {
            ASSERT_TRUE(Medicines::Instance().Stack(s));
        }
        clock.AdvanceSeconds(60);
        Medicines::Instance().SkipTime(queued[static_cast<std::size_t>(c.skipped)]);
        for (std::size_t i = 0; i < queued.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(T(queued[i]->Current()->StartTime()), T(c.starts[i]));
            EXPECT_EQ(T(queued[i]->Current()->EndTime()), T(c.ends[i]));
        }
        EXPECT_TRUE(queued[static_cast<std::size_t>(c.skipped)]->Current()->HasEnded());
        EXPECT_EQ(static_cast<int>(producedAt.size()), c.producedCount);
        EXPECT_TRUE(Medicines::Instance().IsInProduction(11));
    }
}

// A waiting production whose end passed while the game was closed ends without `Produced` the
// next time productions start; the one after it starts.
TEST_F(MedicinesProduction, AWaitingProductionOverWhileAwayEndsSilently) {
    auto& medicines = Medicines::Instance();
    const Stacks queued = {Stack(kGeneral, 0), Stack(kGeneral, 0), Stack(kGeneral, 1)};
    for (const auto& s : queued) {
        ASSERT_TRUE(medicines.Stack(s));
    }
    const std::string saved = Saved();
    medicines.Reset();
    clock.AdvanceSeconds(400);  // the first two are over, the third runs until 10:11:33
    medicines.Load();
    ASSERT_EQ(medicines.Data().size(), 3U);
    const auto loaded = medicines.Data();
    Run(1);
    ASSERT_EQ(producedAt.size(), 1U) << "the running one ends when ticked";
    EXPECT_EQ(producedAt[0].first, loaded[0]);
    EXPECT_TRUE(loaded[1]->Current()->HasEnded());
    EXPECT_TRUE(loaded[2]->Current()->HasStarted());
    EXPECT_EQ(T(loaded[2]->Current()->EndTime()), T(At(10, 11, 33)));
}

// --- Taking medicines out -------------------------------------------------------------------

class MedicinesRemove : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        LoadEmpty();
    }
};

TEST_F(MedicinesRemove, TakesUnitsFromTheCollectedStacksInOrder) {
    auto& medicines = Medicines::Instance();
    struct Case {
        const char* name;
        int take;
        int taken;
        std::vector<int> left;  // amounts of the matching stacks left, in order
    };
    const std::vector<Case> cases = {
        {"6 of 3 and 5", 6, 6, {2}},  {"3 of 3 and 5", 3, 3, {5}}, {"1 of 3 and 5", 1, 1, {2, 5}},
        {"10 of 3 and 5", 10, 8, {}}, {"none", 0, 0, {3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        medicines.Reset();
        store->Clear();
        LoadEmpty();
        const auto first = Reward(kGeneral, 1, 3);
        const auto other = Reward(kGeneral, 0, 4);  // another quality
        const auto second = Reward(kGeneral, 1, 5);
        Stacks used;
        auto connection = medicines.Used.Add([&](const auto& s) { used.push_back(s); });
        EXPECT_EQ(medicines.Remove(Stack(kGeneral, 1, 0, 1), c.take), c.taken);
        std::vector<int> left;
        for (const auto& s : medicines.Data()) {
            if (s->QualityNumber() == 1) {
                left.push_back(s->Amount());
            }
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(other->Amount(), 4);
        EXPECT_EQ(used, Stacks{c.take > 0 ? first : nullptr});
    }
    EXPECT_EQ(QueloTest::FailureOf([&] { (void)medicines.Remove(nullptr, 1); }),
              "No collected Medicine found!");
}

// Only collected stock is taken; a stack in production is never taken or cleaned away, even
// with no units yet.
TEST_F(MedicinesRemove, NeverTouchesStacksInProduction) {
    auto& medicines = Medicines::Instance();
    game->Player().Add(Currencies::SoftCurrency, 100);
    const auto producing = Stack(kGeneral, 0);
    ASSERT_TRUE(medicines.Stack(producing));
    const auto waiting = Stack(kGeneral, 0);
    ASSERT_TRUE(medicines.Stack(waiting));
    Reward(kGeneral, 0, 0);  // spent: cleaned away
    Reward(kGeneral, 0, 2);
    std::vector<int> usedCount;
    auto connection = medicines.Used.Add([&](const auto&) { usedCount.push_back(1); });
    EXPECT_EQ(medicines.RemoveWithoutUsage(Stack(kGeneral, 0, 0, 1), 5), 2);
    EXPECT_TRUE(usedCount.empty());
    EXPECT_EQ(medicines.Data(), (Stacks{producing, waiting}));
    EXPECT_EQ(medicines.CountStored(kGeneralRoom), 0);
}

// --- Giving a patient a medicine ----------------------------------------------------------

class MedicineUse : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        LoadEmpty();
        patient = std::make_shared<NonPlayerCharacter::PatientData>(
            NPCGenders::Female, NPCAge::Adult,
            QueloHospitalMobile::Prototype::Prototypes::Instance().Diseases().front());
    }
    std::shared_ptr<NonPlayerCharacter::PatientData> patient;
};

// A medicine works only on a running treatment and only once its unit was taken: from the
// stock, or bought for the patient without touching the stock.
TEST_F(MedicineUse, AMedicineShortensARunningTreatmentOnlyWhenItsUnitWasTaken) {
    using QueloHospitalMobile::Processes::Treatment;
    struct Case {
        const char* name;
        bool treatment;
        int stock;    // units of quality 0 in stock
        bool bought;  // bought for the patient instead of taken from the stock
        int quality;
        bool given;
        int stockLeft;
        float shortened;  // seconds
    };
    const std::vector<Case> cases = {
        {"from the stock", true, 2, false, 0, true, 1, 30.0f},
        {"none in stock", true, 0, false, 0, false, 0, 0.0f},
        {"bought", true, 0, true, 0, true, 0, 30.0f},
        {"bought, the stock untouched", true, 2, true, 0, true, 2, 30.0f},
        {"no treatment", false, 2, false, 0, false, 2, 0.0f},
    };
    auto& medicines = Medicines::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        medicines.Reset();
        store->Clear();
        LoadEmpty();
        if (c.stock > 0) {
            Reward(kGeneral, 0, c.stock);
        }
        patient->Processor().ReadText(R"({"json":{"jsonItems":[]}})");
        std::shared_ptr<Treatment> treatment;
        if (c.treatment) {
            treatment = Orvane::Modules::Processes::Process::Make<Treatment>(600, true);
            patient->Processor().AddProcess(treatment);
        }
        int consumed = 0;
        auto connection =
            patient->ConsumedMedicine.Add([&](NonPlayerCharacter::NPCData&) { ++consumed; });
        const auto medicine = Stack(kGeneral, c.quality, 0, 1);
        Engine::LogCapture log;
        const bool given = patient->ConsumeMedicine(
            *medicine->Quality(), [&] { return c.bought || medicines.Remove(medicine, 1) == 1; });
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(consumed, c.given ? 1 : 0);
        EXPECT_EQ(medicines.CountStored(kGeneralRoom, 0), c.stockLeft);
        if (treatment) {
            EXPECT_NEAR(treatment->Remaining(), 600.0f - c.shortened, 0.01f);
        } else {
            EXPECT_TRUE(log.Contains("has no running treatment"));
        }
    }
}

}  // namespace
