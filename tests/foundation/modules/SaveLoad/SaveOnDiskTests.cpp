/*
 * Runs the save store against real files in a temporary folder and checks what a later launch
 * reads after damage, failed writes, kills and the loss of all copies. Each Launch points the
 * process-wide data path at the folder, drops the cached preferences and loads, so a second Launch
 * on the same folder stands for a restart. The tests save through one launch, harm the preference,
 * the save file or the backup, then open another. They call WaitForWrites after Save before they
 * touch the files. Write faults and kills come in through a FileOps object installed for a scope.
 */
#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/FileOps.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFile.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace {

using namespace Orvane::Modules::SaveLoad;
using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;

// Shared by all launches, like the password: a launch with another salt could not read what the
// one before it wrote.
constexpr Orvane::Modules::AdvancedEncryption::SaveSalt kSalt{0xde, 0xad, 0xbe, 0xef,
                                                              0x01, 0x02, 0x03, 0x04};

/// One launch of the game on a data folder on disk: the preferences are read afresh.
struct Launch {
    explicit Launch(const std::filesystem::path& folder)
        : store("saveGame.txt", "saveGame_backup.txt", "plop4321", files, prefs) {
        // The folder is set before the preferences are dropped, so the next read comes from this
        // folder. Encryption and key hashing must be in place before Load, which already needs
        // them to read the copies.
        Engine::Application::SetPersistentDataPath(folder);
        Engine::Prefs::Reset();
        store.UseEncryption(std::make_shared<AdvancedEncryptionModule>("plop4321", kSalt));
        store.UseKeyHashing(std::make_shared<ChecksumCheckerModule>());
        store.SetCloudUpload({});
        store.Load("States.Loading");
    }
    // Drops the cached preferences: a change that was not written to disk does not reach the next
    // launch.
    ~Launch() { Engine::Prefs::Reset(); }

    // Declared before store, whose constructor is given both; members are built in this order and
    // destroyed in reverse, so they outlive it.
    EngineSaveFiles files;
    EngineSavePrefs prefs;
    SaveLoadAndBackup store;
};

/// Sets the preference "SavedGameData" of the folder's preferences file, as a damaged device
/// would have it.
void SetPreference(const std::filesystem::path& folder, const std::string& text) {
    // The first Reset makes the edit start from the folder's own file instead of another folder's
    // cached values; the one at the end makes the next launch read the damaged text from disk.
    Engine::Application::SetPersistentDataPath(folder);
    Engine::Prefs::Reset();
    Engine::Prefs::SetString("SavedGameData", text);
    // A failed ASSERT_TRUE returns from this helper only; the calling test is marked failed but
    // goes on.
    ASSERT_TRUE(Engine::Prefs::Save());
    Engine::Prefs::Reset();
}

