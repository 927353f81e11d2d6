/*
 * Drives the save store through whole launches on an in-memory device: a test saves, damages or
 * adds copies, launches again, loads, and checks what was read and what the next save leaves
 * behind. The storage outlives a launch, so a Device carries the preference copy, the save file,
 * the backup and the hand-over file from one store to the next. Saving runs on a background
 * writer, so WaitForWrites has to stand between a Save and a look at the storage.
 */
#include "SaveDevice.h"

#include "engine/log/LogCapture.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Orvane::Modules::SaveLoad;
using namespace QueloTest;

/// A device whose last launch saved {"Gold": gold} and whose next launch has not happened yet.
void SaveGold(Device& device, int gold) {
    // The load comes first so that a second call acts as a real relaunch: it reads the earlier
    // save, counts "Started", and its first save moves the old save file to the backup. After
    // SaveGold 30 and SaveGold 40 the save file holds 40 with "Started" 1, and the backup holds 30
    // without "Started".
    auto& store = device.Launch();
    store.Load("test");
    store.Set("Gold", gold);
    store.Save();
    store.WaitForWrites();
}

/// The first save after a load, whatever changed.
void SaveOnce(SaveLoadModule& store) {
    // A Save on a clean store writes nothing, so this entry makes sure there is something to
    // write.
    store.Set("Saved", true);
    store.Save();
    store.WaitForWrites();
}

TEST(SaveLoadModule, ReadsAndWritesTypedValues) {
    Device device;
    auto& store = device.Launch();
    // Reading with a default enters that default in the table, yet it does not count as a change:
    // the store stays clean and no preference is written.
    EXPECT_EQ(store.Get<std::int32_t>("Started", 0), 0);
    EXPECT_TRUE(store.ContainsKey("Started"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_FALSE(device.prefs.HasKey(Hash("Started")));

    // Without a default argument the read returns an empty string and leaves the key absent.
    EXPECT_EQ(store.Get<std::string>("Nothing"), "");
    EXPECT_FALSE(store.ContainsKey("Nothing"));

    store.Set("Flag", true);
    // The read must ask for the stored type, as a bool is not converted to an int. The message
    // names the hashed key, so the plain key does not leak through it.
    try {
        (void)store.Get<std::int32_t>("Flag", 0);
        FAIL() << "a bool was read as an int";
    } catch (const SaveLoadException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Value with key = '" + Hash("Flag") + "' is not of type 'System.Int32'!");
    }
    try {
        // The type is refused before the key is entered, which is why the key must still be absent
        // after the throw.
        store.Set("Ratio", 0.5);
        FAIL() << "a double was stored";
    } catch (const SaveLoadException& e) {
        EXPECT_STREQ(e.what(), "Type is not supported! System.Double");
    }
    EXPECT_FALSE(store.ContainsKey("Ratio"));

    store.Set("Name", "first");
    // In the save text an entry is a key line, a type line and a value line, so a line break
    // inside a value would shift everything after it. The break is therefore dropped there ("line
    // oneline two"), while the preference under the hashed key keeps the value whole.
    store.Set("Name", std::string("line one\nline two"));
    EXPECT_EQ(device.prefs.GetString(Hash("Name")), "line one\nline two");
    EXPECT_NE(store.GetSaveGameAsString().find("line oneline two"), std::string::npos);
    EXPECT_NE(store.GetSaveGameAsString().find(Hash("Name") + "\nSystem.String\n"),
              std::string::npos);
    EXPECT_EQ(store.GetSaveGameAsString().find("Name\n"), std::string::npos)
        << "a plain key reached the save text";

    // Keys are case-sensitive: the two spellings hash differently and keep separate values.
    store.Set("Player", "upper");
    store.Set("player", "lower");
    EXPECT_EQ(store.Get<std::string>("Player"), "upper");
    EXPECT_EQ(store.Get<std::string>("player"), "lower");
}

/// A hasher that hashes a key differently from the game's own.
class OtherHasher final : public ChecksumCheckerModule {
public:
    // Prefixing the input makes every key differ from the usual one: "Gold" becomes the hash of
    // "other Gold".
    [[nodiscard]] std::string CreateHashFromString(std::string_view toHash,
                                                   const std::string& algorithm) override {
        return ChecksumCheckerModule::CreateHashFromString("other " + std::string(toHash),
                                                           algorithm);
    }
};

// Each key is hashed once and remembered; attaching another hasher, or none, must forget what
// was remembered, so every key from then on is the new hasher's (or the plain key).
TEST(SaveLoadModule, AnotherHasherHashesEveryKeyAfresh) {
    Device device;
    auto& store = device.Launch();
    // Using the key under the first hasher makes the store remember its hash; without this the
    // steps below could not catch a stale one.
    store.Set("Gold", 1);
    EXPECT_TRUE(store.ContainsKey("Gold"));

    struct Step {
        const char* what;
        std::shared_ptr<ChecksumCheckerModule> hasher;
        std::string key;  // "Gold" as the hasher makes it
    };
    const std::vector<Step> steps = {
        {"another hasher", std::make_shared<OtherHasher>(), Hash("other Gold")},
        {"no hasher", nullptr, "Gold"},
        {"the game's hasher again", std::make_shared<ChecksumCheckerModule>(), Hash("Gold")},
    };
    // Each step stores a new number, so an entry shows which hasher wrote it: 2 under the hash of
    // "other Gold", 3 under plain "Gold", and 4 under the usual hash, where it replaces the
    // initial 1.
    int gold = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        store.UseKeyHashing(step.hasher);
        store.Set("Gold", ++gold);
        EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), gold);
        EXPECT_EQ(device.prefs.GetString(step.key), std::to_string(gold));
        EXPECT_NE(store.GetSaveGameAsString().find(step.key + "\nSystem.Int32\n" +
                                                   std::to_string(gold) + "\n"),
                  std::string::npos);
    }
    // The first hasher's entry was replaced by the last step; the other two stay apart.
    EXPECT_EQ(store.GetSaveGameAsString().find(Hash("Gold") + "\nSystem.Int32\n1\n"),
              std::string::npos);
    // Switching hashers does not rename or remove entries made earlier, so the value 2 is still in
    // the save text under its old key.
    EXPECT_NE(store.GetSaveGameAsString().find(Hash("other Gold") + "\nSystem.Int32\n2\n"),
              std::string::npos);
}

