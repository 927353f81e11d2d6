/*
 * Starts the Game scene and takes the player profile through earning, spending, levelling,
 * achievements and saving, checking balances, events and log counters. The three are linked: a
 * credit changes the profile, raises events in a fixed order and adds to a GameLogger counter, and
 * both profile and log go into the save. ProfileJournal turns the events into lines, so that whole
 * sequences can be compared. The player is fetched after RunUntilRunning has reported a running
 * game.
 */
#include "controller/GameSceneFixture.h"

#include "core/player/GameUtility.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Achievement.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/statistics/GameLogger.h"
#include "engine/json/Json.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Core::GameLogger;
using QueloHospitalMobile::Core::Player;
using QueloTest::GameSceneTest;

// Keeps the object's own order of keys. The expected lists are not alphabetical, so the tests
// check the order of the saved fields along with their names.
std::vector<std::string> KeysOf(const Engine::JsonValue& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

std::string Saved(const std::string& key) {
    return SaveHandler::Module()->Get<std::string>(key, std::string());
}

// Writes down every event of the profile as it is heard.
struct ProfileJournal {
    // The callbacks hold a pointer to this journal, so it has to stay at its address while they
    // are connected. It hears what happens from here on, not the events of the game's start.
    explicit ProfileJournal(Player& player) {
        connections.push_back(player.LeveledUp.Add(
            [this](Player& p) { lines.push_back("LeveledUp " + std::to_string(p.Level())); }));
        connections.push_back(player.RecievedCurrency.Add([this](Currencies c, float amount) {
            // The cast drops any fraction, so amounts read as whole numbers, with a minus sign for
            // spending.
            lines.push_back("Recieved " + std::string(EnumName(c)) + " " +
                            std::to_string(static_cast<int>(amount)));
        }));
        connections.push_back(player.SpentCurrency.Add([this](Currencies c, float amount) {
            lines.push_back("Spent " + std::string(EnumName(c)) + " " +
                            std::to_string(static_cast<int>(amount)));
        }));
        connections.push_back(player.Changed.Add([this](Player&) { lines.push_back("Changed"); }));
        connections.push_back(player.UnlockedDoctorFeatures.Add(
            [this](Player&) { lines.push_back("UnlockedDoctorFeatures"); }));
    }
    std::vector<std::string> lines;
    // Declared after the lines and therefore destroyed before them, as the callbacks write to that
    // vector.
    std::vector<Engine::Connection> connections;
};

TEST_F(GameSceneTest, NewGameSession_EarnsSpendsCollectsAndComesBackFromTheSave) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    Player& player = Controller().Player();
    const auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();

    // The first start's grant.
    const int hard = static_cast<int>(constants.Get("InitialHardCurrency"));
    const int soft = static_cast<int>(constants.Get("InitialSoftCurrency"));
    const int books = static_cast<int>(constants.Get("InitialBooks"));
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.Get(Currencies::HardCurrency), hard);
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), soft);
    EXPECT_EQ(player.Get(Currencies::Books), books);
    // The first start has already counted one login; the comparison after the reload builds on it.
    const float loginsBefore = GameLogger::Get("login");
    EXPECT_EQ(loginsBefore, 1.0f);

    // One experience credit across three thresholds: one level-up, heard first.
    ProfileJournal journal(player);
    // Brings the player exactly to the threshold of level 4. The check that level 5 needs strictly
    // more makes sure that the credit stops there.
    const int credit = Player::GetRequiredXP(4) - player.Xp();
    ASSERT_GT(credit, 0);
    ASSERT_LT(Player::GetRequiredXP(4), Player::GetRequiredXP(5));
    player.Add(Currencies::Experience, credit);
    EXPECT_EQ(player.Level(), 4);
    // (The level-up dialog, hearing it before the journal, marks the new rooms to build first.)
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "Changed", "LeveledUp 4",
                                 "Recieved Experience " + std::to_string(credit), "Changed"}));
    // Going from level 1 to 4 in one credit counts as a single level-up in the log too.
    EXPECT_EQ(GameLogger::Get("levelUp"), 1.0f);
    EXPECT_EQ(GameLogger::Get("currencyGet_experience"), static_cast<float>(credit));

    // Buying and collecting round half to even.
    journal.lines.clear();
    const int softBefore = player.Get(Currencies::SoftCurrency);
    // 2.5 lies halfway and goes to the even 2, and 3.5 goes to the even 4, so the balance is down
    // by 2 and then by 6 in all.
    Price(Currencies::SoftCurrency, 2.5f).Buy("Undefined");
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), softBefore - 2);
    Price(Currencies::SoftCurrency, 3.5f).Buy("Undefined");
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), softBefore - 6);
    // The factor is applied before rounding: 5.0 times 0.5 is 2.5, which pays 2 and brings the
    // difference from -6 to -4. The 7.0 below gives 3.5, pays 4 and returns to the starting
    // balance.
    Price five(Currencies::SoftCurrency, 5.0f, true);
    five.Collect(0.5f);
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), softBefore - 4);
    Price seven(Currencies::SoftCurrency, 7.0f, true);
    seven.Collect(0.5f);
    seven.Collect(0.5f);  // a credit pays once
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), softBefore);
    EXPECT_TRUE(seven.Collected());
    // The log sums up per currency and direction: purchases of 2 and 4 make -6, credits of 2 and 4
    // make 6. Another purchase or credit in soft currency earlier in this test would shift both
    // numbers.
    EXPECT_EQ(GameLogger::Get("currencyUse_softcurrency"), -6.0f);
    EXPECT_EQ(GameLogger::Get("currencyGet_softcurrency"), 6.0f);

    // An achievement becomes ready once its counter reaches the tier, and pays once.
    const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
    const auto& hires =
        QueloHospitalMobile::Prototype::PrototypesExtension::GetAchievementsForCondition(
            prototypes, "DoctorsHire");
    // Two tiers are needed because the end of this section checks that collecting the first makes
    // the second one current.
    ASSERT_GE(hires.size(), 2u);
    const auto first = hires.front();
    int announced = 0;
    auto announcing = GameLogger::AchievementCanBeCollected.Add([&announced] { ++announced; });
    // Starts at 1 and so logs one hire fewer than the tier asks for. The next entry alone has to
    // cross the limit.
    for (int i = 1; i < first->Amount(); ++i) {
        GameLogger::Log("DoctorsHire");
    }
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(GameLogger::IsAchievementCollectable());
    GameLogger::Log("doctorshire");  // the same counter in lower case
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(GameLogger::IsAchievementCollectable());
    const int hardBefore = player.Get(Currencies::HardCurrency);
    GameLogger::CollectAchievement(*first);
    GameLogger::CollectAchievement(*first);
    EXPECT_EQ(player.Get(Currencies::HardCurrency),
              hardBefore + static_cast<int>(first->Reward().Value()));
    EXPECT_TRUE(GameLogger::CollectedAchievement(*first));
    EXPECT_FALSE(GameLogger::IsAchievementCollectable());
    // Collecting the reward must not announce anything again.
    EXPECT_EQ(announced, 1);
    bool nextIsCurrent = false;
    // Other achievements may be active at the same time, so the next tier is searched for by its
    // id.
    for (const auto& current : GameLogger::GetCurrentlyActiveAchievements()) {
        nextIsCurrent = nextIsCurrent || current->Id() == hires[1]->Id();
    }
    EXPECT_TRUE(nextIsCurrent);

    // Save, then a new run of the game from the files.
    Controller().PerformSave();
    Frames(2);
    const std::string playerText = Saved("Player");
    const std::string logText = Saved("Log");
    const Engine::JsonValue playerJson = Engine::Json::Parse(playerText);
    EXPECT_EQ(KeysOf(playerJson),
              (std::vector<std::string>{"time", "name", "xp", "id", "userId", "uId", "level",
                                        "softCurrency", "hardCurrency", "books", "inventoryLevel",
                                        "purchasedNoAds", "unlockedNewContent",
                                        "unlockedObservation", "transferCooldown"}));
    const Engine::JsonValue logJson = Engine::Json::Parse(logText);
    ASSERT_EQ(KeysOf(logJson), std::vector<std::string>{"_entries"});
    ASSERT_FALSE(logJson["_entries"].empty());
    for (const auto& entry : logJson["_entries"]) {
        EXPECT_EQ(KeysOf(entry), (std::vector<std::string>{"key", "amount"}));
    }
    // Copies of the profile and the log, taken before the scene is loaded again. From then on the
    // player is fetched anew from the controller and not through the earlier reference.
    const Player::Record before = player.Data();
    const std::vector<GameLogger::LogEntry> entriesBefore = GameLogger::Book().Entries();

    // Empties the book in memory, so that the entries compared below have to come from the save.
    GameLogger::Reset();
    scenes->LoadScene("Game");
    ASSERT_GT(RunUntilRunning(), 0);
    const Player::Record& after = Controller().Player().Data();
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.xp, before.xp);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.userId, before.userId);
    EXPECT_EQ(after.uId, before.uId);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.softCurrency, before.softCurrency);
    EXPECT_EQ(after.hardCurrency, before.hardCurrency);
    EXPECT_EQ(after.books, before.books);
    EXPECT_EQ(after.inventoryLevel, before.inventoryLevel);
    EXPECT_EQ(after.purchasedNoAds, before.purchasedNoAds);
    EXPECT_EQ(after.unlockedNewContent, before.unlockedNewContent);
    EXPECT_EQ(after.unlockedObservation, before.unlockedObservation);
    EXPECT_EQ(after.transferCooldown, before.transferCooldown);
    // The book comes back entry for entry; the new run counts its login on top.
    const auto& entriesAfter = GameLogger::Book().Entries();
    // The second login adds to an entry that already exists, so the number of entries stays the
    // same.
    ASSERT_EQ(entriesAfter.size(), entriesBefore.size());
    for (std::size_t i = 0; i < entriesBefore.size(); ++i) {
        SCOPED_TRACE(entriesBefore[i].Key());
        EXPECT_EQ(entriesAfter[i].Key(), entriesBefore[i].Key());
        const float extra = entriesBefore[i].Key() == "login" ? 1.0f : 0.0f;
        EXPECT_EQ(entriesAfter[i].Amount(), entriesBefore[i].Amount() + extra);
    }
    EXPECT_TRUE(GameLogger::CollectedAchievement(*first));
}

