// The quit dialog on the back key, the pause screen, the help button and dialog, the experience
// box and the rate-us stars in the scene "Game" after Play, headless on the shipped resources.
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Recovery.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "platform/RecordingBrowser.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/HelpDialog.h"
#include "ui/PauseScreen.h"
#include "ui/RateUsDialog.h"
#include "ui/SettingsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using Orvane::Modules::Processes::Process;

// Starts each test in the running game after Play, with a browser that records addresses and a
// counter of saves.
class ScreensTest : public QueloTest::GameSceneTest {
protected:
    // The browser and both addresses are set before the game loads. The save counter is hooked up
    // last, so saves made while loading and starting are not counted.
    void SetUp() override {
        GameSceneTest::SetUp();
        Platform::IBrowser::Use(&browser);
        Engine::Settings::SetString("supportSiteAddress", "https://help.example.test");
        Engine::Settings::SetString("storePageAddress", "https://store.example.test/quelo");
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        saves = SaveHandler::Module()->BeforeSave.Add([this] { ++saved; });
    }
    // The tutorial flag and the browser pointer are global. The pointer refers to a member of this
    // fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override {
        Tutorial::Controller::Instance().SetActiveForTests(false);
        Platform::IBrowser::Use(nullptr);
        GameSceneTest::TearDown();
    }
    static UI::DialogContainer& Dialogs() { return UI::DialogContainer::Instance(); }
    // Finds the control by name from the given component and taps its centre. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    void Tap(const Engine::Component* root, std::string_view name) {
        auto* rect =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(root, name);
        ASSERT_NE(rect, nullptr) << name;
        TapRect(*rect);
    }
    // Corners 0 and 2 are opposite, so their mean is the centre: (10, 20) and (50, 40) give a
    // click at (30, 30). The two frames let the click take effect, and tests that count frames
    // must include them.
    void TapRect(const Engine::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        hand.Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        Frames(2);
    }
    // Runs two frames like a tap, so the dialog can be checked right after the call.
    void Escape() {
        hand.PressKey(Engine::KeyCode::Escape);
        Frames(2);
    }

    Platform::RecordingBrowser browser;
    Engine::InputSimulator hand{Engine::Input::State()};
    // The connected lambda captures this fixture and counts into the field below.
    Engine::Connection saves;
    int saved = 0;
};

