/*
 * Checks the player's statistics in a running game: how events become counts, how counts make
 * achievements collectable, and how the book of counts is saved and read back. Each test loads the
 * game and waits until it runs, then logs events through GameLogger and reads the counts by key.
 * The counts live in the save under "Log", so the tests also read or replace that text directly
 * through the save handler.
 */
#include "controller/GameSceneFixture.h"

#include "core/player/Player.h"
#include "core/prototypes/Achievement.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/statistics/GameLogger.h"
#include "engine/json/Json.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using QueloHospitalMobile::Core::GameLogger;
using QueloTest::GameSceneTest;

TEST_F(GameSceneTest, GameLogger_CountsEachEventUnderItsKeys) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto& player = Controller().Player();
    const std::string before = SaveHandler::Module()->Get<std::string>("Log", std::string());

    GameLogger::Log("DoctorsHire");
    GameLogger::Log("DoctorsOwn");
    // Lookup ignores case, so both spellings reach the one count made by "DoctorsHire".
    EXPECT_EQ(GameLogger::Get("doctorshire"), 1.0f);
    EXPECT_EQ(GameLogger::Get("DOCTORSHIRE"), 1.0f);

    const GameLogger::MedicineCount twelve{"aspirin", 12.0f};
    // Production adds the amount, so one event of 12 gives 12 in total and 12 for aspirin. Use
    // counts events instead: two calls give 2 in total, and only the one that names a medicine
    // adds to aspirin's count.
    GameLogger::Log("medicineProduced", &twelve);
    GameLogger::Log("medicineUsed", &twelve);
    GameLogger::Log("medicineUsed", nullptr);
    EXPECT_EQ(GameLogger::Get("medicineProduced"), 12.0f);
    EXPECT_EQ(GameLogger::Get("medicineProduced_aspirin"), 12.0f);
    EXPECT_EQ(GameLogger::Get("medicineUsed"), 2.0f);
    EXPECT_EQ(GameLogger::Get("medicineUsed_aspirin"), 1.0f);

    // Both events count their goal, but only the completing one counts the quest: g1 and g2 stand
    // at 1 each and quest_q1 at 1, not 2.
    GameLogger::Log("questGoalComplete", GameLogger::QuestProgress{"q1", false, "g1"});
    GameLogger::Log("questComplete", GameLogger::QuestProgress{"q1", true, "g2"});
    EXPECT_EQ(GameLogger::Get("questGoalComplete"), 1.0f);
    EXPECT_EQ(GameLogger::Get("questComplete"), 1.0f);
    EXPECT_EQ(GameLogger::Get("questGoal_g1"), 1.0f);
    EXPECT_EQ(GameLogger::Get("questGoal_g2"), 1.0f);
    EXPECT_EQ(GameLogger::Get("quest_q1"), 1.0f);

    // Compared as differences, since loading the game may already have moved these counts.
    // Spending keeps its sign, so paying 50 changes the use count by -50.
    const float spentBefore = GameLogger::Get("currencyUse_softcurrency");
    const float gotBefore = GameLogger::Get("currencyGet_softcurrency");
    player.Add(Currencies::SoftCurrency, 30);
    player.Add(Currencies::SoftCurrency, -50);
    EXPECT_EQ(GameLogger::Get("currencyGet_softcurrency") - gotBefore, 30.0f);
    EXPECT_EQ(GameLogger::Get("currencyUse_softcurrency") - spentBefore, -50.0f);
    EXPECT_EQ(GameLogger::Get("never counted"), 0.0f);

    // Every count rewrote "Log"; its keys are stored in lower case.
    const std::string after = SaveHandler::Module()->Get<std::string>("Log", std::string());
    EXPECT_NE(after, before);
    const auto json = Engine::Json::Parse(after);
    bool foundLower = false;
    for (const auto& entry : json["_entries"]) {
        EXPECT_NE(entry["key"].get<std::string>(), "DoctorsHire");
        foundLower = foundLower || entry["key"].get<std::string>() == "doctorshire";
    }
    EXPECT_TRUE(foundLower);

    // Login counts once per run, however often the book starts.
    EXPECT_EQ(GameLogger::Get("login"), 1.0f);
    GameLogger::Initialize();
    (void)GameLogger::Book();
    EXPECT_EQ(GameLogger::Get("login"), 1.0f);
}

TEST_F(GameSceneTest, GameLogger_TheLastTierStaysCurrentAndNeverReadyAgain) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
    const auto& tiers =
        QueloHospitalMobile::Prototype::PrototypesExtension::GetAchievementsForCondition(
            prototypes, "DoctorsTrain");
    // An empty list would let the loop below pass without a check, and tiers.back() needs an
    // element.
    ASSERT_FALSE(tiers.empty());
    int announced = 0;
    // The callback holds a reference to announced, which is declared first and therefore outlives
    // this object.
    auto counting = GameLogger::AchievementCanBeCollected.Add([&announced] { ++announced; });
    for (const auto& tier : tiers) {
        SCOPED_TRACE(tier->Id());
        // Collecting does not reset the count, so each tier needs only the rest: with tiers at 5
        // and 10, the second would take five more events.
        while (GameLogger::Get("DoctorsTrain") < static_cast<float>(tier->Amount())) {
            GameLogger::Log("DoctorsTrain");
        }
        EXPECT_TRUE(GameLogger::IsAchievementCollectable());
        GameLogger::CollectAchievement(*tier);
        EXPECT_TRUE(GameLogger::CollectedAchievement(*tier));
    }
    EXPECT_EQ(announced, static_cast<int>(tiers.size()));
    // With each tier collected, ten further events must not announce anything, yet the last tier
    // has to stay in the list of active ones.
    announced = 0;
    for (int i = 0; i < 10; ++i) {
        GameLogger::Log("DoctorsTrain");
    }
    EXPECT_EQ(announced, 0);
    bool lastIsCurrent = false;
    for (const auto& current : GameLogger::GetCurrentlyActiveAchievements()) {
        lastIsCurrent = lastIsCurrent || current->Id() == tiers.back()->Id();
    }
    EXPECT_TRUE(lastIsCurrent);
}

TEST_F(GameSceneTest, GameLogger_ADamagedBookIsLoggedAndStartsEmpty) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    Engine::LogCapture log;
    // Well-formed JSON whose key is a number instead of a string, so it parses but is no valid
    // entry. Reset makes the next access read this text from the save.
    SaveHandler::Module()->Set<std::string>("Log", "{\"_entries\": [{\"key\": 5}]}");
    GameLogger::Reset();
    EXPECT_TRUE(GameLogger::Book().Entries().empty());
    EXPECT_TRUE(log.Contains("the saved statistics are unreadable"));
    // The emptied book must still be usable, so a new event counts from zero.
    GameLogger::Log("roomBuild");
    EXPECT_EQ(GameLogger::Get("roomBuild"), 1.0f);
}

}  // namespace