TEST(SaveLoadAndBackup, FirstStartDeletesOnlyTheStoresOwnPreferences) {
    Device device;
    // There is no save text here, only one entry under a hashed key and two under plain names. The
    // hashed one is the store's own leftover and must go; the others belong to the rest of the
    // game.
    device.prefs.stored = {
        {"TutorialsEnabled", "1"}, {"CouponsActive", "True"}, {Hash("Gold"), "12"}};
    auto& store = device.Launch();
    store.Load("States.Loading");
    EXPECT_TRUE(store.IsLoaded());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(
        (std::map<std::string, std::string>{{"TutorialsEnabled", "1"}, {"CouponsActive", "True"}}),
        device.prefs.stored);
    // With no copy to read, the launch is not counted; "Started" first appears when a load finds a
    // save.
    EXPECT_FALSE(store.ContainsKey("Started"));
    EXPECT_FALSE(device.files.Exists(kBackup));
    store.Set("Gold", 5);
    EXPECT_TRUE(store.IsDirty());
}

TEST(SaveLoadAndBackup, ExistingSaveCountsStartedAndKeepsABackup) {
    Device device;
    SaveGold(device, 40);
    auto& store = device.Launch();
    store.Load("States.Loading");
    EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), 40);
    EXPECT_EQ(store.Get<std::int32_t>("Started", 0), 1);
    EXPECT_TRUE(store.IsDirty());
    // The load writes nothing; the first save backs up the copy it read, then writes.
    EXPECT_FALSE(device.files.Exists(kBackup));
    // Taken before the first save, because that save overwrites the file and the backup must equal
    // what stood there until then.
    const auto read = device.files.content.at(kSave);

    const int writes = device.files.writes;
    int uploads = 0;
    // The upload callback has to run once for a save that wrote something and not at all for one
    // that found the store clean.
    store.SetCloudUpload([&] { ++uploads; });
    store.Save();
    store.WaitForWrites();
    // The two file writes are the backup and the save file; the preference copy is not counted
    // here.
    EXPECT_EQ(device.files.writes, writes + 2);
    EXPECT_EQ(device.files.content.at(kBackup), read);
    EXPECT_EQ(uploads, 1);
    // Nothing changed since the last write, so this save must neither write nor upload.
    store.Save();
    store.WaitForWrites();
    EXPECT_EQ(device.files.writes, writes + 2);
    EXPECT_EQ(uploads, 1);
    store.Set("Gold", 41);
    store.Save();
    store.WaitForWrites();
    EXPECT_EQ(device.files.writes, writes + 3) << "only the first save writes the backup";
    EXPECT_EQ(device.files.content.at(kBackup), read);

    // The two encrypted copies differ as texts and read the same.
    EXPECT_NE(device.prefs.stored.at("SavedGameData"), device.files.content.at(kSave));
    EXPECT_EQ(device.Read(device.prefs.stored.at("SavedGameData")),
              device.Read(device.files.content.at(kSave)));
}