TEST_F(ScreensTest, EscapeAsksToQuitNoClosesYesSavesAndQuits) {
    auto* quit = Dialogs().Get<UI::QuitGameDialog>();
    ASSERT_NE(quit, nullptr);
    // The two refusals come first: Escape must not open the quit dialog during a tutorial, nor
    // while the settings are open.
    Tutorial::Controller::Instance().SetActiveForTests(true);
    Escape();
    EXPECT_FALSE(quit->IsOpen()) << "not during a tutorial";
    Tutorial::Controller::Instance().SetActiveForTests(false);
    auto* settings = Dialogs().Get<UI::SettingsDialog>();
    settings->Open();
    // Twelve frames give a dialog time to finish opening or closing before the next input; at 30
    // frames a second that is 0.4 seconds.
    Frames(12);
    Escape();
    EXPECT_FALSE(quit->IsOpen()) << "not over another dialog";
    settings->Close();
    Frames(12);

    Escape();
    ASSERT_TRUE(quit->IsOpen());
    Frames(12);
    Tap(quit, "btn_No");
    Frames(12);
    EXPECT_FALSE(quit->IsOpen());
    EXPECT_FALSE(Engine::Application::QuitRequested());

    // "No" closed the dialog, so it has to be opened again for "Yes".
    Escape();
    Frames(12);
    // Counts only from here, so the check below means that "Yes" alone saves, exactly once, within
    // the two frames of the tap.
    saved = 0;
    Tap(quit, "btn_Yes");
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(ScreensTest, APauseClosesTheDialogsAndPlayResumesThenRefreshesTheProcesses) {
    // The search starts at the parent of the HUD because the pause screen lies outside the HUD's
    // own object.
    auto* screen = ComponentExtensions::GetComponentInAnchestor<UI::PauseScreen>(
        &UI::HUD::Instance()->GetSceneObject().Parent()->GetTransform());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetSceneObject().ActiveSelf());
    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    auto* hud = UI::HUD::Instance()->GetSceneObject().GetComponent<Engine::CanvasGroup>();
    // A process nothing else ticks: only the refresh after the pause reaches it.
    auto recovery = Process::Make<QueloHospitalMobile::Processes::Recovery>(600, false);
    QueloHospitalMobile::Processes::ProcessMediator::Add(recovery);
    recovery->Start();
    int refreshed = 0;
    auto counting = recovery->Refreshed.Add([&](Process&) { ++refreshed; });
    int tutorialChecks = 0;
    auto checks = Tutorial::TutorialChecker::Invoked.Add([&] { ++tutorialChecks; });
    // The tutorial checks counted above depend on this preference; the end of the test turns it
    // off and expects no further check.
    Engine::Prefs::SetInt("TutorialsEnabled", 1);

    auto* settings = Dialogs().Get<UI::SettingsDialog>();
    // Opened so that the pause has a dialog to close.
    settings->Open();
    Frames(12);
    Controller().PerformPause(true);
    Frames(1);
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_TRUE(screen->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(settings->IsOpen()) << "the pause closes every dialog";
    EXPECT_TRUE(tower->IsFaccedeVisible());
    EXPECT_EQ(hud->Alpha(), 0.0f);
    EXPECT_FALSE(hud->BlocksRaycasts());
    EXPECT_FALSE(Controller().IsRunning());
    Frames(12);

    // Drops refreshes made before or during the pause, so only one that follows Play can end the
    // loop below.
    refreshed = 0;
    Tap(screen, "btn_Play");
    EXPECT_TRUE(Controller().IsRunning());
    EXPECT_EQ(hud->Alpha(), 1.0f);
    EXPECT_TRUE(hud->BlocksRaycasts());
    EXPECT_FALSE(tower->IsFaccedeVisible());
    EXPECT_EQ(tutorialChecks, 1) << "the facade going checks at once";
    // Counts frames since Play, starting with the two that Tap has already run. The limit of 30
    // ends the loop if the refresh never comes.
    int after = 2;  // the tap's frames
    while (refreshed == 0 && after < 30) {
        // Until the refresh arrives there must be just the one check made when the facade went;
        // the second comes together with the refresh.
        EXPECT_EQ(tutorialChecks, 1);
        Frames(1);
        ++after;
    }
    EXPECT_GT(refreshed, 0);
    EXPECT_EQ(tutorialChecks, 2) << "and the pause screen once more";
    // A quarter second at 30 frames a second is 7.5 frames, so the eighth is the first that can be
    // late enough. The upper bound of 10 leaves two frames of slack.
    EXPECT_GE(after, 8) << "a quarter second after Play, at 30 frames a second";
    EXPECT_LE(after, 10);
    EXPECT_FALSE(screen->GetSceneObject().ActiveSelf());

    // With the tutorials off, no check; during a tutorial, no pause screen.
    Engine::Prefs::SetInt("TutorialsEnabled", 0);
    refreshed = 0;
    Controller().PerformPause(true);
    Frames(2);
    Tap(screen, "btn_Play");
    // With the two frames of the tap this makes 12, past the latest frame allowed for the refresh
    // above, so an unwanted tutorial check would have shown by now.
    Frames(10);
    EXPECT_EQ(tutorialChecks, 2);
    EXPECT_GT(refreshed, 0) << "refreshed all the same";
    Tutorial::Controller::Instance().SetActiveForTests(true);
    // Called directly, so the screen itself must refuse to show, whatever the controller does.
    screen->OnPause();
    EXPECT_FALSE(screen->GetSceneObject().ActiveSelf());
}

TEST_F(ScreensTest, ThePauseScreensButtonsWaitForTheSettingsToClose) {
    auto* screen = ComponentExtensions::GetComponentInAnchestor<UI::PauseScreen>(
        &UI::HUD::Instance()->GetSceneObject().Parent()->GetTransform());
    Controller().PerformPause(true);
    Frames(2);
    Tap(screen, "btn_Settings");
    Frames(12);
    auto* settings = Dialogs().Get<UI::SettingsDialog>();
    ASSERT_TRUE(settings->IsOpen());
    auto* play =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(screen, "btn_Play");
    // Play is locked while the settings lie over the pause screen, so the game can't resume
    // underneath an open dialog.
    EXPECT_FALSE(play->IsInteractable());
    settings->Close();
    Frames(12);
    EXPECT_TRUE(play->IsInteractable());
    // Closing the settings must give the buttons back without ending the pause.
    EXPECT_TRUE(screen->IsPaused());
}

TEST_F(ScreensTest, RateUsStarsStoreTheRatingAndSendToSupportOrStore_Table) {
    auto* rate = Dialogs().Get<UI::RateUsDialog>();
    ASSERT_NE(rate, nullptr);
    // Must hold before the tests below index the stars from 0 to 4.
    ASSERT_EQ(rate->Stars().size(), 5u);
    const struct {
        // The two rows stand on either side of the limit: index 2, the third star, leads to
        // support and leaves the player unrated; index 3, the fourth, leads to the store and
        // counts as rated.
        int star;  // 0-based
        const char* opened;
        bool rated;
    } cases[] = {
        {2, "https://help.example.test/en/reports/113?isApp=1", false},
        {3, "https://store.example.test/quelo", true},
    };
    for (const auto& c : cases) {
        // Each row starts unrated and with an empty browser record, so neither result can come
        // from the row before.
        SaveHandler::Module()->Set<bool>("Rated", false);
        browser.opened.clear();
        rate->Open();
        Frames(12);
        TapRect(*rate->Stars()[c.star]->GetSceneObject().GetComponent<Engine::RectTransform>());
        // The rating is stored by the tap on the star, before the button is pressed, and as the
        // 0-based index. The fallback of -1 can't be confused with a first star, which is 0.
        EXPECT_EQ(SaveHandler::Module()->Get<int>("UserRating", -1), c.star);
        Tap(rate, "btn_RateUs");
        Frames(12);
        EXPECT_FALSE(rate->IsOpen());
        // Comparing the whole list also fails if a second page was opened.
        EXPECT_EQ(browser.opened, std::vector<std::string>{c.opened});
        EXPECT_EQ(SaveHandler::Module()->Get<bool>("Rated", false), c.rated);
    }
    // Stars up to the tapped one show in colour, the rest through the grey material.
    rate->Open();
    Frames(12);
    // A star without a material of its own is drawn in colour; one with a material counts as grey.
    const auto grey = [&](int i) {
        return rate->Stars()[i]->GetSceneObject().GetComponent<Engine::Image>()->GetMaterial() !=
               nullptr;
    };
    // All five are lit first, so the next click also shows that stars above the chosen one turn
    // grey again: index 1 keeps 0 and 1 in colour and greys 2, 3 and 4.
    rate->OnClickedStar(*rate->Stars()[4]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(grey(i)) << i;
    }
    rate->OnClickedStar(*rate->Stars()[1]);
    EXPECT_EQ((std::vector<bool>{grey(0), grey(1), grey(2), grey(3), grey(4)}),
              (std::vector<bool>{false, false, true, true, true}));
    // The scales are symmetric around the middle star, which is the largest.
    const float scales[] = {0.45f, 0.6f, 0.75f, 0.6f, 0.45f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(UI::RateUsDialog::EvaluateScale(i).x, scales[i]);
    }
    // Opened during a tutorial, it closes at once.
    rate->Close();
    Frames(12);
    Tutorial::Controller::Instance().SetActiveForTests(true);
    rate->Open();
    // Checked with no frame in between, so the dialog must already be closed when Open returns.
    EXPECT_FALSE(rate->IsOpen());
}

TEST_F(ScreensTest, HelpFoldsOnePanelAtATimeAndTheHintShowsOnce) {
    auto* help = Dialogs().Get<UI::HelpDialog>();
    ASSERT_NE(help, nullptr);
    auto* hint = help->GetSceneObject().FindChild("panel_Window/panel_Tutorial");
    ASSERT_NE(hint, nullptr);
    // Showing a topic opens the dialog, unfolds the panel of that name and, the first time, brings
    // up the hint and saves a flag for the topic.
    help->Show("SpecialTreatment", true);
    Frames(12);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(help->Unfolded(), "panel_SpecialTreatment");
    EXPECT_TRUE(hint->ActiveSelf()) << "the first time";
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>("UnlockedSpecialTreatment", false));
    // The other header folds this one and unfolds its own; its own header folds it.
    auto header = [&](const char* panel) {
        return help->GetSceneObject().FindChild(std::string("panel_Window/panel_Items/") + panel +
                                                "/panel_Header/btn_Header");
    };
    TapRect(*header("panel_Observation")->GetComponent<Engine::RectTransform>());
    EXPECT_EQ(help->Unfolded(), "panel_Observation");
    // The second tap on the same header folds its panel, leaving none unfolded, which Unfolded
    // reports as an empty string.
    TapRect(*header("panel_Observation")->GetComponent<Engine::RectTransform>());
    EXPECT_EQ(help->Unfolded(), "");
    help->Close();
    Frames(12);
    EXPECT_FALSE(hint->ActiveSelf()) << "a close hides the hint";
    // Filled from the constants: no placeholder is left.
    auto* bonus = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        help, "txt_BonusPinDescription");
    // An unfilled placeholder would still hold an opening brace; the text is printed on failure.
    EXPECT_EQ(bonus->GetText().find('{'), std::string::npos) << bonus->GetText();

    help->Show("SpecialTreatment", true);
    Frames(12);
    EXPECT_FALSE(hint->ActiveSelf()) << "shown once; the flag is saved";
    // A name without a panel changes nothing: the panel unfolded before stays as it is.
    help->Show("Nothing", true);
    EXPECT_EQ(help->Unfolded(), "panel_SpecialTreatment");
}

