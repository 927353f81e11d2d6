/*
 * Plays the start of the program from the update check through the sign-in to the game, once for
 * each row of a table. A row describes the circumstances (locale, network, remote version,
 * sign-in, cloud content) together with the outcome to expect. SetUp turns the circumstances into
 * fakes, files and preferences before the headless start. The single test then runs frames, notes
 * each change of scene, answers the overwrite question if the row says so, and compares scenes,
 * texts, experience and the calls the games service received.
 */
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"
#include "platform/FakeRemoteSettings.h"
#include "platform/RecordingGamesService.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::GameController;

enum class Remote { Current, Newer, Silent };
// NeverWritten leaves the cloud without an entry, while Empty has an entry of no bytes. Ahead
// holds more experience than the local game; ReadFails holds the same data but answers the read
// with an error.
enum class Cloud { NeverWritten, Empty, Ahead, ReadFails };
// None is an expectation too: the test then checks that no question is showing.
enum class Answer { None, Accept, Decline };

// The two values differ so that the experience at the end tells which save was loaded: 120 for the
// local one, 900 for the cloud's.
constexpr int kLocalXp = 120;
constexpr int kCloudXp = 900;

/// One start of the program on a device that already has a local game.
struct Case {
    // The defaults describe an undisturbed start: online, current version, successful sign-in,
    // cloud never written. A row names only what differs. It must set header and command whenever
    // it sets an answer, because the test compares both with the dialog's texts.
    const char* name;
    const char* locale = "en_US.UTF-8";
    bool online = true;
    Remote remote = Remote::Current;
    bool signIn = true;
    Cloud cloud = Cloud::NeverWritten;
    Answer answer = Answer::None;
    /// A hand-over of the cloud game is left from a run that ended before its game loaded.
    bool staleHandOver = false;
    /// The scenes in the order they became active.
    std::vector<std::string> scenes;
    /// The guide's speech where the program stays in the first scene.
    const char* speech = nullptr;
    /// The overwrite question's header and command, where it is asked.
    const char* header = nullptr;
    const char* command = nullptr;
    /// The experience the running game starts with (0 where it does not run).
    int xp = 0;
};

// Lets googletest print a row by its name in messages instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Has to stay above kCases, which copies it during static initialisation: within one source file
// such objects are initialised from top to bottom.
const std::vector<std::string> kAllScenes{"UpdateCheck", "GPSPPreloader", "Game"};

// Builds a save with one entry: the SHA256 of the key "Player", the type name, the JSON value and
// a blank line. PlainSave(120, 3) therefore has {"xp":120,"level":3} as its third line.
std::string PlainSave(int xp, int level) {
    Orvane::Modules::ChecksumChecker::ChecksumCheckerModule hasher;
    return hasher.CreateHashFromString("Player", "SHA256") +
           "\nSystem.String\n{\"xp\":" + std::to_string(xp) +
           ",\"level\":" + std::to_string(level) + "}\n\n";
}

/// The whole start-up, headless on the shipped resources, against the remote-settings and
/// games-service fakes; every frame is 1/30 s of game and real time.
class StartUp : public ::testing::TestWithParam<Case> {
protected:
    // Everything the row describes is in place before StartHeadless, so the program meets it from
    // its first frame on. The locale comes even earlier, before the harness is made.
    void SetUp() override {
        const Case& c = GetParam();
        setenv("LC_ALL", c.locale, 1);
        game = std::make_unique<Quelo::GameHarness>(Quelo::GameHarness::Folders{
            data.Path(), data / "settings.json", QueloTest::ResourcesDir()});
        game->LeaveOutTutorialScripts();
        Engine::Random::Seed(7);
        Engine::Screen::SetSize(600, 800);
        if (!c.online) {
            Engine::Application::OverrideInternetReachability(
                Engine::NetworkReachability::NotReachable);
        }
        switch (c.remote) {
            case Remote::Current:
                // Taken from the running program rather than written out, so the row stays current
                // when the version changes.
                remote.SetString("VersionCodeAndroidOverLollipop", Engine::Application::Version());
                break;
            case Remote::Newer:
                remote.SetString("VersionCodeAndroidOverLollipop", "0.999.0");
                break;
            case Remote::Silent:
                // Without an answer the update check has to go on by its 3-second fallback, whose
                // timing the test measures.
                remote.StaySilent();
                break;
        }
        games.signInSucceeds = c.signIn;
        switch (c.cloud) {
            case Cloud::NeverWritten:
                break;
            case Cloud::Empty:
                games.cloud.data["savegame"] = {};
                break;
            case Cloud::Ahead:
                Upload(PlainSave(kCloudXp, 9));
                break;
            case Cloud::ReadFails:
                Upload(PlainSave(kCloudXp, 9));
                // The data is uploaded all the same, so a start that ignored the status would find
                // 900 XP, ask the question and fail the row.
                games.cloud.readStatus = Platform::SavedGameStatus::InternalError;
                break;
        }
        WriteLocalGame();
        // The left-over file carries the cloud's 900 XP. In the row that declines the question,
        // loading it by mistake would show as 900 where 120 is expected.
        if (c.staleHandOver) {
            Engine::Files::WriteText(data / "gpspclouddata.txt", PlainSave(kCloudXp, 9), 0600);
        }
        Platform::IRemoteSettings::Use(&remote);
        Platform::IGamesService::Use(&games);
        // The program's frame: the games service answers at the start of each frame.
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
    }