// Writes past the store and FileOps. The stream is a temporary that closes at the end of the
// statement, so the bytes are in the file before the next launch opens it.
void Overwrite(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Takes the copies away one after another. Loading raises "Started" by one, so its value tells
// which copy was read: 1 comes from the first launch's save, 2 from the second's.
TEST(SaveLoadAndBackupOnDisk, ValuesSurviveALostPreferenceAndADamagedSaveFile) {
    QueloTest::TempDir dir;
    // Saved values lose their line breaks but keep the blanks: the "\n" and "\r\n" here are gone
    // in profileRead, and both indents of two blanks remain.
    const std::string profile = "{\n  \"xp\": 5,\r\n  \"name\": \"Ada\"\n}";
    const std::string profileRead = "{  \"xp\": 5,  \"name\": \"Ada\"}";
    // The defaults differ from the stored values, so a value that is missing cannot pass for one
    // that was read.
    const auto expectValues = [&](SaveLoadAndBackup& store) {
        EXPECT_EQ(store.Get<std::int32_t>("Gold", 0), 1234);
        EXPECT_EQ(store.Get<bool>("IsMusicEnabled", true), false);
        EXPECT_EQ(store.Get<std::string>("Player", ""), profileRead);
    };
    {
        Launch first(dir.Path());
        first.store.Set("Gold", 1234);
        first.store.Set("IsMusicEnabled", false);
        first.store.Set("Player", profile);
        first.store.Save();
        first.store.WaitForWrites();
    }
    {
        Launch second(dir.Path());
        expectValues(second.store);
        EXPECT_EQ(second.store.Get<std::int32_t>("Started", 0), 1);
        second.store.Save();
        second.store.WaitForWrites();
    }
    SetPreference(dir.Path(), "garbage that is no save");
    {
        Launch third(dir.Path());
        expectValues(third.store);
        EXPECT_EQ(third.store.Get<std::int32_t>("Started", 0), 2);
        // This save turns the file written by the second launch into the backup, which is the copy
        // the fourth launch has to fall back on.
        third.store.Save();
        third.store.WaitForWrites();
    }
    SetPreference(dir.Path(), "QUJD");
    Overwrite(dir / "saveGame.txt", "damaged");
    {
        // Made before the launch, because the message is logged while the Launch constructor
        // loads.
        Engine::LogCapture log;
        Launch fourth(dir.Path());
        expectValues(fourth.store);
        // The backup is the save file the third launch read, written by the second with Started 1.
        EXPECT_EQ(fourth.store.Get<std::int32_t>("Started", 0), 2);
        EXPECT_TRUE(log.Contains("#SAVEANDLOAD : load backup"));
    }
    // The fourth launch never called Save, so this checks that a recovery from the backup leaves
    // the folder readable.
    Launch fifth(dir.Path());
    expectValues(fifth.store);
}

// Every write step of a save fails in turn, with short values only and with one value long
// enough for the preferences to write it from where it is kept, in write steps of its own.
TEST(SaveLoadAndBackupOnDisk, AFailureAtAnyWriteStepLeavesTheOldSaveOrTheNew) {
    enum class Values { Short, Long, Late };
    for (const Values values : {Values::Short, Values::Long, Values::Late}) {
        // Late includes the long value of Long and adds the "Tower" entry on top.
        const bool longValue = values != Values::Short;
        SCOPED_TRACE(values == Values::Short  ? "short values"
                     : values == Values::Long ? "a long value"
                                              : "a long late text with its mirror made apart");
        const auto roomText = [&](int i, int generation) {
            std::string text =
                "room " + std::to_string(i) + " of generation " + std::to_string(generation);
            if (longValue && i == 0) {
                // The filler letter depends on the generation, 'b' for 1 and 'c' for 2, so a long
                // value put together from two saves differs from both.
                text += std::string(100000, static_cast<char>('a' + generation));
            }
            return text;
        };
        const auto towerText = [](int generation) {
            return "{\"tower\":\"" + std::string(50000, 'T') +
                   "\",\"generation\":" + std::to_string(generation) + "}";
        };
        const auto write = [&](SaveLoadAndBackup& store, int generation) {
            for (int i = 0; i < 40; ++i) {
                store.Set("Room" + std::to_string(i), roomText(i, generation));
            }
            if (values == Values::Late) {
                const std::string tower = towerText(generation);
                // Both callables own a copy of the text, because they may run after this block has
                // ended. The first gives the value for the save, the second the encoded form for
                // the preferences.
                store.SetLater(
                    "Tower", [tower] { return tower; },
                    [tower] { return Engine::PrefsFile::EncodeText(tower); });
            }
            store.Set("Generation", generation);
        };
        const auto generationOf = [&](SaveLoadAndBackup& store) {
            // Reads the generation first and then holds each entry against it, so a save mixed
            // from old and new entries fails. Without a stored generation the result is -1, which
            // the callers refuse.
            const int generation = store.Get<std::int32_t>("Generation", -1);
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(store.Get<std::string>("Room" + std::to_string(i), "missing"),
                          roomText(i, generation))
                    << "entry " << i << " does not belong to the save it came with";
            }
            if (values == Values::Late) {
                EXPECT_EQ(store.Get<std::string>("Tower", "missing"), towerText(generation));
            }
            return generation;
        };

        Engine::LogCapture quiet;
        int failedSteps = 0;
        // Has no upper bound: k grows until a save ends before its k-th write step. With ten
        // steps, k = 1 to 10 fail, k = 11 meets no fault and leaves the loop, and failedSteps is
        // 10.
        for (int k = 1;; ++k) {
            SCOPED_TRACE("failing write step " + std::to_string(k));
            QueloTest::TempDir dir;
            {
                Launch old(dir.Path());
                write(old.store, 1);
                old.store.Save();
                old.store.WaitForWrites();
            }
            bool hit = false;
            {
                Launch faulty(dir.Path());
                write(faulty.store, 2);
                // Installed after the launch and the new values, so that steps are counted from
                // the save on. Being declared after faulty, both objects are gone before the store
                // is destroyed.
                Engine::FaultInjectingFileOps fault(k);
                Engine::ScopedFileOps installed(fault);
                try {
                    faulty.store.Save();
                    faulty.store.WaitForWrites();
                } catch (const std::exception&) {
                }
                hit = fault.Failed();
            }
            Launch fresh(dir.Path());
            const int generation = generationOf(fresh.store);
            if (!hit) {
                EXPECT_EQ(generation, 2) << "a save that met no fault did not keep the new values";
                if (values == Values::Late) {
                    // Key hashing is on, so the entry is not stored under the name "Tower"; the
                    // check looks through the values instead. GetString must give back the plain
                    // text that EncodeText was handed.
                    const auto keys = fresh.prefs.Keys();
                    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
                        return fresh.prefs.GetString(k) == towerText(2);
                    })) << "the preferences' mirror of the late text";
                }
                break;
            }
            ++failedSteps;
            EXPECT_TRUE(generation == 1 || generation == 2) << "read generation " << generation;
        }
        // A save writes the preferences and the save file: open, write, flush and rename each;
        // the long value's preferences take writes before it, for it and after it.
        EXPECT_GE(failedSteps, longValue ? 10 : 8);
    }
}

