#include "support/TempDir.h"

#include "engine/log/LogCapture.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/FolderSaveFiles.h"
#include "foundation/modules/SaveLoad/JsonFilePrefs.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <system_error>

namespace {

using namespace Orvane::Modules::SaveLoad;
using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
using Platform::AtomicFile;

constexpr Orvane::Modules::AdvancedEncryption::SaveSalt kSalt{0xde, 0xad, 0xbe, 0xef,
                                                              0x01, 0x02, 0x03, 0x04};

/// One launch of the game on a data folder on disk.
struct Launch {
    explicit Launch(const std::filesystem::path& folder, AtomicFile::StepHook hook = {})
        : files(folder, hook),
          prefs(folder / "prefs.json", hook),
          store("saveGame.txt", "saveGame_backup.txt", "plop4321", files, prefs) {
        store.UseEncryption(std::make_shared<AdvancedEncryptionModule>("plop4321", kSalt));
        store.UseKeyHashing(std::make_shared<ChecksumCheckerModule>());
        store.SetCloudUpload({});
        store.Load("States.Loading");
    }

    FolderSaveFiles files;
    JsonFilePrefs prefs;
    SaveLoadAndBackup store;
};

void Overwrite(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(SaveLoadAndBackupOnDisk, ValuesSurviveALostPreferenceAndADamagedSaveFile) {
    QueloTest::TempDir dir;
    const std::string profile = "{\n  \"xp\": 5,\r\n  \"name\": \"Ada\"\n}";
    const std::string profileRead = "{  \"xp\": 5,  \"name\": \"Ada\"}";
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
    }
    {
        Launch second(dir.Path());
        expectValues(second.store);
        EXPECT_EQ(second.store.Get<std::int32_t>("Started", 0), 1);
        second.store.Save();
    }
    {
        JsonFilePrefs prefs(dir / "prefs.json");
        prefs.SetString("SavedGameData", "garbage that is no save");
        prefs.Flush();
    }
    {
        Launch third(dir.Path());
        expectValues(third.store);
        EXPECT_EQ(third.store.Get<std::int32_t>("Started", 0), 2);
        third.store.Save();
    }
    {
        JsonFilePrefs prefs(dir / "prefs.json");
        prefs.SetString("SavedGameData", "QUJD");
        prefs.Flush();
        Overwrite(dir / "saveGame.txt", "damaged");
    }
    {
        Engine::LogCapture log;
        Launch fourth(dir.Path());
        expectValues(fourth.store);
        // The backup is the save file the third launch read, written by the second with Started 1.
        EXPECT_EQ(fourth.store.Get<std::int32_t>("Started", 0), 2);
        EXPECT_TRUE(log.Contains("#SAVEANDLOAD : load backup"));
    }
    Launch fifth(dir.Path());
    expectValues(fifth.store);
}

/// Makes the k-th write step from now fail, as a full disk or a pulled plug would.
struct FaultAt {
    int k = 0;
    int steps = 0;
    bool armed = false;
    bool hit = false;

    AtomicFile::StepHook Hook() {
        return [this](AtomicFile::Step, const std::filesystem::path&) {
            if (armed && ++steps == k) {
                hit = true;
                throw std::system_error(std::make_error_code(std::errc::io_error), "injected");
            }
        };
    }
};

TEST(SaveLoadAndBackupOnDisk, AFailureAtAnyWriteStepLeavesTheOldSaveOrTheNew) {
    const auto write = [](SaveLoadAndBackup& store, int generation) {
        for (int i = 0; i < 40; ++i) {
            store.Set("Room" + std::to_string(i),
                      "room " + std::to_string(i) + " of generation " + std::to_string(generation));
        }
        store.Set("Generation", generation);
    };
    const auto generationOf = [](SaveLoadAndBackup& store) {
        const int generation = store.Get<std::int32_t>("Generation", -1);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(store.Get<std::string>("Room" + std::to_string(i), "missing"),
                      "room " + std::to_string(i) + " of generation " + std::to_string(generation))
                << "entry " << i << " does not belong to the save it came with";
        }
        return generation;
    };

    Engine::LogCapture quiet;
    int failedSteps = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("failing write step " + std::to_string(k));
        QueloTest::TempDir dir;
        {
            Launch old(dir.Path());
            write(old.store, 1);
            old.store.Save();
        }
        FaultAt fault{k};
        {
            Launch faulty(dir.Path(), fault.Hook());
            write(faulty.store, 2);
            fault.armed = true;
            try {
                faulty.store.Save();
            } catch (const std::system_error&) {
            }
        }
        Launch fresh(dir.Path());
        const int generation = generationOf(fresh.store);
        if (!fault.hit) {
            EXPECT_EQ(generation, 2) << "a save that met no fault did not keep the new values";
            break;
        }
        ++failedSteps;
        EXPECT_TRUE(generation == 1 || generation == 2) << "read generation " << generation;
    }
    // A save writes the preferences and the save file, four steps each.
    EXPECT_EQ(failedSteps, 8);
}

}  // namespace
