/*
 * Tries the start panel inside a running game: what it shows from the stored preferences, what its
 * start button stores and sets, and what its reset button clears. SetUp brings the game to its
 * running state; each test then builds a panel with MakePanel, changes the widgets and fires
 * `onClick` by hand. The outcome is read from Engine::Prefs, the game controller and the save
 * store.
 */
#include "controller/GameSceneFixture.h"

#include "core/config/ConfigSelection.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::ConfigSelection;
using QueloHospitalMobile::GameController;

/// The start panel in the running scene "Game": a content object holding the two buttons,
/// the mode list and the tutorial box.
class ConfigSelectionTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a game
        // that never started.
        ASSERT_GT(RunUntilRunning(), 0);
    }

    // The widgets are created before the ConfigSelection component, so they are in place when it
    // starts. A second call points the members at the new panel.
    void MakePanel() {
        panel = &Engine::SceneObject::Create("ConfigSelection");
        content = &Engine::SceneObject::Create("Content", panel);
        reset = &Engine::SceneObject::Create("btn_Reset", content).AddComponent<Engine::Button>();
        start = &Engine::SceneObject::Create("btn_Start", content).AddComponent<Engine::Button>();
        modes = &Engine::SceneObject::Create("dropdown_Modes", content)
                     .AddComponent<Engine::Dropdown>();
        tutorial = &Engine::SceneObject::Create("checkbox_Tutorial", content)
                        .AddComponent<Engine::Toggle>();
        panel->AddComponent<ConfigSelection>();
        Frames(1);  // the panel's start
    }

    Engine::SceneObject* panel = nullptr;
    Engine::SceneObject* content = nullptr;
    Engine::Button* reset = nullptr;
    Engine::Button* start = nullptr;
    Engine::Dropdown* modes = nullptr;
    Engine::Toggle* tutorial = nullptr;
};

}  // namespace

TEST_F(ConfigSelectionTest, ShowsTheStoredChoicesAndHidesItsContentUntilEnabledAgain) {
    struct Case {
        bool hasPlayMode;
        int playMode;
        int tutorials;
        int shownMode;
        bool shownTutorial;
    };
    const std::vector<Case> cases = {
        {false, 0, 0, 1, false},  // no stored mode: Develop
        {true, 0, 3, 0, true},
    };
    for (const auto& c : cases) {
        // Preferences outlast a round, so the key is removed to get the case of no stored mode.
        Engine::Prefs::DeleteKey("PlayMode");
        if (c.hasPlayMode) {
            Engine::Prefs::SetInt("PlayMode", c.playMode);
        }
        Engine::Prefs::SetInt("TutorialsEnabled", c.tutorials);
        MakePanel();
        EXPECT_EQ(modes->Options(), (std::vector<std::string>{"Balancing", "Develop"}));
        EXPECT_EQ(modes->Value(), c.shownMode);
        EXPECT_EQ(tutorial->IsOn(), c.shownTutorial);
        EXPECT_FALSE(content->ActiveSelf());
        // The content is hidden after the first start, and only switching the panel off and on
        // shows it.
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_TRUE(content->ActiveSelf());
        Engine::SceneManager::Current().Destroy(*panel);
        Frames(1);
    }
}

TEST_F(ConfigSelectionTest, StartStoresTheChoicesSetsTheModeAndClosesThePanel) {
    MakePanel();
    modes->SetValue(1);
    tutorial->SetIsOn(false);
    // The click destroys the panel. The reference then tests as empty, where the raw pointer would
    // dangle.
    Engine::Ref<Engine::SceneObject> panelRef(panel);
    start->onClick.Invoke();
    EXPECT_EQ(Engine::Prefs::GetInt("TutorialsEnabled", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("PlayMode", -1), 1);
    EXPECT_EQ(Controller().Mode(), GameController::Modes::Develop);
    EXPECT_TRUE(Controller().HasSelectedMode);
    EXPECT_FALSE(panelRef);

    // An option that names no mode starts in Balancing.
    MakePanel();
    modes->ClearOptions();
    modes->AddOptions({"Cheat"});
    modes->SetValue(0);
    tutorial->SetIsOn(true);
    start->onClick.Invoke();
    EXPECT_EQ(Engine::Prefs::GetInt("TutorialsEnabled", -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("PlayMode", -1), 0);
    EXPECT_EQ(Controller().Mode(), GameController::Modes::Balancing);
}

TEST_F(ConfigSelectionTest, ResetClearsTheSaveStore) {
    auto* store = SaveHandler::Module();
    ASSERT_NE(store, nullptr);
    store->Set<int>("PatientsCured", 12);
    MakePanel();
    reset->onClick.Invoke();
    // The fallback of -1 tells a value that is gone from one that was set to 0.
    EXPECT_EQ(store->Get<int>("PatientsCured", -1), -1);
}