TEST(SaveLoadAndBackup, TriggeredSavesWaitForTheTutorial) {
    Device device;
    auto& store = device.Launch();
    bool tutorial = true;
    // The store asks this check at each named save, so changing the variable later is enough to
    // end the tutorial.
    store.SetTutorialCheck([&] { return tutorial; });
    store.Set("Gold", 1);
    // A save with a trigger name is held back while the check returns true; the save without a
    // name further down goes through regardless.
    store.Save("Process.Started");
    store.WaitForWrites();
    EXPECT_FALSE(device.files.Exists(kSave));
    store.Save();
    store.WaitForWrites();
    EXPECT_TRUE(device.files.Exists(kSave));
    // The unnamed save left the store clean, so a new value is needed for the named save to have
    // anything to write.
    store.Set("Gold", 2);
    tutorial = false;
    store.Save("Process.Ended");
    store.WaitForWrites();
    EXPECT_EQ(device.Read(device.files.content.at(kSave)).at(Hash("Gold")), SaveValue(2));
}

TEST(SaveLoadAndBackup, SavedReportsTheFileAndLastSaveIsUtc) {
    // The clock stands still at 10:20:30 UTC on 5 March 2026, which makes the "LastSave" text
    // exact instead of dependent on when the test runs.
    Engine::FakeClock clock(
        Engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / std::chrono::March / 5}} +
        std::chrono::hours{10} + std::chrono::minutes{20} + std::chrono::seconds{30});
    Device device;
    auto& store = device.Launch();
    std::vector<std::string> saved;
    auto connection = store.Saved.Add([&](const std::string& path) { saved.push_back(path); });
    store.Set("Gold", 1);
    store.Save();
    store.WaitForWrites();
    // Listeners get the full path rather than the bare file name, and one write reports once.
    EXPECT_EQ(saved, std::vector<std::string>{"/data/saveGame.txt"});
    EXPECT_EQ(store.Get<std::string>("LastSave"), "2026-03-05T10:20:30Z");
}

// One row of damage and its outcome. The three numbers together tell which copy was read and
// whether the first save found a save file good enough to become the backup.
struct LoadCase {
    const char* name;
    /// Damages the device after a save of Gold 40 (and before that, of Gold 30, whose save file
    /// became the backup).
    std::function<void(Device&)> damage;
    int expectedGold;
    /// What the backup holds after the first save, by what it reads as (the load writes nothing).
    int backupGold;
    /// One more than the copy that was read holds.
    int expectedStarted;
};

