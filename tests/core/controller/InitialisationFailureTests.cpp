/*
 * Checks how the game's start-up behaves when a resource is missing or holds a bad value, and
 * which tutorial scripts it loads. The fixtures build on GameSceneTest: SetUp starts a headless
 * game and points the resource root at a private copy, the case damages that copy, and only then
 * does LoadGame let the scene read it. The cases then run frames and check the controller's state,
 * the balances and the number of matching log lines. The last test needs no game and calls the
 * scene initialisation directly.
 */
#include "controller/GameSceneFixture.h"

#include "core/controller/SceneInitialisationController.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Room.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "hospital/pharmacy/Medicines.h"
#include "tutorial/Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using QueloHospitalMobile::GameController;
using QueloTest::GameSceneTest;

/// The shipped resources copied to the data folder, so a case can take one away or add one.
class DamagedResourcesTest : public GameSceneTest {
protected:
    // The harness is started on the shipped folder, so the root is switched after the base SetUp.
    // No scene is loaded yet at that point, so what LoadGame brings in is read from the copy.
    void SetUp() override {
        GameSceneTest::SetUp();
        std::filesystem::copy(QueloTest::ResourcesDir(), resources,
                              std::filesystem::copy_options::recursive);
        Engine::Resources::SetRoot(resources);
    }

    /// Rewrites the record of `key` in the copied constants table: an empty `record` removes it.
    void ReplaceConstant(const std::string& key, const std::string& record) {
        // The ASSERT below only leaves this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        const auto table = resources / "Config" / "Assets" / "Constants.json";
        std::string text;
        {
            // The inner block closes the input stream before the same file is opened for
            // truncation.
            std::ifstream in(table);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // The closing quote is part of the search text, so a key that is merely the beginning of a
        // longer one does not match.
        const auto at = text.find("{\"key\": \"" + key + "\"");
        ASSERT_NE(at, std::string::npos);
        // Removal cuts up to the line break, taking the comma after the record with it, so it
        // relies on one record per line. Replacement ends just after the first '}', so that comma
        // stays and the old record must hold no nested object.
        const auto end = record.empty() ? text.find('\n', at) : text.find('}', at) + 1;
        text.replace(at, end - at, record);
        std::ofstream(table, std::ios::trunc) << text;
    }

    // The base class is constructed first, so its data folder already exists when this path is
    // built from it.
    std::filesystem::path resources = data / "resources";
};

TEST_F(DamagedResourcesTest, AMissingNameListKeepsInitialisingLogsOnceAndRecoversWhenBack) {
    const auto names = resources / "Config" / "Names" / "Male.txt";
    const auto kept = data / "Male.txt";
    // The list is moved within the data folder, as a rename cannot cross file systems.
    std::filesystem::rename(names, kept);
    Engine::LogCapture log;
    LoadGame();
    // Frames does not advance the fixture's clock, so these are sixty chances to repeat the
    // failure with no time passing between them.
    Frames(60);
    EXPECT_EQ(Controller().CurrentState(), GameController::States::Intializing);
    std::size_t mentions = 0;
    for (const auto& line : log.Lines()) {
        mentions += line.text.find("Unable to load names: Male") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1u) << "a failure that repeats every frame is logged once";

    std::filesystem::rename(kept, names);
    // The cache is cleared once the file is back, so the next lookup goes to the disk again.
    // RunUntilRunning gives -1 if the controller never runs within its limit, hence the check for
    // more than 0.
    Engine::Resources::ClearCache();
    EXPECT_GT(RunUntilRunning(), 0);
}

}  // namespace

