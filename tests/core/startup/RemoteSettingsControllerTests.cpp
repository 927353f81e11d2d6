/*
 * Runs the update-check scene headless and checks where it leads: on to sign-in, or to a message
 * that stays on screen. The fixture installs a fake remote settings service and a scene loader
 * that replaces the sign-in scene with an empty one. A test sets the service's answer and the
 * network state first, then calls Start and runs frames, and reads the result from the active
 * scene's name, the speech text and the prefs. The last test needs no scene and compares version
 * strings directly.
 */
#include "ReadableText.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "core/language/LanguageLoader.h"
#include "core/startup/RemoteSettingsController.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/json/Json.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "platform/FakeRemoteSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using QueloHospitalMobile::RemoteSettingsController;

/// The update-check scene from the shipped resources, followed by an empty sign-in scene, run
/// headless: every frame is 1/30 s of real time.
class UpdateCheckScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The language is taken from the locale, so it is fixed before anything reads a
        // translation; otherwise the expected English texts would depend on the machine.
        setenv("LC_ALL", "en_US.UTF-8", 1);
        // Saved data and settings go to the temporary directory, which keeps the test away from
        // files of a real installation.
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::Settings::UseFile(data / "settings.json");
        Engine::Prefs::Reset();
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        Engine::RegisterRenderComponents();
        Engine::RegisterUiComponents();
        Engine::RegisterAnimComponents();
        // The scene names its components in JSON, so the controller must be registered under this
        // name before the scene is loaded.
        Engine::ComponentRegistry::Instance().Register<RemoteSettingsController>(
            "RemoteSettingsController");
        Platform::IRemoteSettings::Use(&remote);
        // Only the sign-in path is answered here with a scene that has no objects; every other
        // path is read from the shipped resources. Reaching sign-in therefore shows up as a scene
        // name without running that scene's own code.
        scenes = std::make_unique<Engine::SceneManager>(
            [](std::string_view path) -> std::shared_ptr<const Engine::JsonValue> {
                if (path == "Scenes/GPSPPreloader") {
                    return std::make_shared<const Engine::JsonValue>(
                        Engine::Json::Parse(R"({"name": "GPSPPreloader", "objects": []})"));
                }
                return Engine::Resources::LoadJson(path);
            });
        loop = std::make_unique<Engine::FrameLoop>(*scenes, presentation);
    }

    void TearDown() override {
        // The loop was built on a reference to the scene manager, so it goes first. The scenes go
        // before the fake service is taken out of use, and that happens before the fixture's
        // member is destroyed.
        loop.reset();
        scenes.reset();
        Platform::IRemoteSettings::Use(nullptr);
        Engine::Application::Reset();
        Engine::Settings::Reset();
        Engine::Prefs::Reset();
        // The loader is a singleton and would otherwise carry this test's language into the next
        // one.
        QueloHospitalMobile::Language::LanguageLoader::Instance().Reset();
        unsetenv("LC_ALL");
    }

    void Start() { scenes->LoadScene("UpdateCheck"); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame();
        }
    }
    std::string Scene() { return scenes->ActiveScene().Name(); }
    static std::string Speech() {
        auto* speech = Engine::SceneObject::Find("txt_Tutorial");
        return speech != nullptr ? speech->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    // Sets the version that the remote settings report as the current one; the controller compares
    // it with the application's own version.
    void Current(const char* version) {
        remote.SetString("VersionCodeAndroidOverLollipop", version);
    }

    QueloTest::TempDir data;
    Platform::FakeRemoteSettings remote;
    Engine::HeadlessPresentation presentation;
    std::unique_ptr<Engine::SceneManager> scenes;
    std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(UpdateCheckScene, OnlineAndCurrent_GoesOnToSignIn) {
    Current(Engine::Application::Version().c_str());
    remote.SetBool("CouponsActive_Android", true);
    remote.SetBool("GraylogData", true);
    Start();
    Frames(5);
    EXPECT_EQ(Scene(), "GPSPPreloader");
    EXPECT_EQ(Engine::Prefs::GetString("CouponsActive"), "True");
    // This setting was not given to the fake, so a missing flag is stored as "False".
    EXPECT_EQ(Engine::Prefs::GetString("UseGenerateFromLevels"), "False");
    EXPECT_EQ(Engine::Prefs::GetString("GraylogData"), "True");
}

TEST_F(UpdateCheckScene, NewerVersion_PromptStaysWithStoreButton) {
    Current("0.999.0");
    Start();
    Frames(200);  // well past the fallback
    EXPECT_EQ(Scene(), "UpdateCheck");
    EXPECT_EQ(Speech(), "There is a new version available. Please update your game!");
    auto* store = Engine::SceneObject::Find("btn_Store");
    // Find sees only active objects, so a result already shows that the button was switched on;
    // the alpha below shows that it is fully visible too.
    ASSERT_NE(store, nullptr);
    EXPECT_FLOAT_EQ(store->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(UpdateCheckScene, Offline_TranslatedErrorStays) {
    struct Case {
        const char* locale;
        const char* error;
    };
    // German has a translation of the error, while French is expected to fall back to the English
    // text.
    for (const Case& c : {Case{"de_DE.UTF-8",
                               "Keine Verbindung zum Server möglich. Bitte versuche es später "
                               "wieder."},
                          Case{"fr_FR.UTF-8", "Can't connect to server. Please try again later"}}) {
        SCOPED_TRACE(c.locale);
        setenv("LC_ALL", c.locale, 1);
        // The translations are read once per run, in the device's language of that time.
        QueloHospitalMobile::Language::LanguageLoader::Instance().Reset();
        Engine::Application::OverrideInternetReachability(
            Engine::NetworkReachability::NotReachable);
        Start();
        // 200 frames are about 6.7 s, more than twice the three-second fallback, so the error has
        // to hold the scene even then.
        Frames(200);
        EXPECT_EQ(Scene(), "UpdateCheck");
        EXPECT_EQ(Speech(), c.error);
        // Without a network the remote settings must not even be asked.
        EXPECT_EQ(remote.ForceUpdateCalls(), 0);
        // A hidden button is not found among the active objects: look it up under "UI".
        auto* ui = Engine::SceneObject::Find("UI");
        ASSERT_NE(ui, nullptr);
        auto* store = ui->FindChild("btn_Store");
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->ActiveSelf());
    }
}

TEST_F(UpdateCheckScene, GuideAndSpeechBubbleShowOnlyWithAMessage) {
    struct Case {
        const char* name;
        bool online;
        const char* remoteVersion;  // none: the remote settings stay silent
        int frames;
        bool shown;
    };
    // 60 frames are 2 s: long enough for the bubble to open and the guide to move in, yet short of
    // the three-second fallback, so the silent case is still in this scene when it is checked.
    const Case cases[] = {
        {"waiting for the answer", true, nullptr, 60, false},
        {"update needed", true, "0.999.0", 60, true},
        {"offline", false, nullptr, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Application::OverrideInternetReachability(
            c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : Engine::NetworkReachability::NotReachable);
        if (c.remoteVersion != nullptr) {
            // Set again for this row because the row before it left the fake silent.
            remote.AnswerAfterPolls(1);
            Current(c.remoteVersion);
        } else {
            remote.StaySilent();
        }
        Start();
        Frames(c.frames);
        ASSERT_EQ(Scene(), "UpdateCheck");
        auto* speech = Engine::SceneObject::Find("txt_Tutorial");
        auto* guide = Engine::SceneObject::Find("img_Guide");
        ASSERT_NE(speech, nullptr);
        ASSERT_NE(guide, nullptr);
        // The message is only readable once the bubble has opened; the guide starts off screen.
        EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(*speech), c.shown ? 1.0f : 0.0f);
        const float guideX = guide->GetComponent<Engine::RectTransform>()->AnchoredPosition().x;
        if (c.shown) {
            // The two limits leave a gap between -600 and -300, so a guide stuck halfway fails in
            // either case.
            EXPECT_GT(guideX, -300.0f);
        } else {
            EXPECT_LT(guideX, -600.0f);
        }
    }
}

TEST_F(UpdateCheckScene, TheGuidesSpeechCanBeRead) {
    Engine::Application::OverrideInternetReachability(Engine::NetworkReachability::NotReachable);
    Start();
    Frames(1);
    auto* speech = Engine::SceneObject::Find("txt_Tutorial");
    ASSERT_NE(speech, nullptr);
    // White text on a mid-grey image of 0.5 would give 0.5 and pass. The result -1, for a missing
    // text or no image behind it, fails as well.
    EXPECT_GE(QueloTest::TextContrast(*speech), 0.4f);
}

TEST_F(UpdateCheckScene, NoAnswer_FallbackLoadsSignInAfterThreeSeconds) {
    remote.StaySilent();
    // Stands for a value stored by an earlier run, which the fallback must leave as it is.
    Engine::Prefs::SetString("CouponsActive", "True");
    Start();
    Frames(85);  // 2.83 s
    EXPECT_EQ(Scene(), "UpdateCheck");
    // Together 95 frames, or 3.17 s, so the two checks enclose the three-second limit from both
    // sides.
    Frames(10);
    EXPECT_EQ(Scene(), "GPSPPreloader");
    EXPECT_EQ(Engine::Prefs::GetString("CouponsActive"), "True");
    EXPECT_EQ(Engine::Prefs::GetString("GraylogData"), "false");
}

TEST_F(UpdateCheckScene, LateAnswer_LoadsSignInOnceAndFallbackStaysQuiet) {
    // A middle part of 0 cannot be higher than the application's, so this answer never leads to
    // the prompt.
    Current("0.0.0");
    remote.AnswerAfterPolls(30);  // about one second
    Start();
    Frames(40);
    ASSERT_EQ(Scene(), "GPSPPreloader");
    EXPECT_FALSE(RemoteSettingsController::isProcessing);
    // Brings the total to 140 frames, about 4.7 s, which is past the moment when the fallback
    // would have fired.
    Frames(100);
    EXPECT_EQ(Scene(), "GPSPPreloader");
}

TEST_F(UpdateCheckScene, UnreadableRemoteVersion_TakesTheContinuePath) {
    // A version that does not have exactly three parts cannot be compared, and the player is let
    // through rather than held at the prompt.
    for (const char* version : {"1.24", "", "1.2.3.4"}) {
        SCOPED_TRACE(version);
        Current(version);
        Start();
        Frames(3);
        EXPECT_EQ(Scene(), "GPSPPreloader");
    }
}

TEST(RemoteSettingsControllerVersions, ComparesOnlyTheMiddlePartAsANumber) {
    struct Case {
        const char* application;
        const char* remote;
        bool prompts;
    };
    // Only the middle numbers count: 2.3.0 against 1.9.0 prompts because 9 is above 3, although
    // the first part is lower. 1.5.0 against 1.12.0 prompts because 12 is above 5, where a
    // comparison as text would put "12" before "5". A middle part that is no number, or a missing
    // third part on either side, gives false.
    const Case cases[] = {
        {"1.23.9", "1.24.0", true}, {"1.24.0", "1.24.5", false}, {"2.3.0", "1.9.0", true},
        {"1.5.0", "1.12.0", true},  {"1.12.0", "1.5.0", false},  {"1.x.0", "1.9.0", false},
        {"1.5.0", "1.x.0", false},  {"1.5", "1.9.0", false},     {"1.5.0", "1.9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.application) + " vs " + c.remote);
        EXPECT_EQ(RemoteSettingsController::NeedsUpdate(c.application, c.remote), c.prompts);
    }
}

}  // namespace