// Returns 0 for a file that does not exist and -1 for one that does not decrypt, does not parse or
// has no integer "Gold". Both differ from the amounts the tests save, so a mismatch also shows
// what went wrong.
int GoldOf(const Device& device, const std::string& name) {
    if (!device.files.Exists(name)) {
        return 0;
    }
    try {
        return std::get<std::int32_t>(device.Read(device.files.content.at(name)).at(Hash("Gold")));
    } catch (const std::exception&) {
        return -1;
    }
}

TEST(SaveLoadAndBackup, LoadsTheFirstCopyThatReads) {
    const auto garbage = [](std::string& text) { text = "bm90IGEgc2F2ZQ=="; };
    // Copies are tried in the order preference, save file, backup. Either of the first two gives
    // Gold 40 and "Started" 2; the backup gives Gold 30 and "Started" 1, as it was written before
    // any launch was counted. The backup becomes 40 when the save file still reads, and stays 30
    // when it does not, even if the preference supplied the game.
    const std::vector<LoadCase> cases{
        {"all copies good", [](Device&) {}, 40, 40, 2},
        {"preference is garbage", [&](Device& d) { garbage(d.prefs.stored.at("SavedGameData")); },
         40, 40, 2},
        {"preference is not Base64", [&](Device& d) { d.prefs.stored.at("SavedGameData") = "%%%"; },
         40, 40, 2},
        {"preference lost", [&](Device& d) { d.prefs.stored.erase("SavedGameData"); }, 40, 40, 2},
        {"preference empty", [&](Device& d) { d.prefs.stored.at("SavedGameData").clear(); }, 40, 40,
         2},
        {"preference and save file empty",
         [&](Device& d) {
             d.prefs.stored.at("SavedGameData").clear();
             d.files.content.at(kSave).clear();
         },
         30, 30, 1},
        {"preference and save file garbage",
         [&](Device& d) {
             garbage(d.prefs.stored.at("SavedGameData"));
             garbage(d.files.content.at(kSave));
         },
         30, 30, 1},
        {"preference and save file lost",
         [&](Device& d) {
             d.prefs.stored.erase("SavedGameData");
             d.files.content.erase(kSave);
         },
         30, 30, 1},
        {"save file damaged, preference good: the backup is not spoilt",
         [&](Device& d) { garbage(d.files.content.at(kSave)); }, 40, 30, 2},
        {"save file empty, preference good: the backup is not spoilt",
         [&](Device& d) { d.files.content.at(kSave).clear(); }, 40, 30, 2},
        {"save text cut short",
         [&](Device& d) {
             // The shortened text is encrypted again, so it decrypts normally and the parser has
             // to notice that an entry is incomplete. The save file then supplies 40.
             auto& text = d.prefs.stored.at("SavedGameData");
             text = d.Encrypt(d.cipher->DecryptString(text, kPassword, false).substr(0, 70));
         },
         40, 40, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        SaveGold(device, 30);
        SaveGold(device, 40);  // its load copied the save file of Gold 30 to the backup
        // Every row relies on the backup differing from the newer copies; if it did not hold 30,
        // reading the wrong copy would go unnoticed.
        ASSERT_EQ(GoldOf(device, kBackup), 30);
        c.damage(device);
        // Copies of the whole storage after the damage; the load has to leave even unreadable
        // copies as they are as long as one copy reads.
        const auto files = device.files.content;
        const auto prefs = device.prefs.stored;
        auto& store = device.Launch();
        store.Load("States.Loading");
        EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), c.expectedGold);
        EXPECT_EQ(store.Get<std::int32_t>("Started", 0), c.expectedStarted);
        EXPECT_EQ(device.files.content, files) << "the load wrote a file";
        EXPECT_EQ(device.prefs.stored, prefs) << "the load wrote a preference";
        // From here on writing is allowed. The save replaces both damaged copies with the loaded
        // game, and the backup shows whether a bad save file was kept away from it.
        SaveOnce(store);
        EXPECT_EQ(GoldOf(device, kSave), c.expectedGold);
        EXPECT_EQ(GoldOf(device, kBackup), c.backupGold);
    }
}

