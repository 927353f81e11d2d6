// The shipped content read by the game's own static-data reader and translation loader, and the
// queries the game asks of it at every level.

#include "support/TestPaths.h"

#include "core/language/LanguageLoader.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "foundation/NumberExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace QueloHospitalMobile::Prototype;
using QueloHospitalMobile::Language::LanguageLoader;
using QueloHospitalMobile::Language::SystemLanguage;

// Keeps a file that cannot be opened (nullopt) apart from one that is empty (an empty string).
// Binary mode hands over the bytes unchanged, line ends included.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Loads the shipped tables into the game's process-wide singletons before each test. GoogleTest
// makes a new fixture object per test, but the singletons outlive it, so the fixture keeps no data
// of its own and reads through data().
class ShippedContent : public testing::Test {
protected:
    // The order matters: first drop what an earlier test loaded, then set the source, then
    // initialize, which needs the source. A failed ASSERT in SetUp makes GoogleTest skip the test
    // body, so the tests can rely on loaded data.
    void SetUp() override {
        Prototypes::Instance().Reset();
        Constants::Instance().Reset();
        PrototypesExtension::ResetCaches();
        // The tables are asked for by a path without extension, so a path P is read from P.json
        // below the resources folder. A file that cannot be opened is passed on as nullopt.
        ConfigAssetResources::Instance().SetSources({{}, [](const std::string& path) {
                                                         return ReadFile(QueloTest::ResourcesDir() /
                                                                         (path + ".json"));
                                                     }});
        Prototypes::Instance().Initialize();
        Constants::Instance().Initialize();
        ASSERT_TRUE(Prototypes::Instance().IsInitialized());
        ASSERT_TRUE(Constants::Instance().IsInitialized());
    }

    // Picks the records of one type out of the mixed list and keeps their order. The returned
    // pointers share ownership with the store.
    template <typename T>
    std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> records;
        for (const auto& record : data().All()) {
            // static_pointer_cast checks nothing at run time, so this comparison of the kind tag
            // is what makes the cast below valid.
            if (record->Kind() == T::kKind) {
                records.push_back(std::static_pointer_cast<T>(record));
            }
        }
        return records;
    }

    static const Prototypes& data() { return Prototypes::Instance(); }
};

// Calls the getters on each record of its type and drops the results, because the question is only
// whether the call throws. EXPECT lets the walk go on, so one run lists all the records that fail,
// by id.
TEST_F(ShippedContent, EveryDerivedPropertyConverts) {
    for (const auto& room : All<Room>()) {
        EXPECT_NO_THROW((void)room->Price()) << room->Id();
    }
    for (const auto& upgrade : All<Upgrade>()) {
        EXPECT_NO_THROW((void)upgrade->UpgradeType()) << upgrade->Id();
        EXPECT_NO_THROW((void)upgrade->Price()) << upgrade->Id();
    }
    for (const auto& offer : All<Offer>()) {
        EXPECT_NO_THROW((void)offer->Shop()) << offer->Id();
        EXPECT_NO_THROW((void)offer->Price()) << offer->Id();
        for (const auto& reward : offer->Rewards()) {
            EXPECT_NE(reward, nullptr) << offer->Id() << " has a reward id no record has";
        }
    }
    for (const auto& sale : All<Sale>()) {
        EXPECT_NO_THROW((void)sale->Trigger()) << sale->Id();
    }
    for (const auto& statistic : All<Statistic>()) {
        EXPECT_NO_THROW((void)statistic->Visibility()) << statistic->Id();
    }
    for (const auto& achievement : All<Achievement>()) {
        EXPECT_NO_THROW((void)achievement->Reward()) << achievement->Id();
    }
    for (const auto& process : All<Process>()) {
        EXPECT_NO_THROW((void)process->Price()) << process->Id();
    }
    for (const auto& quality : All<MedicineQuality>()) {
        EXPECT_NO_THROW((void)quality->Value()) << quality->Id();
        // The constant's name is built from the record id: quality "2" needs a constant
        // "InitialMedicines2".
        EXPECT_TRUE(Constants::Instance().Contains("InitialMedicines" + quality->Id()));
    }
    // A fixed expectation about the shipped data; adding a higher disease quality means changing
    // this number too.
    EXPECT_EQ(data().MaximumDiseaseQuality(), 3);
}

