/*
 * Checks the desktop games service through sign-in, its saved games and the folder they are kept
 * in. The fixture points the engine's shared data path and settings at a temporary folder and
 * resets both afterwards, so settings are written before the service that needs them is made.
 * Requests are answered from Poll and not inside the call, which gives the tests their rhythm:
 * request, Poll, expectation.
 */
#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "platform/DesktopGamesService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::DesktopGamesService;
using Platform::GamesServiceConfiguration;
using Platform::SavedGame;
using Platform::SavedGameStatus;

/// A desktop games service on a temporary data folder and settings file.
class DesktopGamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(dir / "data");
        Engine::Settings::UseFile(dir / "settings.json");
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Settings::Reset();
    }

    static GamesServiceConfiguration WithSavedGames(bool on = true) {
        GamesServiceConfiguration configuration;
        configuration.enableSavedGames = on;
        return configuration;
    }

    /// Opens "savegame" and gives the status it answered with.
    static SavedGameStatus OpenStatus(DesktopGamesService& service) {
        // Stays empty until the callback runs. A missing answer comes out as InternalError, which
        // no test here expects, so it fails the comparison instead of passing unnoticed.
        std::optional<SavedGameStatus> answer;
        service.SavedGames().OpenSavedGame(
            "savegame", [&](SavedGameStatus status, const SavedGame&) { answer = status; });
        service.Poll();
        return answer.value_or(SavedGameStatus::InternalError);
    }

    // Made with the fixture before SetUp and destroyed after TearDown, so the folder is still
    // there while the engine is being reset.
    QueloTest::TempDir dir;
};

// No setting counts as willing to sign in; only an explicit false refuses. Without Initialize the
// answer is false even when the setting is true.
TEST_F(DesktopGamesServiceTest, SignInFollowsTheSettingAndNeedsInitialisation) {
    struct Case {
        const char* name;
        std::optional<bool> setting;
        bool initialise;
        bool signedIn;
    };
    const Case cases[] = {
        {"no setting", std::nullopt, true, true},
        {"setting true", true, true, true},
        {"setting false", false, true, false},
        {"before initialisation", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first row needs the key to be absent. Each later row writes its own value over
        // whatever the shared settings.json still holds.
        Engine::Settings::Reset();
        Engine::Settings::UseFile(dir / "settings.json");
        if (c.setting) {
            Engine::Settings::SetBool(DesktopGamesService::kSignInSetting, *c.setting);
        }
        DesktopGamesService service;
        if (c.initialise) {
            service.Initialize(WithSavedGames());
        }
        // A list and not a single bool, so that an answer given twice fails as surely as one that
        // never came.
        std::vector<bool> answers;
        service.Authenticate([&](bool success) { answers.push_back(success); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        EXPECT_FALSE(service.IsAuthenticated());
        service.Poll();
        EXPECT_EQ(answers, std::vector<bool>{c.signedIn});
        EXPECT_EQ(service.IsAuthenticated(), c.signedIn);
        EXPECT_EQ(service.SavedGames().IsAuthenticated(), c.signedIn);
        EXPECT_EQ(OpenStatus(service),
                  c.signedIn ? SavedGameStatus::Success : SavedGameStatus::AuthenticationError);
    }
}

// Each service misses one condition: `without` is signed in but has the option off, `with` has the
// option but is not signed in yet. Both give AuthenticationError, so the status alone does not
// tell the two reasons apart.
TEST_F(DesktopGamesServiceTest, SavedGamesNeedTheirOptionAndASignedInPlayer) {
    DesktopGamesService without;
    without.Initialize(WithSavedGames(false));
    // Nobody listens here: the service has to accept an empty callback and still sign in on Poll.
    without.Authenticate({});
    without.Poll();
    EXPECT_TRUE(without.IsAuthenticated());
    EXPECT_EQ(OpenStatus(without), SavedGameStatus::AuthenticationError);

    DesktopGamesService with;
    with.Initialize(WithSavedGames());
    EXPECT_EQ(OpenStatus(with), SavedGameStatus::AuthenticationError);
    with.Authenticate({});
    with.Poll();
    EXPECT_EQ(OpenStatus(with), SavedGameStatus::Success);
    // Signing out takes effect at once, unlike signing in: the next line checks it with no Poll
    // between.
    with.SignOut();
    EXPECT_FALSE(with.IsAuthenticated());
    EXPECT_EQ(OpenStatus(with), SavedGameStatus::AuthenticationError);
}

// Poll may answer only what was waiting when it began. If it went on until nothing was left, the
// first Poll would already record "opened" and a callback that keeps asking could hold it forever.
TEST_F(DesktopGamesServiceTest, ARequestMadeFromAnAnswerWaitsForTheNextPoll) {
    DesktopGamesService service;
    service.Initialize(WithSavedGames());
    std::vector<std::string> events;
    service.Authenticate([&](bool) {
        events.push_back("signed in");
        service.SavedGames().OpenSavedGame(
            "savegame", [&](SavedGameStatus, const SavedGame&) { events.push_back("opened"); });
    });
    service.Poll();
    EXPECT_EQ(events, std::vector<std::string>{"signed in"});
    service.Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"signed in", "opened"}));
}

TEST_F(DesktopGamesServiceTest, KeepsTheSavedGamesInTheDataFolderUnlessTheSettingNamesOne) {
    // Each step needs the answer before it: the open needs the sign-in, and the commit needs the
    // `game` that the open's callback fills in, hence a Poll after every request. Statuses are
    // ignored because the files on disk are the proof.
    const auto commit = [](DesktopGamesService& service) {
        service.Authenticate({});
        service.Poll();
        SavedGame game;
        service.SavedGames().OpenSavedGame("savegame",
                                           [&](SavedGameStatus, const SavedGame& g) { game = g; });
        service.Poll();
        service.SavedGames().CommitUpdate(game, std::chrono::seconds{5}, "Saved game", {'x'},
                                          [](SavedGameStatus, const SavedGame&) {});
        service.Poll();
    };
    DesktopGamesService byDefault;
    byDefault.Initialize(WithSavedGames());
    commit(byDefault);
    // By default the folder is "cloud" under the persistent data path, and one commit leaves two
    // files there, the data and its description.
    EXPECT_EQ(byDefault.Folder(), dir / "data" / "cloud");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "cloud" / "savegame.data"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "cloud" / "savegame.json"));

    // The named folder is used as it stands, with no "cloud" added below it. It is set before the
    // second service is made.
    Engine::Settings::SetString(DesktopGamesService::kFolderSetting,
                                (dir / "shared-cloud").string());
    DesktopGamesService named;
    named.Initialize(WithSavedGames());
    commit(named);
    EXPECT_TRUE(std::filesystem::exists(dir / "shared-cloud" / "savegame.data"));
}

}  // namespace