// Whatever the game stores, the next launch must read it back: a text that is not valid UTF-8
// (or holds line breaks) is written so that the save still reads, and nothing else is lost.
TEST(SaveLoadAndBackup, AValueOfBrokenTextStillLeavesASaveThatReads) {
    // Each entry breaks UTF-8 in its own way: a byte that cannot occur, a lead byte without its
    // continuation, an encoded surrogate, an overlong form, and a three-byte character cut short
    // right before a line feed. The last also meets the removal of line breaks, so both repairs
    // act on the same spot.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"lone byte \xFF", "\xFF"},
        {"cut character \xC3", "\xC3"},
        {"surrogate \xED\xA0\x80", "\xED\xA0\x80"},
        {"overlong \xC0\xAF", "\xC0\xAF"},
        {"cut before a line feed \xE2\x82\n", "\xE2\x82\n"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Device device;
        SaveGold(device, 30);
        SaveGold(device, 40);
        auto& store = device.Launch();
        store.Load("States.Loading");
        store.Set("Gold", 50);
        // Valid text stands on both sides of the broken bytes, so the checks below can tell a
        // local repair from one that swallows its neighbours.
        store.Set("Name", "Dr. " + bytes + " House");
        store.Save();
        store.WaitForWrites();

        auto& next = device.Launch();
        next.Load("States.Loading");
        EXPECT_EQ(next.Get<std::int32_t>("Gold", 0), 50);
        // The save of 40 carries "Started" 1, the launch that stored the name counted 2, and this
        // one counts 3. A fallback to an older copy would show a lower number.
        EXPECT_EQ(next.Get<std::int32_t>("Started", 0), 3);
        const auto name = next.Get<std::string>("Name", "");
        EXPECT_TRUE(SaveText::IsValidUtf8(name));
        EXPECT_EQ(name.rfind("Dr. ", 0), 0u) << name;
        EXPECT_NE(name.find(" House"), std::string::npos) << name;
    }
}

TEST(SaveLoadAndBackup, NoCopyReadsKeepsThemAllAndBeginsANewGame) {
    Device device;
    SaveGold(device, 30);
    SaveGold(device, 40);
    // Three different texts, so that each file set aside can be matched to the copy it came from.
    device.prefs.stored.at("SavedGameData") = "AAAA";
    device.files.content.at(kSave) = "BBBB";
    device.files.content.at(kBackup) = "CCCC";
    // Number 1 is already taken for the save file. The store must go on to 2 rather than overwrite
    // what an earlier launch kept.
    device.files.content["saveGame.unreadable-1.txt"] = "older";
    device.prefs.stored["TutorialsEnabled"] = "1";

    Engine::LogCapture log;
    auto& store = device.Launch();
    store.Load("States.Loading");
    EXPECT_TRUE(store.IsLoaded());
    EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), 0);
    EXPECT_FALSE(store.ContainsKey("Started"));
    // The preference is kept too, as a file named after its key.
    EXPECT_EQ(device.files.content.at("SavedGameData.unreadable-1.txt"), "AAAA");
    EXPECT_EQ(device.files.content.at("saveGame.unreadable-1.txt"), "older");
    EXPECT_EQ(device.files.content.at("saveGame.unreadable-2.txt"), "BBBB");
    EXPECT_EQ(device.files.content.at("saveGame_backup.unreadable-1.txt"), "CCCC");
    EXPECT_FALSE(device.files.Exists(kSave));
    EXPECT_FALSE(device.files.Exists(kBackup));
    // The store's own preferences are gone, including the ones mirrored for single entries, while
    // the foreign one stays.
    EXPECT_EQ(device.prefs.stored, (std::map<std::string, std::string>{{"TutorialsEnabled", "1"}}));
    const auto errors = log.Texts(Engine::LogType::Error);
    // All three copies are covered by a single error line, which must say where the save file went
    // and that a new game began.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("saveGame.unreadable-2.txt"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("new game"), std::string::npos) << errors[0];
}