TEST_F(ShippedContent, EveryLevelHasQuestsRewardsAndUnlocks) {
    // 170 is the last shipped level and also bounds the loops of the two economy tests below, so a
    // change in the number of levels has to reach all of them.
    for (int level = 1; level <= 170; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto definition = PrototypesExtension::GetLevel(data(), level);
        // ASSERT, because the pointer is dereferenced right below. It ends the whole test, so the
        // levels after a missing one are not looked at.
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->Level(), level);
        // Must be false for levels 1 to 169 and true for 170, which catches a table that ends
        // early as well as one that goes on.
        EXPECT_EQ(PrototypesExtension::IsMaximumLevel(data(), level), level == 170);
        for (const auto& item : definition->Items()) {
            EXPECT_NE(data().Get<Medicine>(item.Id()), nullptr) << item.ToString();
            // Items hold the quality as a number while the records are found by text id, so
            // quality 2 is looked up as "2".
            EXPECT_NE(data().Get<MedicineQuality>(std::to_string(item.Quality())), nullptr)
                << item.ToString();
        }
        EXPECT_NE(PrototypesExtension::FindQuestForSlot(data(), level, 0), nullptr);
        EXPECT_NE(PrototypesExtension::FindQuestForSlot(data(), level, 1), nullptr);
        EXPECT_NO_THROW((void)PrototypesExtension::GetUnlockedPrototypes(data(), level));
        EXPECT_FALSE(PrototypesExtension::GetUnlockedDiseases(data(), level).empty());
    }
    EXPECT_NE(data().Get<Quest>("dailyquest_dynamicquest_0_default"), nullptr);
}

TEST_F(ShippedContent, TheTutorialsOpenAtTheirRooms) {
    // The build, break-room and pharmacy tutorials start when their room first unlocks.
    auto unlockedCount = [](int level, const std::string& id) {
        return PrototypesExtension::GetPossibleRoomCount(data(), id, level);
    };
    // The counts add up over the levels, and a pair of checks on neighbouring levels pins the
    // opening: 0 at level 4 and 1 at level 5 means that pharmacy_04 opens exactly at 5. The second
    // practice has no check at level 2, so it may open at 2 or at 3.
    EXPECT_EQ(unlockedCount(1, "general_medical_practice"), 1);
    EXPECT_EQ(unlockedCount(3, "general_medical_practice"), 2);
    EXPECT_EQ(unlockedCount(1, "break"), 0);
    EXPECT_EQ(unlockedCount(2, "break"), 1);
    EXPECT_EQ(unlockedCount(4, "pharmacy_04"), 0);
    EXPECT_EQ(unlockedCount(5, "pharmacy_04"), 1);
    EXPECT_FALSE(PrototypesExtension::HasUnlockedUnknownDisease(data(), 14));
    EXPECT_TRUE(PrototypesExtension::HasUnlockedUnknownDisease(data(), 15));
}

