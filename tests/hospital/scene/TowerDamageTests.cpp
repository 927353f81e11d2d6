// A damaged "Hospital - 0": a tower the reader refuses makes its copy of the save unreadable, so
// the next copy is loaded and the backup stays as it was; a tower that reads but cannot be
// rebuilt stops the start with one error naming the floor and the side, and nothing is written.
#include "support/TestPaths.h"

#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace {

using QueloHospitalMobile::StartUpModules;
using QueloHospitalMobile::Hospital::HospitalController;
namespace Data = QueloHospitalMobile::Hospital::Data;

constexpr const char* kKey = "Hospital - 0";

class TowerDamageTest : public QueloTest::GameSceneTest {
protected:
    /// A new launch of the game on the same data folder (or on `folder`).
    void Relaunch(const std::filesystem::path& folder = {}) {
        scenes = nullptr;
        loop = nullptr;
        game.reset();
        const auto home = folder.empty() ? data.Path() : folder;
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{home, home / "settings.json", QueloTest::ResourcesDir()});
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
    }

    /// Every file of the save in the data folder by name, with a digest of its bytes.
    std::map<std::string, std::size_t> SaveFiles() const {
        std::map<std::string, std::size_t> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
            const auto name = entry.path().filename().string();
            if (entry.is_regular_file() && name.starts_with("saveGame")) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[name] =
                    std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        return files;
    }

    /// Runs a fresh game to its first Running frame; false when it never gets there.
    bool StartGame(int limit = 300) {
        LoadGame();
        return RunUntilRunning(limit) > 0;
    }

    /// Stores `text` as the tower's entry and writes the whole save.
    static void StoreTower(const std::string& text) {
        auto* store = StartUpModules::Store();
        store->Set<std::string>(kKey, text);
        store->Save();
        store->WaitForWrites();
    }
};

TEST_F(TowerDamageTest, ATowerTheReaderRefusesIsSkippedForTheNextCopyOfTheSave) {
    ASSERT_TRUE(StartGame());
    Frames(1);
    StartUpModules::Store()->Save();
    StartUpModules::Store()->WaitForWrites();
    Relaunch();  // this load copies the save file, with its good tower, to the backup
    ASSERT_TRUE(StartGame());
    Frames(1);
    const std::string good = StartUpModules::Store()->Get<std::string>(kKey);
    StoreTower(good.substr(0, good.size() / 2));  // cut short: preference and save file
    const auto backup = SaveFiles().at("saveGame_backup.txt");

    Relaunch();
    Engine::LogCapture log;
    ASSERT_TRUE(StartGame());
    Frames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(StartUpModules::Store()->Get<std::string>(kKey), good);
    EXPECT_EQ(Data::HospitalData::FromText(good)->Levels().size(), 1u);
    EXPECT_EQ(SaveFiles().at("saveGame_backup.txt"), backup);
}

TEST_F(TowerDamageTest, ATowerThatReadsButCannotBeRebuiltStopsTheStartAndIsKept) {
    ASSERT_TRUE(StartGame());
    Frames(1);
    std::string entry = StartUpModules::Store()->Get<std::string>(kKey);
    const std::string id = "general_medical_practice";
    for (auto at = entry.find(id); at != std::string::npos; at = entry.find(id, at + 1)) {
        entry.replace(at, id.size(), "no_such_roomkind_here_123");
    }
    ASSERT_NO_THROW((void)Data::HospitalData::FromText(entry)) << "the reader takes any id";
    StoreTower(entry);
    const auto before = SaveFiles();

    Relaunch();
    Engine::LogCapture log;
    EXPECT_FALSE(StartGame(120));
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("floor 1, right")) << log.Texts(Engine::LogType::Error).front();
    EXPECT_FALSE(HospitalController::Instance()->IsInitialized());
    Relaunch();  // the stopped game quits
    // The save file is as it was; the store's load made its usual backup of that very file.
    const auto after = SaveFiles();
    EXPECT_EQ(after.at("saveGame.txt"), before.at("saveGame.txt"));
    EXPECT_EQ(after.at("saveGame_backup.txt"), before.at("saveGame.txt"));
}

// The saved towers in tests/data/hospital, each put in a fresh save as "Hospital - 0": the one
// that reads comes back; a damaged one that does not read leaves no copy to load, so a new game
// begins (its copies kept aside); one that reads but names no room kind stops the start.
TEST_F(TowerDamageTest, EachSavedTowerOfTheFixturesLoadsOrFailsAsItShould) {
    struct Case {
        const char* file;
        bool starts;
        std::size_t floors;  // of the tower standing afterwards
        std::size_t errors;  // the store's for a save with no copy left, or the tower's
    };
    const Case cases[] = {
        {"starting_tower.json", true, 1, 0},
        {"damaged_cut_short.json", true, 1, 1},
        {"damaged_floor_index_text.json", true, 1, 1},
        {"damaged_levels_not_a_list.json", true, 1, 1},
        {"damaged_unknown_room.json", false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(QueloTest::TestDataDir() / "hospital" / c.file, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        const auto folder = data / c.file;
        Relaunch(folder);
        ASSERT_TRUE(StartGame());
        StoreTower(text);
        Relaunch(folder);
        Engine::LogCapture log;
        EXPECT_EQ(StartGame(c.starts ? 300 : 120), c.starts);
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors);
        if (!c.starts) {
            continue;
        }
        Frames(1);
        const auto* tower = HospitalController::Instance()->Active();
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->Data()->Levels().size(), c.floors);
        EXPECT_EQ(tower->Levels().size(), c.floors);
    }
}

}  // namespace