namespace {

// A constant of the first-start grant missing from the table: the controller stays
// initialising, pays nothing, does not announce Initialized again and says so once. The last
// currency's constant and a medicine's, which the grant reads after every currency's.
class MissingGrantConstantTest : public DamagedResourcesTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingGrantConstantTest, PaysNothingAndIsLoggedOnce) {
    const std::string key = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReplaceConstant(key, ""));
    int initialized = 0;
    // Connected before LoadGame, so that the announcement made at the controller's creation is
    // counted too.
    connections.push_back(GameController::Initialized.Add([&] { ++initialized; }));
    Engine::LogCapture log;
    LoadGame();
    Frames(15);
    EXPECT_EQ(Controller().CurrentState(), GameController::States::Intializing);
    // The tables already read stay as they are while the grant is retried.
    const auto room = QueloHospitalMobile::Prototype::Prototypes::Instance()
                          .Get<QueloHospitalMobile::Prototype::Room>("orthopedics");
    ASSERT_NE(room, nullptr);
    Frames(3);
    EXPECT_EQ(room, QueloHospitalMobile::Prototype::Prototypes::Instance()
                        .Get<QueloHospitalMobile::Prototype::Room>("orthopedics"));
    EXPECT_EQ(initialized, 1) << "only the controller's own announcement at creation";
    // With InitialMedicines2 missing, the constants of the currencies have already been read, so
    // balances of 0 show that nothing is paid until the whole grant could be read.
    EXPECT_EQ(Controller().Player().Get(Currencies::SoftCurrency), 0);
    EXPECT_EQ(Controller().Player().Get(Currencies::HardCurrency), 0);
    EXPECT_EQ(Controller().Player().Get(Currencies::Books), 0);
    EXPECT_EQ(QueloHospitalMobile::Medicine::Medicines::Instance().CollectedCount(), 0);
    std::size_t mentions = 0;
    for (const auto& entry : log.Lines()) {
        mentions += entry.text.find("Unable to find constant! " + key) != std::string::npos;
    }
    EXPECT_EQ(mentions, 1u);
}

INSTANTIATE_TEST_SUITE_P(LastCurrencyAndAMedicine, MissingGrantConstantTest,
                         ::testing::Values("InitialBooks", "InitialMedicines2"));

// A grant constant of a downloaded table whose value is no whole amount the profile or the
// stock can hold: refused like a missing one, before anything is paid.
class OutOfRangeGrantConstantTest : public DamagedResourcesTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(OutOfRangeGrantConstantTest, PaysNothingAndIsLoggedOnce) {
    const std::string key = GetParam();
    // 1e10 is 10,000,000,000, above the 2,147,483,647 that a 32-bit int can hold. The record
    // itself stays valid JSON, so it is the amount that gets refused and not the table.
    ASSERT_NO_FATAL_FAILURE(ReplaceConstant(key, "{\"key\": \"" + key + "\", \"value\": 1e10}"));
    Engine::LogCapture log;
    LoadGame();
    Frames(15);
    EXPECT_EQ(Controller().CurrentState(), GameController::States::Intializing);
    EXPECT_EQ(Controller().Player().Get(Currencies::SoftCurrency), 0);
    EXPECT_EQ(Controller().Player().Get(Currencies::HardCurrency), 0);
    EXPECT_EQ(Controller().Player().Get(Currencies::Books), 0);
    EXPECT_EQ(QueloHospitalMobile::Medicine::Medicines::Instance().CollectedCount(), 0);
    std::size_t mentions = 0;
    for (const auto& entry : log.Lines()) {
        mentions += entry.text.find("Constant " + key + " is out of range") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1u);
}

INSTANTIATE_TEST_SUITE_P(LastCurrencyAndAMedicine, OutOfRangeGrantConstantTest,
                         ::testing::Values("InitialBooks", "InitialMedicines2"));