TEST_F(ShippedContent, FirstDoctorReachesTheBreakRoomBeforeTiring) {
    // A new game has one doctor and no break room; a tired doctor cannot rest anywhere else, so
    // the level that opens the first break room must come within the first doctor's stamina,
    // counting every cure at the smallest experience on offer.
    int breakLevel = 0;
    // Stops at the first level that allows a break room. If there is none, breakLevel stays 0 and
    // the ASSERT below fails; without it the next loop would not run and 0 cures would pass.
    for (int level = 1; level <= 170 && breakLevel == 0; ++level) {
        if (PrototypesExtension::GetPossibleRoomCount(data(), "break", level) > 0) {
            breakLevel = level;
        }
    }
    ASSERT_GT(breakLevel, 0);
    int cures = 0;
    // Covers the climbs before the break room opens. With the break room at level 2, as the test
    // above demands, that is the single climb from level 1 to 2.
    for (int level = 1; level < breakLevel; ++level) {
        // Starts far above the rewards to be compared, so the first unlocked disease replaces it.
        // The division below needs that reward to be above 0.
        int smallest = 1 << 30;
        for (const auto& disease : PrototypesExtension::GetUnlockedDiseases(data(), level)) {
            smallest = std::min(smallest, disease->XPReward());
        }
        // Xp is a running total, so the difference between two neighbouring levels is what has to
        // be earned in between.
        const int needed = PrototypesExtension::GetLevel(data(), level + 1)->Xp() -
                           PrototypesExtension::GetLevel(data(), level)->Xp();
        // Rounds up to whole cures: 25 experience at 10 a cure gives (25 + 9) / 10 = 3. Experience
        // left over from one level is not credited to the next, so the sum errs on the high side.
        cures += (needed + smallest - 1) / smallest;
    }
    EXPECT_LE(cures, static_cast<int>(Constants::Instance().Get("DoctorBaseStamina")));
}

TEST_F(ShippedContent, IncomeKeepsUpWithWhatOpens) {
    // A player who cures the patients of every unlocked disease alike, at the average quality,
    // earns by each level at least what every room, copy and pharmacy upgrade opened so far costs.
    // Quest, achievement and login rewards come on top and are left out.
    double quality = 0;
    // Expected reward factor over the qualities, each weighted by its probability. Probabilities
    // 0.5, 0.3 and 0.2 with modifiers 1, 2 and 3 would give 0.5 + 0.6 + 0.6 = 1.7.
    for (const auto& q : All<DiseaseQuality>()) {
        quality += q->BaseObservationProbability() * q->RewardModifier();
    }
    double income = Constants::Instance().Get("InitialSoftCurrency");
    double cost = 0;
    // Starts at 2 because each pass looks back at the level before. Income and cost are running
    // totals, so a surplus from early levels can pay for a dear one later.
    for (int level = 2; level <= 170; ++level) {
        double experience = 0;
        double reward = 0;
        // The experience for this level is earned while still on the previous one, so only the
        // diseases unlocked there count.
        const auto diseases = PrototypesExtension::GetUnlockedDiseases(data(), level - 1);
        for (const auto& disease : diseases) {
            experience += disease->XPReward();
            reward += disease->BaseReward() * quality;
        }
        const auto definition = PrototypesExtension::GetLevel(data(), level);
        // Experience needed divided by the average per cure, kept as a fraction. With 100 needed
        // and two diseases giving 10 and 30, the average is 20 and that makes 5 cures; rewards of
        // 8 and 12 then bring 5 * 20 / 2 = 50. An empty disease list would leave nothing to divide
        // by; the level test above checks that there is none.
        const double cures =
            (definition->Xp() - PrototypesExtension::GetLevel(data(), level - 1)->Xp()) /
            (experience / static_cast<double>(diseases.size()));
        income += cures * reward / static_cast<double>(diseases.size());
        for (const auto& currency : definition->Currencies()) {
            // Only soft currency among the level's own rewards counts as income, and it is there
            // in time to pay for what opens at the same level.
            if (currency.Currency() == Currencies::SoftCurrency) {
                income += currency.Value();
            }
        }
        for (const auto& room : All<Room>()) {
            // Rooms that cannot be built are left out, since the player never pays for them.
            if (room->UnlockLevel() == level && !room->CantBeBuild()) {
                cost += room->Price().Value();
            }
        }
        for (const auto& upgrade : All<Upgrade>()) {
            if (upgrade->UnlockLevel() == level) {
                cost += upgrade->Price().Value();
            }
        }
        EXPECT_GE(income, cost) << "level " << level;
    }
}

