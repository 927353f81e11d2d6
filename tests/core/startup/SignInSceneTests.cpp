/*
 * Steps the sign-in scene frame by frame and checks what it asks of the games service, what its
 * progress line says and when it gives way to the game scene. The fixture starts a headless
 * harness on a temporary folder with a recording games service, then lends its scene manager and
 * frame loop to the tests. A test loads the scene, runs single frames and reads the outcome from
 * scene objects and the service's records. Tests that need the scene to stay put install the
 * silent service before loading it, so that the sign-in goes to that one.
 */
#include "ReadableText.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "core/startup/GooglePlayController.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GPSPUI.h"
#include "platform/IGamesService.h"
#include "platform/RecordingCloudSave.h"
#include "platform/RecordingGamesService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using QueloHospitalMobile::GooglePlayServices::GooglePlayController;
using QueloHospitalMobile::UI::GPSPUI;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

/// A games service that never answers: a sign-in waits on it for ever.
class SilentGamesService final : public Platform::IGamesService {
public:
    void Initialize(const Platform::GamesServiceConfiguration&) override {}
    void SetDebugLog(bool) override {}
    // Drops the callback without calling it, so the caller hears neither success nor failure.
    void Authenticate(AuthenticateCallback) override {}
    void SignOut() override {}
    [[nodiscard]] bool IsAuthenticated() const override { return false; }
    [[nodiscard]] Platform::ICloudSave& SavedGames() override { return cloud; }
    void Poll() override {}

private:
    Platform::RecordingCloudSave cloud;
};

/// The sign-in scene from the shipped resources, followed by an empty game scene, with the
/// games service answering at the start of each frame as in the program.
class SignInScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The progress texts expected below are English, so the locale is fixed before the harness
        // is made.
        setenv("LC_ALL", "en_US.UTF-8", 1);
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data.Path(), data / "settings.json",
                                        QueloTest::ResourcesDir()},
            [](std::string_view path) -> std::shared_ptr<const Engine::JsonValue> {
                // This one path is answered with a scene that has a name and no objects, so
                // arriving in "Game" can be checked without its real content. Other paths go on to
                // the resources.
                if (path == "Scenes/Game") {
                    return std::make_shared<const Engine::JsonValue>(
                        Engine::Json::Parse(R"({"name": "Game", "objects": []})"));
                }
                return Engine::Resources::LoadJson(path);
            });
        game->LeaveOutTutorialScripts();
        Platform::IGamesService::Use(&games);
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
    }

    // The borrowed pointers are cleared first because they point into the harness. The harness is
    // then destroyed while both services, which are members of the fixture, are still alive.
    void TearDown() override {
        scenes = nullptr;
        loop = nullptr;
        game.reset();
        unsetenv("LC_ALL");
    }

    static std::string Progress() {
        auto* line = Engine::SceneObject::Find("txt_Loading");
        return line != nullptr ? line->GetComponent<Engine::Text>()->GetText() : "<none>";
    }

    QueloTest::TempDir data;
    Platform::RecordingGamesService games;
    SilentGamesService silent;
    std::unique_ptr<Quelo::GameHarness> game;
    Engine::SceneManager* scenes = nullptr;
    Engine::FrameLoop* loop = nullptr;
};

TEST_F(SignInScene, EachAnswerComesOnALaterFrameAndTheProgressLineFollows) {
    // An empty cloud game: open, read, and on to the game, one step per frame.
    games.cloud.data["savegame"] = Bytes("");
    scenes->LoadScene("GPSPPreloader");
    // Frame 1 sends the sign-in, frame 2 brings its answer and sends the open, frame 3 sends the
    // read, and frame 4 changes the scene. If a service answered inside the call itself, these
    // steps would fall together and the checks between the frames would fail.
    loop->RunFrame();
    EXPECT_EQ(Progress(), "login to google play service...");
    EXPECT_EQ(games.authenticateCalls, 1);
    EXPECT_TRUE(games.cloud.opened.empty());
    loop->RunFrame();
    EXPECT_EQ(Progress(), "logged in! loading from google play services cloud...");
    EXPECT_EQ(games.cloud.opened, std::vector<std::string>{"savegame"});
    EXPECT_TRUE(games.cloud.read.empty()) << "read in the frame of the open";
    loop->RunFrame();
    EXPECT_EQ(games.cloud.read, std::vector<std::string>{"savegame"});
    EXPECT_EQ(scenes->ActiveScene().Name(), "GPSPPreloader");
    loop->RunFrame();
    // An empty cloud game asks nothing: on to the game, and the controller stays.
    EXPECT_EQ(scenes->ActiveScene().Name(), "Game");
    auto* controller = GooglePlayController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(GPSPUI::Instance(), nullptr) << "the overlay belongs to the sign-in scene";
}

TEST_F(SignInScene, TheOverlayIsSingleAndTurnsItsImages) {
    Platform::IGamesService::Use(&silent);  // the sign-in never answers, so the scene stays
    scenes->LoadScene("GPSPPreloader");
    loop->RunFrame();
    auto* first = GPSPUI::Instance();
    ASSERT_NE(first, nullptr);

    // A second overlay has to give way: one frame later the instance is still the first and the
    // new object can no longer be found.
    auto& second = Engine::SceneObject::Create("SecondOverlay");
    second.AddComponent<GPSPUI>();
    auto* spinner = Engine::SceneObject::Find("img_Loading");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->GetTransform().LocalEulerAngles().z;
    loop->RunFrame();
    EXPECT_EQ(GPSPUI::Instance(), first);
    EXPECT_EQ(Engine::SceneObject::Find("SecondOverlay"), nullptr);
    // The angle wraps at zero: a turn from 0 to -0.1 reads back as 359.9, and the remainder by 360
    // makes the difference -0.1 again.
    const float after = spinner->GetTransform().LocalEulerAngles().z;
    // One step of -0.1 degree per frame (angles read back in 0..360).
    EXPECT_NEAR(std::remainder(after - before, 360.0f), GPSPUI::ShineRotation::speed, 1e-3f);
    EXPECT_EQ(Progress(), "login to google play service...");
}

TEST_F(SignInScene, TheQuestionCanBeRead) {
    Platform::IGamesService::Use(&silent);  // the sign-in never answers, so the scene stays
    scenes->LoadScene("GPSPPreloader");
    loop->RunFrame();
    auto* ui = Engine::SceneObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    // Paths are relative to "UI". The texts are checked here without the question having been
    // asked, and the trace names the path that failed.
    for (const char* path : {"panel_Dialog/txt_Header", "panel_Dialog/txt_Message",
                             "panel_Dialog/btn_Action/txt_ButtonCommand"}) {
        SCOPED_TRACE(path);
        auto* text = ui->FindChild(path);
        ASSERT_NE(text, nullptr);
        EXPECT_GE(QueloTest::TextContrast(*text), 0.4f);
    }
}

}  // namespace