/// Real file operations that end the process at the k-th rename, just before it or just after.
class KillAtRename final : public Engine::FileOps {
public:
    static constexpr int kKilled = 42;
    KillAtRename(int k, bool before) : k(k), before(before) {}
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // Counts from 1, before the comparison, so k = 1 means the first rename. _exit runs no
        // destructors and flushes no buffers, which leaves the folder as a sudden end of the
        // process would.
        ++renames;
        if (renames == k && before) {
            ::_exit(kKilled);
        }
        const int result = FileOps::Rename(from, to);
        if (renames == k) {
            ::_exit(kKilled);
        }
        return result;
    }

private:
    int k;
    bool before;
    int renames = 0;
};

// The game is killed at every rename of two saves handed to the writer one after the other (the
// second waiting while the first is written): the next launch reads a whole state, and once the
// first save's three files were in place (the backup of the copy the launch read, the save file,
// the preferences), never the one before it.
TEST(SaveLoadAndBackupOnDisk, AKillAtAnyRenameLosesAtMostTheSavesNotYetWritten) {
    const auto write = [](SaveLoadAndBackup& store, int generation) {
        for (int i = 0; i < 40; ++i) {
            store.Set("Room" + std::to_string(i),
                      "room " + std::to_string(i) + " of generation " + std::to_string(generation));
        }
        store.Set("Generation", generation);
    };
    Engine::LogCapture quiet;
    bool finishedUnkilled = false;
    int kills = 0;
    // Stops after the first k that no rename reaches. Since k = 8 must then run to its end, the
    // two saves may take seven renames at most.
    for (int k = 1; !finishedUnkilled && k <= 8; ++k) {
        for (const bool before : {true, false}) {
            SCOPED_TRACE("killed " + std::string(before ? "before" : "after") + " rename " +
                         std::to_string(k));
            QueloTest::TempDir dir;
            {
                Launch old(dir.Path());
                write(old.store, 1);
                old.store.Save();
                old.store.WaitForWrites();
            }
            // A fork carries over only the calling thread, so the child builds its own Launch. It
            // leaves through _exit on every path and so never runs the rest of the test or the
            // destructor of its copy of dir.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                try {
                    Launch game(dir.Path());
                    KillAtRename kill(k, before);
                    Engine::ScopedFileOps installed(kill);
                    write(game.store, 2);
                    game.store.Save();
                    write(game.store, 3);
                    game.store.Save();
                    game.store.WaitForWrites();
                } catch (...) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            int status = 0;
            // Waits for the child's end, so that it no longer writes when the next launch reads
            // the folder. An exception in the child gives exit code 1, which the check on code
            // refuses.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 0 || code == KillAtRename::kKilled) << "exit code " << code;
            Launch next(dir.Path());
            // The room texts are compared with the generation read here, so entries from two saves
            // cannot pass as one state.
            const int generation = next.store.Get<std::int32_t>("Generation", -1);
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(
                    next.store.Get<std::string>("Room" + std::to_string(i), "missing"),
                    "room " + std::to_string(i) + " of generation " + std::to_string(generation));
            }
            // A kill before rename k leaves k - 1 done, a kill after it leaves k. For k = 3,
            // "before" gives 2 and generation 1 is still allowed; "after" gives 3, so the first
            // save of the child must be there.
            const int renamesDone = before ? k - 1 : k;
            kills += code == KillAtRename::kKilled ? 1 : 0;
            if (code == 0) {
                EXPECT_EQ(generation, 3) << "a run that was not killed lost its last save";
                finishedUnkilled = true;
            } else if (renamesDone >= 3) {
                EXPECT_GE(generation, 2) << "a save whose files were all written was lost";
            } else {
                EXPECT_GE(generation, 1);
                EXPECT_LE(generation, 3);
            }
        }
    }
    EXPECT_TRUE(finishedUnkilled) << "the saves took more renames than were tried";
    // At least one save was written (a file and the preferences), each copy killed before and
    // after its rename.
    EXPECT_GE(kills, 4);
}

}  // namespace