// Counting "Started" is part of reading a copy: a copy whose "Started" is no number does not
// read, so the next copy is tried, and the store never goes on with an empty table that its
// first save would write over every good copy.
TEST(SaveLoadAndBackup, ACopyWhoseStartedIsNoNumberDoesNotRead) {
    // The entry is well formed and of a supported type, so the text itself parses; what fails is
    // adding one to a string.
    const std::string badStarted = Hash("Started") + "\nSystem.String\nmany\n\n";
    const auto badSave = [&](int gold) {
        // Gold 900 occurs in no good copy, so it would show at once if a refused copy had been
        // used after all.
        return Hash("Gold") + "\nSystem.Int32\n" + std::to_string(gold) + "\n\n" + badStarted;
    };
    struct Case {
        const char* name;
        std::function<void(Device&)> damage;
        int expectedGold;
        int backupGold;
    };
    // The hand-over file is read as plain text, while the preference and the save file must be
    // encrypted to get as far as the "Started" entry.
    const std::vector<Case> cases{
        {"the hand-over", [&](Device& d) { d.files.content["gpspclouddata.txt"] = badSave(900); },
         40, 40},
        {"the preference",
         [&](Device& d) { d.prefs.stored.at("SavedGameData") = d.Encrypt(badSave(900)); }, 40, 40},
        {"the preference and the save file",
         [&](Device& d) {
             d.prefs.stored.at("SavedGameData") = d.Encrypt(badSave(900));
             d.files.content.at(kSave) = d.Encrypt(badSave(900));
         },
         30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        SaveGold(device, 30);
        SaveGold(device, 40);
        c.damage(device);
        auto& store = device.Launch();
        store.Load("States.Loading");
        EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), c.expectedGold);
        // The exact count depends on the copy: 2 when the save file was read, 1 when it was the
        // backup.
        EXPECT_GE(store.Get<std::int32_t>("Started", 0), 1);
        SaveOnce(store);
        EXPECT_EQ(GoldOf(device, kBackup), c.backupGold);
    }
}

// A part of the game can refuse a copy by one of its entries (the tower refuses a tower it
// cannot read): the copy is then as unreadable as a garbled one.
TEST(SaveLoadAndBackup, ACopyWhoseEntryFailsItsCheckDoesNotRead) {
    // A check refuses by throwing and accepts by returning; it sees the value of its entry, not
    // the whole save.
    const auto refuse = [](std::string_view text) {
        if (text == "broken") {
            throw std::invalid_argument("no tower");
        }
    };
    // Appends the entry to the decrypted text, so the copy still decrypts, parses and holds its
    // Gold. The entry check alone can turn it down.
    const auto withBrokenTower = [](Device& d, const std::string& copy) {
        const auto plain = d.cipher->DecryptString(copy, kPassword, false);
        return d.Encrypt(plain + Hash("Tower") + "\nSystem.String\nbroken\n\n");
    };
    struct Case {
        const char* name;
        std::function<void(Device&)> damage;
        int expectedGold;
        int backupGold;
    };
    const std::vector<Case> cases{
        {"the preference",
         [&](Device& d) {
             auto& p = d.prefs.stored.at("SavedGameData");
             p = withBrokenTower(d, p);
         },
         40, 40},
        {"the preference and the save file",
         [&](Device& d) {
             auto& p = d.prefs.stored.at("SavedGameData");
             p = withBrokenTower(d, p);
             auto& f = d.files.content.at(kSave);
             f = withBrokenTower(d, f);
         },
         30, 30},
        {"the save file only: the backup is not spoilt",
         [&](Device& d) {
             // The preference is good and supplies 40, but the save file is still checked before
             // it may become the backup, so the backup keeps 30.
             auto& f = d.files.content.at(kSave);
             f = withBrokenTower(d, f);
         },
         40, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        SaveGold(device, 30);
        SaveGold(device, 40);
        c.damage(device);
        auto& store = device.Launch();
        // Checks run while a copy is being read, so they must be attached before the load.
        store.AddEntryCheck("Tower", refuse);
        store.Load("States.Loading");
        EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), c.expectedGold);
        SaveOnce(store);
        EXPECT_EQ(GoldOf(device, kBackup), c.backupGold);
    }
}

