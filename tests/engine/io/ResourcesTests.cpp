/*
 * Builds a small resource folder on disk, points the static Resources store at it, and checks
 * loading, caching, path rules and the search by extension. The root is global state, so the
 * fixture sets it before each test and clears it afterwards. A file lying next to the root serves
 * as bait for paths that climb out of it. The last test does without the fixture and takes its
 * root from the environment.
 */
#include "support/TempDir.h"

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/json/JsonException.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Files;
using Engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::CreateFolder(root / "Config" / "Assets");
        Files::WriteText(root / "Config" / "Assets" / "Rooms.json", R"([{"Id":"lobby"}])");
        Files::WriteText(root / "Config" / "Language.csv", "languageId;de;en\n");
        // Cut off after the colon: MalformedJsonNamesThePath needs a file that exists but does not
        // parse.
        Files::WriteText(root / "Config" / "Broken.json", "{\"a\":");
        // Lies beside the root, not in it: a root named abc gets the neighbour abc-secret.json.
        // TearDown therefore deletes it separately.
        Files::WriteText(
            root.Path().parent_path() / (root.Path().filename().string() + "-secret.json"), "{}");
        Resources::SetRoot(root.Path());
    }
    void TearDown() override {
        Files::Delete(root.Path().parent_path() /
                      (root.Path().filename().string() + "-secret.json"));
        Resources::SetRoot({});
    }
    QueloTest::TempDir root;
};

TEST_F(ResourcesTest, TextAndJsonByPathWithoutExtension) {
    const auto rooms = Resources::LoadJson("Config/Assets/Rooms");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ((*rooms)[0]["Id"], "lobby");
    const auto sheet = Resources::LoadText("Config/Language");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(*sheet, "languageId;de;en\n");
    EXPECT_EQ(Resources::LoadText("Config/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Config/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadText("Config/Assets/Rooms.json"), nullptr);  // no extensions in paths
}

TEST_F(ResourcesTest, LoadsAreCached) {
    const auto first = Resources::LoadJson("Config/Assets/Rooms");
    Files::WriteText(root / "Config" / "Assets" / "Rooms.json", "[]");
    // Compares the pointers, not the contents: the same object comes back although the file now
    // holds an empty array.
    EXPECT_EQ(Resources::LoadJson("Config/Assets/Rooms"), first);
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadJson("Config/Assets/Rooms")->size(), 0u);
}

TEST_F(ResourcesTest, MalformedJsonNamesThePath) {
    try {
        (void)Resources::LoadJson("Config/Broken");
        ADD_FAILURE();
    } catch (const Engine::JsonException& e) {
        EXPECT_NE(std::string(e.what()).find("Config/Broken"), std::string::npos) << e.what();
    }
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    const std::string sibling = "../" + root.Path().filename().string() + "-secret";
    // The sibling paths lead to a file that exists, so a null result means refusal, not a missing
    // file. Config/../Config/Language would end inside the root and is refused all the same. The
    // lengths 16 and 21 keep the text behind the zero byte, which a plain literal would lose.
    const std::vector<std::string> refused = {
        "",
        "/etc/passwd",
        "/Config/Language",
        sibling,
        "Config/../../" + root.Path().filename().string() + "-secret",
        "Config/../Config/Language",
        "..",
        "./Config/Language",
        "Config/./Language",
        "Config//Language",
        "Config/Language/",
        "Config\\Language",
        std::string("Config/Lang\0uage", 16),
        std::string("Config/Language\0.json", 21),
        "Config/\nLanguage",
    };
    Engine::LogCapture capture;
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::IsValidPath(path));
        EXPECT_EQ(Resources::LoadText(path), nullptr);
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        EXPECT_EQ(Resources::FindFile(path, {".json", ".csv"}), std::nullopt);
    }
    // Three lookups per path warn once each and IsValidPath adds nothing: 15 paths give 45
    // warnings.
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), refused.size() * 3);
    // Dots within a longer segment, as in a..b, are allowed.
    for (const char* ok : {"Config/Language", "Config/Assets/Rooms", "a..b/c", "Art/room_01"}) {
        EXPECT_TRUE(Resources::IsValidPath(ok)) << ok;
    }
}

TEST_F(ResourcesTest, FindFileTriesExtensionsInOrder) {
    Files::CreateFolder(root / "Art");
    Files::WriteText(root / "Art" / "pin.png", "png");
    Files::WriteText(root / "Art" / "pin.jpg", "jpg");
    // Both files exist, so the order of the caller's list decides.
    EXPECT_EQ(Resources::FindFile("Art/pin", {".jpg", ".png"}), root / "Art" / "pin.jpg");
    EXPECT_EQ(Resources::FindFile("Art/pin", {".png"}), root / "Art" / "pin.png");
    EXPECT_EQ(Resources::FindFile("Art/pin", {".wav"}), std::nullopt);
}

TEST(Resources, RootComesFromTheEnvironmentFirst) {
    const char* env = std::getenv("QH_RESOURCES");
    ASSERT_NE(env, nullptr);
    // An empty path drops any explicit root, which leaves Root() to consult the variable.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), std::filesystem::path(env));
}

}  // namespace
