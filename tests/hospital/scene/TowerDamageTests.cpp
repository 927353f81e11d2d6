// A damaged "Hospital - 0": a tower the reader refuses makes its copy of the save unreadable, so
// the next copy is loaded and the backup stays as it was; a tower that reads but cannot be
// rebuilt stops the start with one error naming the floor and the side, and nothing is written.
#include "support/TestPaths.h"

#include "characters/NPCRecords.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "engine/io/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/ErrorLayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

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
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
    }

    /// The files that hold the save (the save file, its backup, the preferences with their
    /// copy of the save) by name, with their bytes.
    std::map<std::string, std::string> SaveFiles(const std::filesystem::path& folder = {}) const {
        std::map<std::string, std::string> files;
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.empty() ? data.Path() : folder)) {
            const auto name = entry.path().filename().string();
            if (entry.is_regular_file() && (name.starts_with("saveGame") || name == "prefs.json")) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[name] = std::string(std::istreambuf_iterator<char>(in), {});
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
    const std::string saved = StartUpModules::Store()->Get<std::string>(kKey);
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
    // The backup's tower came back: its floors as they were, and its lobby's patients still
    // there (the lobby takes a new patient on each start, so the entry has grown).
    const std::string now = StartUpModules::Store()->Get<std::string>(kKey);
    EXPECT_EQ(nlohmann::json::parse(now)["levels"], nlohmann::json::parse(saved)["levels"]);
    const auto lobbyOf = [](const std::string& text) {
        std::vector<int> ids;
        for (const auto& record : Data::HospitalData::FromText(text)->Lobby()->Holder().AllNPCs()) {
            ids.push_back(record->Identifier());
        }
        return ids;
    };
    const auto before = lobbyOf(saved);
    const auto after = lobbyOf(now);
    ASSERT_FALSE(before.empty());
    for (const int id : before) {
        EXPECT_NE(std::find(after.begin(), after.end(), id), after.end()) << id;
    }
    EXPECT_EQ(Data::HospitalData::FromText(good)->Levels().size(), 1u);
    StartUpModules::Store()->Set<std::int32_t>("Gold", 5);  // the run saves again
    StartUpModules::Store()->Save();
    StartUpModules::Store()->WaitForWrites();
    EXPECT_EQ(SaveFiles().at("saveGame_backup.txt"), backup);
}

// The general practice of floor 1's right side is replaced by a kind of room the tables do not
// know, or by one that has no room template. The backup holds an older good save, the save file
// and the preference the damaged one: the stopped start and its quit leave all three as they were.
TEST_F(TowerDamageTest, ATowerThatReadsButCannotBeRebuiltStopsTheStartAndWritesNothing) {
    struct Case {
        const char* what;
        const char* roomId;
        std::size_t errors;  // the tower's last; the template catalogue names what it misses
    };
    const Case cases[] = {
        {"a kind of room no table knows", "no_such_roomkind_here_123", 1},
        {"a kind of room without a room template", "roof", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto folder = data / c.roomId;
        Relaunch(folder);
        ASSERT_TRUE(StartGame());
        Frames(1);
        StoreTower(StartUpModules::Store()->Get<std::string>(kKey));
        Relaunch(folder);
        ASSERT_TRUE(StartGame());  // its first save backs up the save file it read
        StartUpModules::Store()->Set<std::int32_t>("Gold", 5);
        std::string entry = StartUpModules::Store()->Get<std::string>(kKey);
        const std::string id = "general_medical_practice";
        for (auto at = entry.find(id); at != std::string::npos; at = entry.find(id, at + 1)) {
            entry.replace(at, id.size(), c.roomId);
        }
        ASSERT_NO_THROW((void)Data::HospitalData::FromText(entry)) << "the reader takes any id";
        StoreTower(entry);
        const auto before = SaveFiles(folder);
        ASSERT_EQ(before.size(), 3u);
        ASSERT_NE(before.at("saveGame.txt"), before.at("saveGame_backup.txt"));

        Relaunch(folder);
        Engine::LogCapture log;
        EXPECT_FALSE(StartGame(120));
        const auto errors = log.Texts(Engine::LogType::Error);
        std::string logged;
        for (const auto& error : errors) {
            logged += error + "\n";
        }
        ASSERT_EQ(errors.size(), c.errors) << logged;
        EXPECT_NE(errors.back().find("floor 1, right"), std::string::npos) << errors.back();
        EXPECT_FALSE(HospitalController::Instance()->IsInitialized());
        // The notice on screen says the tower could not be rebuilt.
        Frames(2);
        std::vector<QueloHospitalMobile::UI::ErrorDialog*> notices;
        ASSERT_NE(QueloHospitalMobile::UI::ErrorLayer::Instance(), nullptr);
        QueloHospitalMobile::UI::ErrorLayer::Instance()->GetSceneObject().GetComponentsInChildren(
            notices);
        ASSERT_EQ(notices.size(), 1u);
        const auto* code = notices[0]->GetSceneObject().FindChild("panel_Window/txt_Errorcode");
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(code->GetComponent<Engine::Text>()->GetText().ends_with(" : 108"))
            << code->GetComponent<Engine::Text>()->GetText();
        Engine::Application::FocusChanged().Raise(false);
        Engine::Application::Quitting().Raise();
        Relaunch(folder);
        const auto after = SaveFiles(folder);
        for (const auto& [name, bytes] : before) {
            EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name << " changed";
        }
        EXPECT_EQ(after.size(), before.size());
    }
}

// The saved towers in tests/data/hospital, each put in a fresh save as "Hospital - 0": those that
// read come back (the starting tower, 100 full floors, a room being built); a damaged one that
// does not read leaves no copy to load, so a new game begins (its copies kept aside); one that
// reads but names no room kind stops the start.
TEST_F(TowerDamageTest, EachSavedTowerOfTheFixturesLoadsOrFailsAsItShould) {
    struct Case {
        const char* file;
        bool starts;
        std::size_t floors;  // of the tower standing afterwards
        std::size_t errors;  // the store's for a save with no copy left, or the tower's
    };
    const Case cases[] = {
        {"starting_tower.json", true, 1, 0},
        {"hundred_floors.json", true, 100, 0},
        {"room_being_built.json", true, 1, 0},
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
