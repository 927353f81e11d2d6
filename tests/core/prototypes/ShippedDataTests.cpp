/*
 * Loads the real tables through the game's own sources, then checks that a file in the persistent
 * data folder replaces the shipped table of the same name. Paths and roots are set and old data is
 * reset before the first Initialize, because the sources and the records are shared globals.
 */
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/GlobalConstants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace QueloHospitalMobile;
using namespace QueloHospitalMobile::Prototype;

// The way the game reads its tables: the engine's resources and data folder.
TEST(ShippedData, GameSources_ReadTheShippedTablesAndPreferOverrideFiles) {
    QueloTest::TempDir data;
    Engine::Application::SetPersistentDataPath(data.Path());
    Engine::Resources::SetRoot(QueloTest::ResourcesDir());
    Prototypes::Instance().Reset();
    Constants::Instance().Reset();
    PrototypesExtension::ResetCaches();
    ConfigAssetResources::Instance().SetSources(ConfigAssetResources::GameSources());
    Prototypes::Instance().Initialize();
    Constants::Instance().Initialize();
    const auto& p = Prototypes::Instance();
    ASSERT_NE(p.Get<Room>(GlobalConstants::FirstRoom), nullptr);
    ASSERT_NE(p.Get<Disease>(GlobalConstants::FirstDisease), nullptr);
    EXPECT_TRUE(PrototypesExtension::IsMaximumLevel(p, GlobalConstants::CurrentMaxLevel));
    EXPECT_TRUE(Constants::Instance().Contains("FreeRoom"));

    std::filesystem::create_directories(data / "ConfigAssets");
    // The stream is a temporary, so it is closed and its text written out by the end of this
    // statement, before the tables are read again.
    std::ofstream(data / "ConfigAssets" / "Diseases.json") << R"([{"id":"only_one"}])";
    ConfigAssetResources::Instance().SetSources(ConfigAssetResources::GameSources());
    // No Reset comes first, so Initialize itself must replace the loaded records. The one-row file
    // leaves a single disease, while rooms still come from the shipped table.
    Prototypes::Instance().Initialize();
    EXPECT_EQ(p.Diseases().size(), 1u);
    EXPECT_NE(p.Get<Room>(GlobalConstants::FirstRoom), nullptr);
    Engine::Application::Reset();
}