    void TearDown() override {
        scenes = nullptr;
        loop = nullptr;
        game.reset();  // the whole game, the fakes' installation too
        unsetenv("LC_ALL");
    }

    // The cloud copy is plain text, unlike the local game, which WriteLocalGame encrypts.
    void Upload(const std::string& text) {
        games.cloud.data["savegame"] = std::vector<std::uint8_t>(text.begin(), text.end());
    }

    /// The local game as the store keeps it: encrypted, in the save file and the preference.
    void WriteLocalGame() {
        const auto secrets = Orvane::Modules::SaveLoad::SaveSecrets::FromSettings();
        Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule cipher(secrets.password,
                                                                             secrets.salt);
        // Encrypted once and stored twice, so the file and the preference hold the same text.
        const auto encrypted =
            cipher.EncryptString(PlainSave(kLocalXp, 3), secrets.password, false);
        Engine::Files::WriteText(data / "saveGame.txt", encrypted, 0600);
        Engine::Prefs::SetString("SavedGameData", encrypted);
        Engine::Prefs::Save();
    }

    /// Runs `count` frames, noting each scene the first frame it is active.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame();
            ++frame;
            NoteScene();
        }
    }
    // Compares with the last noted scene only, so staying in a scene adds nothing, while coming
    // back to an earlier one would be noted again and break the expected order.
    void NoteScene() {
        const std::string& name = scenes->ActiveScene().Name();
        if (visited.empty() || visited.back() != name) {
            visited.push_back(name);
            firstFrame.push_back(frame);
        }
    }

    // Null when the active scene has no "UI" or its "UI" has no dialog, which is a valid outcome
    // once the game scene is up.
    static Engine::SceneObject* Dialog() {
        auto* ui = Engine::SceneObject::Find("UI");
        return ui != nullptr ? ui->FindChild("panel_Dialog") : nullptr;
    }
    static std::string TextOf(Engine::SceneObject& below, const char* path) {
        auto* object = below.FindChild(path);
        auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // Taps the middle between two opposite corners: (100, 200) and (300, 260) give (200, 230). The
    // frames afterwards let the game take in the press and the release.
    void TapOn(Engine::SceneObject& button) {
        const auto c = button.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        input.Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
        Frames(3);
    }

    QueloTest::TempDir data;
    Engine::FakeClock clock;
    Platform::FakeRemoteSettings remote;
    Platform::RecordingGamesService games;
    std::unique_ptr<Quelo::GameHarness> game;
    Engine::SceneManager* scenes = nullptr;
    Engine::FrameLoop* loop = nullptr;
    Engine::InputSimulator input{Engine::Input::State()};
    // Runs parallel to firstFrame: entry i there is the number of the frame in which scene i was
    // first seen active.
    std::vector<std::string> visited;
    std::vector<int> firstFrame;
    int frame = 0;
};