TEST_F(GameSceneTest, PlayerAdd_BalancesEventsAndRefusals) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    Player& player = Controller().Player();
    ProfileJournal journal(player);
    const int soft = player.Get(Currencies::SoftCurrency);

    // Charging the whole balance leaves 0 and reports the negative change.
    player.Add(Currencies::SoftCurrency, -soft);
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), 0);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Spent SoftCurrency " + std::to_string(-soft), "Changed"}));

    struct Refusal {
        const char* name;
        Currencies currency;
        int amount;
    };
    // The charge above left a soft balance of 0, so -1 is already too much. The largest int
    // overflows on top of a hard balance above 0. Euro is refused even with an amount of 0,
    // because the profile keeps no balance for it.
    const Refusal refusals[] = {
        {"one more than the balance", Currencies::SoftCurrency, -1},
        {"past the stored width", Currencies::HardCurrency, std::numeric_limits<int>::max()},
        {"a currency without balance", Currencies::Euro, 0},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        journal.lines.clear();
        // A refused call must leave no trace: no event is heard and both balances stay as they
        // were.
        const Player::Record before = player.Data();
        EXPECT_ANY_THROW(player.Add(r.currency, r.amount));
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_EQ(player.Data().softCurrency, before.softCurrency);
        EXPECT_EQ(player.Data().hardCurrency, before.hardCurrency);
    }
    // The two refusals differ in type: spending too much is an invalid argument, an overflow is
    // the profile's own exception.
    EXPECT_THROW(player.Add(Currencies::SoftCurrency, -1), std::invalid_argument);
    EXPECT_THROW(player.Add(Currencies::HardCurrency, std::numeric_limits<int>::max()),
                 Player::PlayerException);

    // Nothing added: only Changed.
    journal.lines.clear();
    player.Add(Currencies::Books, 0);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"Changed"});

    // The first credit of books unlocks the doctor features once per save game.
    ASSERT_FALSE(SaveHandler::Module()->Get<bool>("UnlockedDoctorFeatures", false) &&
                 player.Get(Currencies::Books) == 0);
    journal.lines.clear();
    // Read before the credits, because the save may already hold the flag; in that case no unlock
    // is expected at all.
    const bool unlockedBefore = SaveHandler::Module()->Get<bool>("UnlockedDoctorFeatures", false);
    // The first credit sets the flag in the save, so the second one raises no further unlock.
    player.Add(Currencies::Books, 5);
    player.Add(Currencies::Books, 5);
    const auto unlocks =
        std::count(journal.lines.begin(), journal.lines.end(), "UnlockedDoctorFeatures");
    EXPECT_EQ(unlocks, unlockedBefore ? 0 : 1);
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>("UnlockedDoctorFeatures", false));

    // The inventory tier only rises.
    journal.lines.clear();
    const int tier = player.InventoryLevel();
    // The same tier and a lower one are ignored without an exception and without a Changed event.
    player.SetInventoryLevel(tier);
    player.SetInventoryLevel(tier - 1);
    EXPECT_TRUE(journal.lines.empty());
    player.SetInventoryLevel(tier + 1);
    EXPECT_EQ(player.InventoryLevel(), tier + 1);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"Changed"});

    EXPECT_TRUE(player.TransferCooldownIsOver());
}