TEST(SaveLoadAndBackup, EverySaveFirstLetsPendingEntriesIn) {
    Device device;
    SaveGold(device, 30);
    auto& store = device.Launch();
    store.Load("test");
    // The load counted "Started" and left the store dirty. Saving once makes it clean, so that the
    // later save can write only because of the pending entry.
    store.Save();
    store.WaitForWrites();
    ASSERT_FALSE(store.IsDirty());
    int pending = 55;
    // The handler runs before the store decides whether there is anything to write; if it ran
    // afterwards, the clean store would skip the save and 55 would be lost. Zeroing the amount
    // lets it in once, so later saves are not made dirty again.
    const auto connection = store.BeforeSave.Add([&] {
        if (pending != 0) {
            store.Set("Gold", pending);
            pending = 0;
        }
    });
    store.Save("quit");
    store.WaitForWrites();
    EXPECT_EQ(GoldOf(device, kSave), 55);
    EXPECT_EQ(pending, 0);
}

TEST(SaveLoadAndBackup, HandOverFileComesFirstAndGoesOnlyOnceItRead) {
    Device device;
    SaveGold(device, 40);
    const auto localPreference = device.prefs.stored.at("SavedGameData");
    const auto localSaveFile = device.files.content.at(kSave);
    // A hand-over is unencrypted save text: hashed key, type, value and a blank line. Its 900
    // stands apart from the local 40.
    device.files.content["gpspclouddata.txt"] = Hash("Gold") + "\nSystem.Int32\n900\n\n";

    auto& store = device.Launch();
    store.Load("States.Loading");
    EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), 900);
    // The hand-over has no "Started" entry, so counting begins at 1 even though the local save
    // exists.
    EXPECT_EQ(store.Get<std::int32_t>("Started", 0), 1);
    EXPECT_FALSE(device.files.Exists("gpspclouddata.txt"));
    // Reading the hand-over deletes it but leaves the local copies alone until the first save.
    EXPECT_EQ(device.prefs.stored.at("SavedGameData"), localPreference);
    EXPECT_FALSE(device.files.Exists(kBackup));
    store.Save();
    store.WaitForWrites();
    EXPECT_EQ(GoldOf(device, kSave), 900);
    // The backup gets the local save file of Gold 40, not the hand-over, so the game that was
    // replaced can still be found.
    EXPECT_EQ(device.files.content.at(kBackup), localSaveFile);

    // A hand-over that does not read is kept aside; the local game loads.
    device.files.content["gpspclouddata.txt"] = "half a save\n";
    auto& next = device.Launch();
    next.Load("States.Loading");
    // The local game is by now the 900 saved above; the broken hand-over is moved aside so that
    // the next load does not meet it again.
    EXPECT_EQ(next.Get<std::int32_t>("Gold", 0), 900);
    EXPECT_FALSE(device.files.Exists("gpspclouddata.txt"));
    EXPECT_EQ(device.files.content.at("gpspclouddata.unreadable-1.txt"), "half a save\n");
}