// The help's list stacks its panels at their own heights: each header as tall as it is drawn,
// the separator a thin line, the unfolded body under its header, and everything inside the
// window, whichever panel is unfolded.
TEST_F(ScreensTest, TheHelpStacksItsPanelsAtTheirOwnHeightsInsideTheWindow) {
    auto* help = Dialogs().Get<UI::HelpDialog>();
    ASSERT_NE(help, nullptr);
    // An empty path stands for the window itself, any other is taken below it. The result is null
    // if the object or its rectangle is missing.
    const auto rectOf = [&](const std::string& path) -> const Engine::RectTransform* {
        auto* object = help->GetSceneObject().FindChild(path.empty() ? std::string("panel_Window")
                                                                     : "panel_Window/" + path);
        return object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
    };
    struct Span {
        float bottom, top;
    };
    // Corners 0 and 1 share a side, the lower one first, so their y values give the vertical
    // extent. The path must exist, since the rectangle is used without a null check.
    const auto span = [&](const std::string& path) {
        const auto c = rectOf(path)->GetWorldCorners();
        return Span{c[0].y, c[1].y};
    };
    const auto* window = rectOf("");
    ASSERT_NE(window, nullptr);
    // World units per template unit, from the window's drawn height.
    const float unit = (span("").top - span("").bottom) / window->Size().y;
    for (const char* content : {"", "Observation", "SpecialTreatment"}) {
        SCOPED_TRACE(std::string("unfolded: ") + content);
        // The empty entry opens the dialog plainly, the others ask for a panel by name.
        if (*content == '\0') {
            help->Open();
        } else {
            help->Show(content, false);
        }
        Frames(12);
        // Listed from top to bottom, the order the overlap check below relies on.
        std::vector<std::string> stacked = {"panel_Items/panel_Observation/panel_Header",
                                            "panel_Items/panel_Seperator",
                                            "panel_Items/panel_SpecialTreatment/panel_Header"};
        if (*content != '\0') {
            const std::string panel = std::string("panel_Items/panel_") + content;
            // A body goes right after its own header: Observation at index 1, between its header
            // and the separator, SpecialTreatment at index 3, the end of the list. The std::string
            // makes this a comparison of text and not of pointers.
            stacked.insert(stacked.begin() + (content == std::string("Observation") ? 1 : 3),
                           panel + "/panel_Content");
        }
        for (const char* header : {"panel_Observation", "panel_SpecialTreatment"}) {
            // Heights are divided by the unit to compare them in template sizes: if a window of
            // 1000 units is drawn 500 high, the unit is 0.5 and a header drawn 65 high measures
            // 130.
            const Span s = span(std::string("panel_Items/") + header + "/panel_Header");
            EXPECT_NEAR((s.top - s.bottom) / unit, 130.0f, 1.0f) << header;
        }
        const Span line = span("panel_Items/panel_Seperator");
        EXPECT_NEAR((line.top - line.bottom) / unit, 10.0f, 1.0f) << "the separator";
        const Span inside = span("");
        // Holds the lower edge of the previous item, starting at the window's top. Each item must
        // begin at or below it, with half a unit allowed for rounding, and end above the window's
        // bottom.
        float above = inside.top;
        for (const auto& path : stacked) {
            const Span s = span(path);
            EXPECT_LE(s.top, above + 0.5f * unit) << path << " overlaps what stands above it";
            EXPECT_GE(s.bottom, inside.bottom) << path << " runs out of the window";
            above = s.bottom;
        }
        // Closed before the next round, so each panel is measured after a fresh opening.
        help->Close();
        Frames(12);
    }
}

