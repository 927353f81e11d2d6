#include "controller/GameSceneFixture.h"

#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using QueloHospitalMobile::GameController;
using QueloTest::GameSceneTest;

/// The shipped resources copied to the data folder, so a case can take one away.
class DamagedResourcesTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        std::filesystem::copy(QueloTest::ResourcesDir(), resources,
                              std::filesystem::copy_options::recursive);
        Engine::Resources::SetRoot(resources);
    }

    std::filesystem::path resources = data / "resources";
};

TEST_F(DamagedResourcesTest, AMissingNameListKeepsInitialisingLogsOnceAndRecoversWhenBack) {
    const auto names = resources / "Config" / "Names" / "Male.txt";
    const auto kept = data / "Male.txt";
    std::filesystem::rename(names, kept);
    Engine::LogCapture log;
    LoadGame();
    Frames(60);
    EXPECT_EQ(Controller().CurrentState(), GameController::States::Intializing);
    std::size_t mentions = 0;
    for (const auto& line : log.Lines()) {
        mentions += line.text.find("Unable to load names: Male") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1u) << "a failure that repeats every frame is logged once";

    std::filesystem::rename(kept, names);
    Engine::Resources::ClearCache();
    EXPECT_GT(RunUntilRunning(), 0);
}

}  // namespace

namespace {

TEST_F(DamagedResourcesTest, AMissingStartUpTextKeepsLoadingAndIsLoggedOnce) {
    std::filesystem::remove(resources / "Config" / "Animations.json");
    Engine::LogCapture log;
    LoadGame();
    Frames(60);
    EXPECT_EQ(Controller().CurrentState(), GameController::States::Loading);
    std::size_t mentions = 0;
    for (const auto& line : log.Lines()) {
        mentions += line.kind == Engine::LogType::Exception &&
                            line.text.find("Config/Animations") != std::string::npos
                        ? 1
                        : 0;
    }
    EXPECT_EQ(mentions, 1u);
}

}  // namespace
