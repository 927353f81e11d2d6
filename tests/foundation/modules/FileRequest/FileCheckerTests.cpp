/*
 * Checks which paths a FileChecker reports as available and which names Resolve accepts, using
 * real files and symbolic links. The data folder lies one level below the temporary folder, so
 * outside.txt is a real file for the paths that lead out. A check runs as a routine on a scene
 * component, and its answer is then read from the checker under the same URL.
 */
#include "support/TempDir.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/io/Files.h"
#include "foundation/modules/FileRequest/FileChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Orvane::Modules::FileRequest::FileChecker;

// Empty, as it is needed only to have a component on which to start routines.
class Runner : public Engine::Component {};

class FileCheckerTest : public ::testing::Test {
protected:
    FileCheckerTest() : data(temp / "data"), checker(data) {
        Engine::Files::CreateFolder(data / "Configurations");
        Engine::Files::WriteText(data / "Configurations" / "Rooms.json", "{}");
        Engine::Files::WriteText(temp / "outside.txt", "not the game's");
        fs::create_symlink(temp / "outside.txt", data / "escape.txt");
        fs::create_symlink(data, data / "self");
        runner = &Engine::SceneObject::Create("Checker").AddComponent<Runner>();
        world.Frame();
    }

    // The tests read the answer right after this call, without a frame in between, so the routine
    // has to finish within StartRoutine.
    void Check(const std::string& url) { runner->StartRoutine(checker.Check(url)); }

    // The order matters: data is built from temp, and checker from data.
    QueloTest::TempDir temp;
    fs::path data;
    QueloTest::SceneWorld world;
    FileChecker checker;
    Runner* runner = nullptr;
};

TEST_F(FileCheckerTest, OnlyReadableFilesInsideTheDataFolderAreAvailable) {
    struct Case {
        std::string url;
        bool available;
    };
    // Other spellings of the good path, with a leading "./", a doubled slash or a backslash, count
    // as unavailable too. The length 27 keeps the zero byte and the x behind the 25 characters of
    // the name; without it the string would end at the zero and equal the good path.
    const std::vector<Case> cases{
        {"Configurations/Rooms.json", true},
        {(data / "Configurations" / "Rooms.json").string(), true},
        {"Configurations/Missing.json", false},
        {"Configurations", false},  // a folder
        {"../outside.txt", false},
        {"Configurations/../../outside.txt", false},
        {(temp / "outside.txt").string(), false},
        {(data / ".." / "outside.txt").string(), false},
        {"escape.txt", false},  // a link that leads out
        {"./Configurations/Rooms.json", false},
        {"Configurations//Rooms.json", false},
        {"Configurations\\Rooms.json", false},
        {std::string("Configurations/Rooms.json\0x", 27), false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error logged for an earlier path cannot satisfy the check
        // below.
        world.log.Clear();
        Check(c.url);
        EXPECT_TRUE(checker.Checked(c.url)) << c.url;
        EXPECT_EQ(checker.Available(c.url), c.available) << c.url;
        EXPECT_EQ(world.log.Contains("Error during download: "), !c.available) << c.url;
    }
}

TEST_F(FileCheckerTest, NamesMustLeadBelowTheDataFolder) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"Configurations/Rooms.json", true},
        {"self/Configurations/Rooms.json", true},  // a link that stays inside
        {"self", false},                           // the data folder itself
        {data.string() + "/", false},
        {"escape.txt", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case: it has to stay empty when the name is accepted and be filled when
        // it is refused.
        std::string error;
        const auto path = FileChecker::Resolve(data, c.url, error);
        EXPECT_EQ(path.has_value(), c.accepted) << c.url;
        EXPECT_EQ(error.empty(), c.accepted) << c.url;
    }
}

TEST_F(FileCheckerTest, EveryEntryOfThePathTakesTheLatestAnswer) {
    EXPECT_FALSE(checker.Checked("Later.json"));
    EXPECT_FALSE(checker.Available("Later.json"));
    Check("Later.json");
    EXPECT_TRUE(checker.Checked("Later.json"));
    EXPECT_FALSE(checker.Available("Later.json"));

    Engine::Files::WriteText(data / "Later.json", "[]");
    Check("Later.json");
    // A second check of the same path adds an entry instead of replacing the first. The new answer
    // must also reach the older entry, which held false until then.
    ASSERT_EQ(checker.Info().size(), 2u);
    for (const auto& entry : checker.Info()) {
        EXPECT_TRUE(entry.Checked);
        EXPECT_TRUE(entry.Available);
    }
}

}  // namespace
