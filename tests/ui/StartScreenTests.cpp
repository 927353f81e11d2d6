// The start screen in the scene "Game", run headless on the shipped resources as a new player
// meets it: the bar's 2.5 seconds, input held off until Play, the hand-over to the HUD.
#include "core/controller/GameSceneFixture.h"
#include "core/input/CameraControl.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using QueloHospitalMobile::Events::CameraControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::HUD;
using QueloHospitalMobile::UI::InformationDialog;
using QueloHospitalMobile::UI::StartScreen;

// Each test starts with a freshly loaded scene whose bar stands at 0 %. Time moves only through
// `Frames`, at thirty frames to the second, so the frame counts in the tests can be read as times.
class StartScreenTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        // Valid until the hand-over. After that `Instance()` returns null, so a test that has
        // pressed Play asks `Instance()` again and leaves this pointer alone.
        screen = StartScreen::Instance();
        ASSERT_NE(screen, nullptr);
    }

    [[nodiscard]] std::string Percent() const {
        // Goes by way of the slider, so the text read is the bar's own and not some other text of
        // the screen.
        auto* slider = ComponentExtensions::GetComponentInAnchestor<Engine::Slider>(screen);
        return ComponentExtensions::GetComponentInAnchestor<Engine::Text>(slider)->GetText();
    }
    [[nodiscard]] Engine::SceneObject* Object(const char* name) const {
        auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(screen,
                                                                                             name);
        // Null when the screen has no object of that name. The tests use the result directly, so
        // the names they pass must exist in the scene.
        return t != nullptr ? &t->GetSceneObject() : nullptr;
    }
    /// A tap at the centre of an object, through the input simulator.
    void Tap(const Engine::SceneObject& object) {
        const auto c = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        // The mean of two diagonally opposite corners is the centre. Three frames follow, and the
        // click takes effect in the second of them, which the hand-over test counts on.
        hand.Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        Frames(3);
    }

    StartScreen* screen = nullptr;
    Engine::InputSimulator hand{Engine::Input::State()};
};

TEST_F(StartScreenTest, TheBarFillsInTwoAndAHalfSecondsThenPlayIsOffered) {
    EXPECT_EQ(Percent(), "0%");
    // The ease-out is sqrt(1 - (t - 1)^2) with t as the share of 2.5 s. For 37 frames t = 1.233 /
    // 2.5 = 0.493, so the value is sqrt(1 - 0.257) = 0.862.
    Frames(37);  // 1.233 s on the circular ease-out: 86.2 %
    EXPECT_EQ(Percent(), "86%");
    Frames(1);  // 1.267 s: 87.0 %
    EXPECT_EQ(Percent(), "87%");
    EXPECT_FALSE(Object("btn_Play")->ActiveSelf());
    // 37 + 1 + 36 = 74 frames, one short of the 75 that make 2.5 s. The text already rounds up to
    // 100 % while Play is still held back, so the text is no sign that the bar is done.
    Frames(36);  // 2.467 s: 99.99 %
    EXPECT_EQ(Percent(), "100%") << "rounded";
    EXPECT_FALSE(screen->PlayEnabled()) << "the bar is not full yet";
    EXPECT_TRUE(Controller().IsRunning()) << "the game runs behind the filling bar";
    // 77 frames, 2.567 s: past the end of the bar, with room for the switch from slider to button.
    Frames(3);
    EXPECT_TRUE(screen->PlayEnabled());
    EXPECT_TRUE(Object("btn_Play")->ActiveSelf());
    EXPECT_FALSE(Object("slider_Loading")->ActiveSelf());
    EXPECT_FALSE(Controller().IsRunning()) << "paused behind Play";
    EXPECT_TRUE(PlayerInputEvent::IsBlocked("EnableAll"));
    EXPECT_FALSE(HUD::Instance()->GetSceneObject().ActiveSelf()) << "the HUD waits for Play";
}

TEST_F(StartScreenTest, ADialogOverTheScreenNeitherFreesTheInputNorLetsItsButtonsReact) {
    // 80 frames are 2.667 s, enough for the bar to fill and Play to be offered.
    Frames(80);
    ASSERT_TRUE(screen->PlayEnabled());
    auto* play = Object("btn_Play")->GetComponent<Engine::Button>();
    auto* dialog = DialogContainer::Instance().Get<InformationDialog>();
    dialog->ShowMessage("btn_Free");
    Frames(10);
    EXPECT_FALSE(play->Interactable());
    // The tap lands where Play is, but the open dialog lies over it. `Playing` staying false shows
    // that the click did not reach the button.
    Tap(*Object("btn_Play"));
    EXPECT_FALSE(screen->Playing()) << "the dialog takes the tap";
    dialog->Close();
    Frames(10);
    EXPECT_TRUE(play->Interactable());
    // Two separate locks: closing the dialog gives the button back, while the screen's own
    // "EnableAll" block stays until Play.
    EXPECT_TRUE(PlayerInputEvent::IsBlocked("EnableAll")) << "closing the dialog keeps input off";
    EXPECT_FALSE(PlayerInputEvent::Instance().IsClickEnabled());
}