TEST_F(ScreensTest, TheHelpHintSeenOnceStaysHiddenAfterTheGameIsQuitAndStartedAgain) {
    // Takes the dialog as an argument because the restart below replaces it, and the hint must
    // come from the current one.
    auto hintOf = [](UI::HelpDialog& help) {
        return help.GetSceneObject().FindChild("panel_Window/panel_Tutorial");
    };
    auto* help = Dialogs().Get<UI::HelpDialog>();
    ASSERT_NE(help, nullptr);
    help->Show("SpecialTreatment", true);
    Frames(12);
    ASSERT_TRUE(hintOf(*help)->ActiveSelf()) << "the first time";
    help->Close();
    Frames(12);

    // Quit as the quit dialog's "Yes" does, then start the game again on the same data folder.
    saves.Disconnect();
    Controller().PerformEnd(true);
    Frames(2);
    // The second run reads what the first one wrote, so the writes must be finished before the
    // harness goes down.
    QueloHospitalMobile::StartUpModules::Store()->WaitForWrites();
    EndHarness();
    StartHarness();
    LoadGame();
    ASSERT_GT(PressPlay(), 0);

    // Pointers from the first run are no longer valid after the restart, so the dialog is looked
    // up again.
    help = Dialogs().Get<UI::HelpDialog>();
    ASSERT_NE(help, nullptr);
    help->Show("SpecialTreatment", true);
    Frames(12);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(help->Unfolded(), "panel_SpecialTreatment");
    EXPECT_FALSE(hintOf(*help)->ActiveSelf()) << "the hint was seen in the first run";
}