TEST_F(GameSceneTest, PlayerLevels_StopAtTheLastLevelOfTheTable) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    Player& player = Controller().Player();
    const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
    // Counts up to the first level that the table names as its maximum, so the loop ends only if
    // the table has one.
    int highest = 1;
    while (
        !QueloHospitalMobile::Prototype::PrototypesExtension::IsMaximumLevel(prototypes, highest)) {
        ++highest;
    }
    ProfileJournal journal(player);
    player.ForceLevelUpTo(highest);
    // The profile has a limit of its own, so the smaller of the two decides.
    EXPECT_EQ(player.Level(), std::min(highest, Player::kMaxLevel));
    // There is no next threshold at the top, so nothing is required any more and the progress
    // shows as full.
    EXPECT_EQ(player.RequiredXp(), 0);
    EXPECT_EQ(player.Progress(), 1.0f);
    journal.lines.clear();
    const int xp = player.Xp();
    // Experience still adds up at the last level; it just brings no further level.
    player.Add(Currencies::Experience, 1000);
    EXPECT_EQ(player.Xp(), xp + 1000);
    EXPECT_EQ(player.Level(), std::min(highest, Player::kMaxLevel));
    // Counts the level-up lines alone, which leaves the other events of the credit open.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(),
                         "LeveledUp " + std::to_string(player.Level())),
              0);
}

}  // namespace