TEST_F(ShippedContent, MedicinesCureEveryDiseaseAndEveryPharmacyMakesTwo) {
    for (const auto& disease : All<Disease>()) {
        const auto medicine = PrototypesExtension::GetMedicineCuringDisease(data(), disease->Id());
        ASSERT_NE(medicine, nullptr) << disease->Id();
        // Ties the medicine to the treatment room, not to the single disease: a disease treated in
        // room "ortho" must be cured by "med_ortho", so diseases that share a room share their
        // medicine.
        EXPECT_EQ(medicine->Id(), "med_" + disease->Room());
        EXPECT_NE(data().Get<Room>(medicine->ProductionRoom()), nullptr) << medicine->Id();
    }
    for (const auto& pharmacy : PrototypesExtension::GetAllByType(data(), "pharmacy")) {
        EXPECT_EQ(PrototypesExtension::GetMedicinesByProductionRoom(data(), pharmacy->Id()).size(),
                  2u)
            << pharmacy->Id();
        EXPECT_NE(PrototypesExtension::GetSlotCapacityUpgrade(data(), pharmacy->Id(), 1), nullptr)
            << pharmacy->Id();
    }
    EXPECT_NE(PrototypesExtension::GetInventoryUpgradeForLevel(data(), 1), nullptr);
    for (const auto type :
         {ProcessTypes::Recovery, ProcessTypes::Investigation, ProcessTypes::Observation}) {
        EXPECT_GT(PrototypesExtension::GetProcessDuration(type), 0.0f);
    }
}

TEST_F(ShippedContent, TranslationsLoadInEveryLanguage) {
    const auto sheet = ReadFile(QueloTest::ResourcesDir() / "Config" / "Language.txt");
    ASSERT_TRUE(sheet.has_value());
    std::vector<std::string> keys;
    for (const auto& record : data().All()) {
        if (record->Kind() == Room::kKind || record->Kind() == Disease::kKind ||
            record->Kind() == Medicine::kKind) {
            // For these three kinds the record's name is a translation key, so a renamed record
            // needs a matching row in the sheet.
            keys.push_back(record->Name());
        }
    }
    // Static for two reasons: the lambda can read it without a capture, and it still exists after
    // the test, when the source is still registered with the loader.
    static SystemLanguage language = SystemLanguage::English;
    LanguageLoader::SetSystemLanguageSource([] { return language; });
    std::set<std::string> germanRooms;
    for (const auto device :
         {SystemLanguage::German, SystemLanguage::English, SystemLanguage::Spanish,
          SystemLanguage::Polish, SystemLanguage::French, SystemLanguage::Dutch,
          SystemLanguage::Italian, SystemLanguage::Hungarian, SystemLanguage::Romanian}) {
        language = device;
        auto& loader = LanguageLoader::Instance();
        // One full load per language. The language variable has to change before Initialize, and
        // the check on CurrentLanguage proves that the loader took it over and did not fall back
        // to another one.
        loader.Reset();
        loader.SetRawData(*sheet);
        loader.Initialize();
        ASSERT_TRUE(loader.IsInitialized());
        ASSERT_EQ(loader.CurrentLanguage(), device);
        for (const auto& key : keys) {
            EXPECT_TRUE(loader.HasKey(key))
                << key << " in " << LanguageLoader::LanguageCode(device);
        }
        if (device == SystemLanguage::English) {
            // The unit words carry their own trailing blank, so parts do not run together.
            EXPECT_EQ(NumberExtension::ToGameTimeExtended(std::int64_t{3661}),
                      "1 hour 1 minute 1 second");
            EXPECT_EQ(loader.GetTranslation("room_general_medical_practice"), "General Practice");
        }
        if (device == SystemLanguage::German) {
            // 7200 seconds are exactly two hours: the plural word is used and the parts that are
            // zero are left out.
            EXPECT_EQ(NumberExtension::ToGameTimeExtended(std::int64_t{7200}), "2 Stunden");
            EXPECT_EQ(loader.GetTranslation("disease_barfritis"), "Kotzeritis");
        }
    }
    // The loader is shared by the whole test program; without this, later tests would find it
    // loaded with Romanian, the last language of the list.
    LanguageLoader::Instance().Reset();
}

}  // namespace