namespace {

TEST(SaveLoadAndBackupOnDisk, ANewGameAfterALostSaveDropsItsMirrorsButKeepsOtherPreferences) {
    QueloTest::TempDir dir;
    {
        Launch first(dir.Path());
        first.store.Set("Gold", 1234);
        first.store.Save();
        first.store.WaitForWrites();
        // Set past the store under a plain name, as other code of the game would do. It needs its
        // own Save, since the end of the launch drops what is only cached.
        Engine::Prefs::SetString("SetUID", "4711");
        ASSERT_TRUE(Engine::Prefs::Save());
    }
    // Counts by key length: "SetUID" and "SavedGameData" are shorter than 64 characters and stay
    // out of the count.
    const auto mirrors = [] {
        std::size_t count = 0;
        for (const auto& key : Engine::Prefs::Keys()) {
            count += key.size() == 64 ? 1 : 0;  // hashed save keys
        }
        return count;
    };
    Engine::Application::SetPersistentDataPath(dir.Path());
    Engine::Prefs::Reset();
    // Without mirrors at this point the later check for zero would prove nothing.
    ASSERT_GT(mirrors(), 0u);
    // Every copy of the save is lost: the next launch begins a new game.
    Engine::Prefs::DeleteKey("SavedGameData");
    // The deletion has to reach the disk, because the next launch reads the preferences afresh.
    ASSERT_TRUE(Engine::Prefs::Save());
    // remove reports a file that does not exist by returning false, so it does not matter which of
    // the two were written.
    std::filesystem::remove(dir / "saveGame.txt");
    std::filesystem::remove(dir / "saveGame_backup.txt");
    {
        Engine::LogCapture log;
        Launch second(dir.Path());
        EXPECT_EQ(second.store.Get<std::int32_t>("Gold", 0), 0);
        // No Save is called in this launch: loading alone has to drop the mirrors.
        EXPECT_EQ(mirrors(), 0u) << "the lost save's mirrored values are gone";
        EXPECT_EQ(Engine::Prefs::GetString("SetUID"), "4711");
    }
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, so a missing copy fails the comparison with
// its expected content.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two launches in a row find every copy unreadable: each keeps what it found under a name of
// its own, private like the save, and nothing kept by the first is overwritten by the second.
TEST(SaveLoadAndBackupOnDisk, UnreadableCopiesAreKeptAsideOnDiskAndNeverOverwritten) {
    QueloTest::TempDir dir;
    Engine::LogCapture quiet;
    // The second round starts where the first lost everything, so it has to build up a save and a
    // backup again before they are damaged.
    for (const std::string round : {"first", "second"}) {
        SCOPED_TRACE(round);
        {
            Launch saving(dir.Path());
            saving.store.Set("Gold", 1234);
            saving.store.Save();
            saving.store.WaitForWrites();
        }
        {
            Launch again(dir.Path());  // its save makes the backup
            again.store.Set("Gold", 1235);
            again.store.Save();
            again.store.WaitForWrites();
        }
        // Each copy gets a text of its own that names the copy and the round, so a swapped or
        // overwritten file shows in the comparison below.
        SetPreference(dir.Path(), "pref " + round);
        Overwrite(dir / "saveGame.txt", "save " + round);
        Overwrite(dir / "saveGame_backup.txt", "backup " + round);
        Launch lost(dir.Path());
        EXPECT_EQ(lost.store.Get<std::int32_t>("Gold", 0), 0);
        // The unreadable files must be gone from their usual names, not just copied.
        EXPECT_FALSE(std::filesystem::exists(dir / "saveGame.txt"));
        EXPECT_FALSE(std::filesystem::exists(dir / "saveGame_backup.txt"));
    }
    const std::vector<std::pair<std::string, std::string>> kept{
        {"SavedGameData.unreadable-1.txt", "pref first"},
        {"saveGame.unreadable-1.txt", "save first"},
        {"saveGame_backup.unreadable-1.txt", "backup first"},
        {"SavedGameData.unreadable-2.txt", "pref second"},
        {"saveGame.unreadable-2.txt", "save second"},
        {"saveGame_backup.unreadable-2.txt", "backup second"},
    };
    for (const auto& [name, content] : kept) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadWhole(dir / name), content);
        // Compares all nine permission bits, so any access for group or others fails; the mask
        // drops the special bits above them.
        EXPECT_EQ(std::filesystem::status(dir / name).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

}  // namespace