TEST_F(ScreensTest, TheHelpButtonShowsOnceObservationRoomsCanBeBuiltAndOpensOrClosesTheHelp) {
    auto* button = ComponentExtensions::GetComponentInAnchestor<UI::HelpButton>(
        &UI::HUD::Instance()->GetSceneObject().Parent()->GetTransform());
    ASSERT_NE(button, nullptr);
    auto& player = Controller().Player();
    // The levels below are only ever raised, so the player has to start under the first of them.
    ASSERT_LT(player.Level(), 9);
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf()) << "no observation room at the start";
    // The button appears at level 10: hidden at 9, shown at 10 and still shown at 11.
    const struct {
        int level;
        bool shown;
    } levels[] = {{9, false}, {10, true}, {11, true}};
    for (const auto& l : levels) {
        player.ForceLevelUpTo(l.level);
        Frames(2);
        // Clears dialogs that are open after the level-up, so that none lies over the button when
        // it is tapped.
        Dialogs().CloseAll();
        Frames(12);
        EXPECT_EQ(button->GetSceneObject().ActiveSelf(), l.shown) << "level " << l.level;
    }
    auto* help = Dialogs().Get<UI::HelpDialog>();
    TapRect(*button->GetSceneObject().GetComponent<Engine::RectTransform>());
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(help->Unfolded(), "panel_Observation");
    Frames(12);
    // The same button closes the help when it is already open. It is called directly here, not
    // tapped through the open dialog.
    button->OnClicked();
    EXPECT_FALSE(help->IsOpen());
}

TEST_F(ScreensTest, TheExperienceBoxTellsWhatTheNextLevelNeedsOrTheExperienceAtTheTop_Table) {
    auto* box = Dialogs().Get<UI::XpInfoDialog>();
    ASSERT_NE(box, nullptr);
    auto* text =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(box, "txt_XpInfo");
    auto& player = Controller().Player();
    player.SetLevel(5);
    player.SetXp(0);
    // Read with no experience gained, so it is the full amount for level 6 and the base for both
    // texts expected below.
    const int needed = player.RequiredXp();
    ASSERT_GT(needed, 0);
    box->Open();
    Frames(2);
    EXPECT_EQ(text->GetText(), std::to_string(needed) + " XP to level 6");
    box->Close();
    Frames(12);
    // From level 170 on the box names no next level and shows the plain experience; 200 confirms
    // it beyond that level.
    for (const int top : {170, 200}) {
        player.SetLevel(top);
        player.SetXp(123456);
        // Fills the text directly, without opening the box or running a frame.
        box->SetInformation(player);
        EXPECT_EQ(text->GetText(), "123456 XP") << "level " << top;
    }
    player.SetLevel(5);
    player.SetXp(10);
    box->SetInformation(player);
    // Only the remainder is shown: if 500 were needed, 10 gained would give "490 XP to level 6".
    // It also shows that the box returns from the top-level text to the normal one.
    EXPECT_EQ(text->GetText(), std::to_string(needed - 10) + " XP to level 6");
}

}  // namespace