TEST(SaveLoadAndBackup, ClearBeforeTheFirstLoadReadsNothing) {
    Device device;
    SaveGold(device, 40);
    const auto before = device.prefs.stored;
    auto& store = device.Launch();
    // Clearing before any load tells the store to begin empty: the load that follows counts as
    // done without looking at the saved 40. Unlike a first start, it also leaves the old
    // preferences in place.
    store.Clear();
    store.Load("States.Loading");
    EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), 0);
    EXPECT_FALSE(store.ContainsKey("Started"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(device.prefs.stored, before);
    // The old copies give way only here, when the new game is saved.
    store.Set("Gold", 7);
    store.Save();
    store.WaitForWrites();
    EXPECT_EQ(GoldOf(device, kSave), 7);
}

TEST(SaveLoadAndBackup, PlainModeKeepsOnlyThePreference) {
    Device device;
    // Launched without encryption, the store writes no save file and its preference copy can be
    // parsed directly.
    auto& store = device.Launch(false);
    store.Set("Gold", 3);
    store.Save();
    store.WaitForWrites();
    EXPECT_FALSE(device.files.Exists(kSave));
    SaveTable table;
    SaveText::Parse(device.prefs.stored.at("SavedGameData"), table);
    // The exact comparison shows that "LastSave" is the one entry a save adds by itself; "Started"
    // is absent because no load ran.
    EXPECT_EQ(table, (SaveTable{{Hash("Gold"), 3},
                                {Hash("LastSave"), store.Get<std::string>("LastSave")}}));
}

TEST(SaveLoadAndBackup, NoLogLineHoldsAValueOrTheSaveText) {
    // A distinctive text that would not turn up in a log line by chance, so finding it means that
    // a stored value was logged.
    const std::string marker = "Zq7Marker";
    Engine::LogCapture log;
    // The flag is static and outlives the stores, so it is switched off again below to keep other
    // tests unaffected.
    SaveLoadModule::log = true;
    {
        Device device;
        auto& store = device.Launch();
        store.Set("Secret", marker);
        store.Save("Process.Started");
        store.WaitForWrites();
        device.prefs.stored.at("SavedGameData") = "AAAA";
        // The marker stands where a number is expected, which makes the parser fail on the very
        // value that its message must not quote.
        device.files.content["gpspclouddata.txt"] = "x\nSystem.Int32\n" + marker + "\n\n";
        device.Launch().Load("States.Loading");
        device.prefs.stored.erase("SavedGameData");
        // These copies are encrypted properly, so decryption succeeds and the failure again
        // happens with the marker in plain view of the parser. The backup holds it on a line where
        // a key belongs.
        device.files.content.at(kSave) = device.Encrypt("y\nSystem.Int32\n" + marker + "\n\n");
        device.files.content[kBackup] = device.Encrypt(marker + "\n");
        device.Launch().Load("States.Loading");
    }
    SaveLoadModule::log = false;
    // Without any lines the loop below would pass without checking anything.
    EXPECT_GT(log.Lines().size(), 5u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(marker), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    }
}

}  // namespace

namespace {

using namespace Orvane::Modules::SaveLoad;
using namespace QueloTest;

TEST(SaveLoadModule, SaveTextTravelsAsDataAndAsCloudHandOver) {
    Device device;
    auto& store = device.Launch();
    store.Set("Gold", 12);
    const auto bytes = store.GetSaveGame();

    Device other;
    auto& copy = other.Launch();
    copy.LoadFromData(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(copy.Get<std::int32_t>("Gold", 0), 12);
    // Loading from data takes the entries as they are and does not count a launch.
    EXPECT_FALSE(copy.ContainsKey("Started"));
    // Data that cannot be read throws to the caller; this path does not fall back to another copy.
    EXPECT_THROW(copy.LoadFromData(std::string("QUJD")), std::exception);

    // No Save has run on this device, so the hand-over is the only save text the next launch can
    // find. It must equal the current save text, and it is deleted once read.
    store.SaveAsCloudData();
    EXPECT_EQ(device.files.content.at("gpspclouddata.txt"), store.GetSaveGameAsString());
    auto& next = device.Launch();
    next.Load("States.Loading");
    EXPECT_EQ(next.Get<std::int32_t>("Gold", 0), 12);
    EXPECT_FALSE(device.files.Exists("gpspclouddata.txt"));
}

}  // namespace