TEST_F(DamagedResourcesTest, AMissingStartUpTextKeepsLoadingAndIsLoggedOnce) {
    std::filesystem::remove(resources / "Config" / "Animations.json");
    Engine::LogCapture log;
    LoadGame();
    Frames(60);
    // This failure holds the controller in Loading, a different state from the one where a missing
    // name list or grant constant keeps it.
    EXPECT_EQ(Controller().CurrentState(), GameController::States::Loading);
    std::size_t mentions = 0;
    for (const auto& line : log.Lines()) {
        // Only exception entries count, and the path is matched without its extension, the form in
        // which resources are named.
        mentions += line.kind == Engine::LogType::Exception &&
                            line.text.find("Config/Animations") != std::string::npos
                        ? 1
                        : 0;
    }
    EXPECT_EQ(mentions, 1u);
}

}  // namespace

namespace {

// The nine tutorial scripts are loaded with the game's start-up texts and read through their
// requests' loaded texts; with tutorials switched off when the controller starts, none is.
class TutorialScriptTest : public DamagedResourcesTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // StartHarness, called from the base SetUp, reads this flag and leaves the scripts out
        // when it is false, so it must be set first.
        withTutorials = true;
        DamagedResourcesTest::SetUp();
    }
};

TEST_P(TutorialScriptTest, LoadsWithTheStartUpTextsOnlyWhenTutorialsAreOn) {
    const bool enabled = GetParam();
    // A script with a recognisable text and no steps replaces the shipped one in the copy, so the
    // checks below can compare the loaded text exactly.
    const std::string script = R"({"name": "BuildRoomsTutorial", "steps": []})";
    {
        std::ofstream out(resources / "Config" / "Tutorial" / "BuildRoomsTutorial.json",
                          std::ios::trunc);
        out << script;
    }
    const auto& requests = Tutorial::TutorialRequests::Instance().Requests();
    ASSERT_EQ(requests.size(), 9u);
    auto& request = *requests.at(1);
    EXPECT_EQ(request.Name(), "BuildRoomsTutorial");
    EXPECT_EQ(request.ResourcePath(), "Config/Tutorial/BuildRoomsTutorial");

    LoadGame();
    if (!enabled) {
        Engine::Prefs::SetInt("TutorialsEnabled", 0);  // before the controller starts
    }
    ASSERT_GT(RunUntilRunning(), 0);
    const auto& queued = Controller().Requests().Containers();
    // Each request must be queued with the controller when tutorials are on and absent when they
    // are off; the comparison with the parameter covers both cases.
    for (const auto& r : requests) {
        EXPECT_EQ(std::find(queued.begin(), queued.end(), r.get()) != queued.end(), enabled)
            << r->Name();
    }
    EXPECT_EQ(request.Loaded(), enabled ? script : "");
    EXPECT_EQ(
        Tutorial::TutorialRequests::Instance().GetTutorialConfig(Tutorial::Tutorials::BuildRooms),
        enabled ? script : "");
    EXPECT_FALSE(request.IsDecrypted()) << "nothing is on the decryption list";
    EXPECT_EQ(Tutorial::Controller::Instance().IsActive(), enabled)
        << "a new game holds the first tutorial loaded from the start";
    EXPECT_EQ(Controller().IsSaveEnabled, true) << "loaded, not started: saving goes on";
}

// Bool() runs the body once with false and once with true.
INSTANTIATE_TEST_SUITE_P(TutorialsOnAndOff, TutorialScriptTest, ::testing::Bool());

}  // namespace

namespace {

TEST(SceneInitialisationController, WithoutAStandingTowerFailsWithItsMessageAndStaysRetryable) {
    auto& scene = QueloHospitalMobile::SceneInitialisationController::Instance();
    EXPECT_EQ(scene.ToString(), "SceneInitialisationController");
    EXPECT_TRUE(scene.CanBeInitialized()) << "allowed from the start";
    // The second round shows that a failed attempt leaves no trace: it throws the same message
    // again instead of passing as initialised.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            scene.Initialize();
            FAIL() << "no tower stands";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "[SceneInitialisationController.TryToInitialize : "
                         "!HospitalController.Instance.IsInitialized ]");
        }
        EXPECT_FALSE(scene.IsInitialized());
    }
}

}  // namespace