TEST_P(StartUp, GoesThroughTheScenesItShould) {
    const Case& c = GetParam();
    scenes->LoadScene("UpdateCheck");
    // Notes the first scene before any frame has run, so it stands at frame 0 and index 1 belongs
    // to the scene that follows it.
    NoteScene();
    // At 30 frames a second this is 5 s, enough for a start to reach either the question or its
    // last scene.
    Frames(150);  // well past the 3-second fallback
    if (c.answer != Answer::None) {
        auto* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->ActiveInHierarchy()) << "the question was not asked";
        EXPECT_EQ(TextOf(*dialog, "txt_Header"), c.header);
        EXPECT_EQ(TextOf(*dialog, "btn_Action/txt_ButtonCommand"), c.command);
        const std::string message = TextOf(*dialog, "txt_Message");
        // Both sides must be named, so the player can compare them: "(Level 9, XP 900)" for the
        // cloud and "(Level 3, XP 120)" for the local game. The levels are the ones SetUp wrote.
        EXPECT_NE(message.find("(Level 9, XP " + std::to_string(kCloudXp) + ")"), std::string::npos)
            << message;
        EXPECT_NE(message.find("(Level 3, XP " + std::to_string(kLocalXp) + ")"), std::string::npos)
            << message;
        auto* button = dialog->FindChild(c.answer == Answer::Accept ? "btn_Action" : "btn_Close");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
    } else {
        // Two outcomes are fine here: the dialog is not in the scene at all, or it is there but
        // hidden.
        auto* dialog = Dialog();
        EXPECT_TRUE(dialog == nullptr || !dialog->ActiveInHierarchy()) << "asked for no reason";
    }
    // Gives the answer time to take effect and the game scene time to load. Without a question it
    // also shows that the program stays where it is.
    Frames(150);

    EXPECT_EQ(visited, c.scenes);
    if (c.speech != nullptr) {
        auto* ui = Engine::SceneObject::Find("UI");
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(TextOf(*ui, "panel_SpeechBubble/txt_Tutorial"), c.speech);
    }
    if (c.remote == Remote::Silent) {
        // Stops here if the program never left the first scene, since firstFrame[1] would then be
        // out of range.
        ASSERT_GE(visited.size(), 2u);
        // 3 s of real time are 90 frames; the sign-in scene is active from the frame after.
        EXPECT_GE(firstFrame[1], 90);
        EXPECT_LE(firstFrame[1], 92);
    }
    if (c.xp != 0) {
        auto* controller = GameController::Instance();
        ASSERT_NE(controller, nullptr);
        // The game has come up: it runs, or waits paused behind the start screen's Play.
        const auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
        EXPECT_TRUE(controller->IsRunning() || (screen != nullptr && screen->PlayEnabled()));
        EXPECT_EQ(controller->Player().Xp(), c.xp);
    }
    // Holds for every row: whether the hand-over was used, declined, left from an earlier run or
    // never written, no file may remain for the next start to pick up.
    EXPECT_FALSE(std::filesystem::exists(data / "gpspclouddata.txt"));
    // More than one scene means that the sign-in was reached, and it must have been configured and
    // asked exactly once. A start held in the update check must not have asked at all.
    if (c.scenes.size() > 1) {
        EXPECT_EQ(games.authenticateCalls, 1);
        ASSERT_EQ(games.configurations.size(), 1u);
        const auto& asked = games.configurations[0];
        EXPECT_TRUE(asked.enableSavedGames && asked.requestEmail && asked.requestServerAuthCode &&
                    asked.requestIdToken && !asked.forceRefreshToken);
    } else {
        EXPECT_EQ(games.authenticateCalls, 0);
    }
}

// Designated initialisers have to follow the order of Case's members, so a new field goes into the
// rows at the place it has in the struct.
const Case kCases[] = {
    {.name = "OnlineAndCurrent", .scenes = kAllScenes, .xp = kLocalXp},
    {.name = "NewerVersion",
     .remote = Remote::Newer,
     .scenes = {"UpdateCheck"},
     .speech = "There is a new version available. Please update your game!"},
    {.name = "OfflineGerman",
     .locale = "de_DE.UTF-8",
     .online = false,
     .scenes = {"UpdateCheck"},
     .speech = "Keine Verbindung zum Server möglich. Bitte versuche es später wieder."},
    {.name = "NoRemoteAnswer", .remote = Remote::Silent, .scenes = kAllScenes, .xp = kLocalXp},
    {.name = "CloudAheadAcceptedGerman",
     .locale = "de_DE.UTF-8",
     .cloud = Cloud::Ahead,
     .answer = Answer::Accept,
     .scenes = kAllScenes,
     .header = "Cloud-Spielstand verfügbar!",
     .command = "Überschreiben",
     .xp = kCloudXp},
    {.name = "CloudAheadDeclined",
     .cloud = Cloud::Ahead,
     .answer = Answer::Decline,
     .scenes = kAllScenes,
     .header = "Cloud-gamedata available!",
     .command = "overwrite",
     .xp = kLocalXp},
    {.name = "CloudAheadDeclinedOverAnOldHandOver",
     .cloud = Cloud::Ahead,
     .answer = Answer::Decline,
     .staleHandOver = true,
     .scenes = kAllScenes,
     .header = "Cloud-gamedata available!",
     .command = "overwrite",
     .xp = kLocalXp},
    {.name = "EmptyCloud", .cloud = Cloud::Empty, .scenes = kAllScenes, .xp = kLocalXp},
    {.name = "SignInFails",
     .signIn = false,
     .cloud = Cloud::Ahead,
     .scenes = kAllScenes,
     .xp = kLocalXp},
    {.name = "ReadError", .cloud = Cloud::ReadFails, .scenes = kAllScenes, .xp = kLocalXp},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StartUp, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