TEST_F(StartScreenTest, PlayHandsOverAQuarterSecondLater) {
    Frames(80);
    ASSERT_TRUE(screen->PlayEnabled());
    // Paused beforehand, so the running state checked after the tap can only come from Play.
    ASSERT_FALSE(Controller().IsRunning());
    Tap(*Object("btn_Play"));  // the click lands in the second of these frames
    EXPECT_TRUE(Controller().IsRunning());
    EXPECT_TRUE(PlayerInputEvent::IsBlocked("EnableAll")) << "not before 0.25 s";
    EXPECT_NE(StartScreen::Instance(), nullptr);
    // One frame has passed since the click, and seven more make eight: 8 / 30 = 0.267 s, just past
    // the quarter second. The game runs from the click on, but input, camera, HUD and the screen's
    // removal wait for this moment.
    Frames(7);
    EXPECT_FALSE(PlayerInputEvent::IsBlocked("EnableAll"));
    EXPECT_TRUE(PlayerInputEvent::Instance().IsClickEnabled());
    EXPECT_TRUE(CameraControl::Instance()->IsCameraEnabled());
    EXPECT_TRUE(HUD::Instance()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(StartScreen::Instance(), nullptr);
    EXPECT_TRUE(QueloHospitalMobile::Game::GameStarted);
}

// Long frames, as a busy machine's window reports them (up to a third of a second), fill the bar
// in a few frames while the tower still takes its frames to load: the bar waits at 100 % and the
// game is built and running before the screen pauses it behind Play.
TEST(StartScreenSlowTower, TheGameRunsBeforeTheScreenPausesItHoweverSlowlyTheTowerLoads) {
    // At a third of a second the bar needs 8 frames (7.5 rounded up), at a sixth 15, so it is full
    // while the tower is still loading.
    for (const float delta : {1.0f / 3.0f, 1.0f / 6.0f}) {
        SCOPED_TRACE("frames of " + std::to_string(delta) + " s");
        // Destroyed in reverse order: the game goes first, while its log capture, its clock and
        // the folder it was given are still there.
        QueloTest::TempDir data;
        Engine::FakeClock clock;
        Engine::LogCapture log;
        Quelo::GameHarness game({data.Path(), data / "settings.json", QueloTest::ResourcesDir()});
        game.LeaveOutTutorialScripts();
        game.StartHeadless({.headlessDelta = delta});
        game.Scenes().LoadScene("Game");
        auto* screen = StartScreen::Instance();
        ASSERT_NE(screen, nullptr);
        const auto controller = [] { return QueloHospitalMobile::GameController::Instance(); };
        int ticks = 0;
        const auto tick = [&ticks](float) { ++ticks; };
        // Both tick events feed one counter, so the game counts as running whether or not it takes
        // the tutorial's path.
        const auto counted = QueloHospitalMobile::Game::Tick.Add(tick);
        const auto countedInTutorial = QueloHospitalMobile::Game::TutorialTick.Add(tick);
        int fullWhileBuilding = 0;
        // The limit of 200 frames turns a screen that does not offer Play into a failed assertion
        // and not an endless loop. Frames with a full bar and no tick so far are the waiting this
        // test is about.
        for (int i = 0; i < 200 && !screen->PlayEnabled(); ++i) {
            game.Loop().RunFrame();
            fullWhileBuilding += screen->Progress() >= 1.0f && ticks == 0 ? 1 : 0;
        }
        ASSERT_TRUE(screen->PlayEnabled());
        EXPECT_GT(fullWhileBuilding, 0) << "the bar was full before the tower stood";
        EXPECT_GT(ticks, 0) << "the game ran before Play was offered";
        EXPECT_TRUE(log.Contains("[GameController: Running]"));
        EXPECT_FALSE(log.Contains("Built while paused"));
        EXPECT_FALSE(controller()->IsRunning()) << "paused behind Play";
        screen->OnPlay();
        // Four frames cover the quarter second at either length: 1.33 s at a third, 0.67 s at a
        // sixth.
        for (int i = 0; i < 4; ++i) {  // a quarter second and one more frame
            game.Loop().RunFrame();
        }
        EXPECT_TRUE(controller()->IsRunning());
        EXPECT_EQ(StartScreen::Instance(), nullptr) << "handed over";
    }
}

}  // namespace
