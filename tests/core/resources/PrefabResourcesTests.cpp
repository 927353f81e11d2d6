/*
 * Checks that a prefab catalogue reads a template path once, remembers a failed read as an invalid
 * template, and keeps room ids from steering a read outside the resources folder. The first test
 * gives the catalogue a loader that records its calls; the second builds it without one, so that
 * reads take the scene manager's route to real files. The resources root is shared by the whole
 * process, so the second test sets it before the first lookup and clears it at the end.
 */
#include "support/TempDir.h"

#include "core/resources/PrefabResources.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(PrefabResources, TemplatesAreReadOnceAndMissingOnesReportedEveryTime) {
    Engine::LogCapture log;
    std::vector<std::string> reads;
    PrefabResources prefabs([&](std::string_view path) {
        // Recorded before the throw, so a failed read counts as well.
        reads.emplace_back(path);
        if (path != "Prefabs/Rooms/Combined/room_dentistry") {
            throw Engine::SceneDataError("Template '" + std::string(path) + "' not found");
        }
        return Engine::Template(std::string(path), std::make_shared<const nlohmann::ordered_json>(
                                                       Engine::Json::Parse(R"({"name": "room"})")));
    });
    // Two rounds make four lookups but only two entries in `reads`: the second round is answered
    // from what the first one kept, the failure included.
    for (int i = 0; i < 2; ++i) {
        const auto room = prefabs.GetRoom("dentistry");
        EXPECT_TRUE(room.Valid());
        EXPECT_EQ(room.Name(), "room");
        EXPECT_FALSE(prefabs.Get("Prefabs/Lost").Valid());
    }
    EXPECT_EQ(reads,
              (std::vector<std::string>{"Prefabs/Rooms/Combined/room_dentistry", "Prefabs/Lost"}));
    EXPECT_EQ(log.Texts(Engine::LogType::Error),
              (std::vector<std::string>{"Unable to find Prefab at path: Prefabs/Lost",
                                        "Unable to find Prefab at path: Prefabs/Lost"}));
    // The warning belongs to the failed read and comes once; the error belongs to the lookup and
    // comes in both rounds.
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              (std::vector<std::string>{
                  "Template Prefabs/Lost cannot be read: Template 'Prefabs/Lost' not found"}));
}

// Through the game's own loading: the scene manager reads templates from the resources folder,
// and a room id cannot lead it anywhere else.
TEST(PrefabResources, RoomIdsCannotLeadOutOfTheResourcesFolder) {
    Engine::LogCapture log;
    QueloTest::TempDir dir;
    const fs::path root = dir / "resources";
    fs::create_directories(root / "Prefabs/Rooms/Combined");
    std::ofstream(root / "Prefabs/Rooms/Combined/room_dentistry.json")
        << R"({"name": "Dentistry"})";
    std::ofstream(dir / "stolen.json") << R"({"name": "Stolen"})";
    Engine::Resources::SetRoot(root);
    // Not named again, but it has to exist before the lookups, which read through it.
    Engine::SceneManager scenes(
        [](std::string_view path) { return Engine::Resources::LoadJson(path); });
    PrefabResources prefabs;
    EXPECT_EQ(prefabs.GetRoom("dentistry").Name(), "Dentistry");
    // Five steps up: the first cancels "room_x", the next three leave Combined, Rooms and Prefabs,
    // and the last leaves the resources folder.
    const std::string climb = "x/../../../../../stolen";
    fs::path reached = root / ("Prefabs/Rooms/Combined/room_" + climb + ".json");
    // Proves that the id really points at the existing file, so the invalid answer below cannot
    // come from a miscounted path.
    ASSERT_EQ(reached.lexically_normal(), (dir / "stolen.json").lexically_normal());
    EXPECT_FALSE(prefabs.GetRoom(climb).Valid());
    EXPECT_TRUE(log.Contains("Refused resource path"));
    Engine::Resources::SetRoot({});
}

}  // namespace
