/*
 * Drives SaveControlHandler by whole UI frames and checks which of its two icons is active. Three
 * tests use a small UiWorld with a store on in-memory files and prefs; the last uses the full game
 * scene. The handler's flag and image references are static and the module registry is global, so
 * the fixture resets both around each test. A change to the store is checked only after a frame
 * has run, while a newly built indicator must be right before any frame.
 */
#include "core/controller/GameSceneFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWorld.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/MemorySaveStorage.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "ui/SaveControlHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::SaveLoad::ISaveLoadModule;
using Orvane::Modules::SaveLoad::SaveLoadAndBackup;

class SaveControlHandlerTest : public ::testing::Test {
protected:
    // These statics outlive a test. Left alone, a dirty flag from one test would decide what the
    // next test's new indicator shows first.
    void SetUp() override {
        SaveControlHandler::dirty = false;
        SaveControlHandler::dirtyImg = {};
        SaveControlHandler::cleanImg = {};
    }
    // A store left registered would carry over into the next test, whose first step may expect to
    // find none.
    void TearDown() override { ModuleManager::UnregisterAllModules(); }

    struct Indicator {
        SceneObject* root = nullptr;
        SceneObject* dirtyIcon = nullptr;
        SceneObject* cleanIcon = nullptr;
    };

    /// The indicator as the game builds it: the two images below a panel of its object.
    Indicator Build(const std::string& name) {
        Indicator made;
        made.root = &ui.Panel(name, nullptr, {0, 0}, {40, 20}, false);
        SceneObject& icons = ui.Panel("icons", made.root, {0, 0}, {40, 20}, false);
        made.dirtyIcon = &ui.Panel("img_DirtyIcon", &icons, {-10, 0}, {14, 14});
        made.cleanIcon = &ui.Panel("img_CleanIcon", &icons, {10, 0}, {14, 14});
        // Added last, once both images exist, because the tests read the icons right after Build
        // with no frame in between.
        made.root->AddComponent<SaveControlHandler>();
        return made;
    }

    // The fixture keeps its own pointer beside the registry's, so a step can unregister the store
    // while the object itself stays alive.
    SaveLoadAndBackup& RegisterStore() {
        store = std::make_shared<SaveLoadAndBackup>("saveGame.txt", "saveGame_backup.txt", "pw",
                                                    files, prefs);
        store->SetCloudUpload({});
        ModuleManager::RegisterModule<ISaveLoadModule>(store);
        return *store;
    }

    // Checks the icons as exact opposites, so showing both or neither fails as well.
    static void ExpectShows(const Indicator& indicator, bool dirty) {
        EXPECT_EQ(indicator.dirtyIcon->ActiveSelf(), dirty);
        EXPECT_EQ(indicator.cleanIcon->ActiveSelf(), !dirty);
        EXPECT_EQ(SaveControlHandler::dirty, dirty);
    }

    QueloTest::UiWorld ui;
    QueloTest::MemorySaveFiles files;
    QueloTest::MemorySavePrefs prefs;
    std::shared_ptr<SaveLoadAndBackup> store;
};

TEST_F(SaveControlHandlerTest, ShowsWhetherTheStoreHoldsUnsavedChanges) {
    const Indicator indicator = Build("SaveControl");
    ExpectShows(indicator, false);  // shown at creation, before any frame

    struct Step {
        const char* what;
        std::function<void()> act;
        bool dirty;  // shown after the next frame
    };
    // The steps share one store and one indicator and run in order, each starting from the state
    // the previous one left. Moving a row changes what the later rows expect.
    const std::vector<Step> steps = {
        {"no store registered yet", [] {}, false},
        {"a new game loaded", [&] { RegisterStore().Load("test"); }, false},
        {"a value set", [&] { store->Set("Coins", 5); }, true},
        {"saved",
         [&] {
             store->Save();
             store->WaitForWrites();
         },
         false},
        {"a missing key read with its fallback", [&] { (void)store->Get("Gems", 3); }, false},
        {"the same value set again", [&] { store->Set("Coins", 5); }, true},
        {"a second save in the same frame as a set",
         [&] {
             // Saves, sets 6 and saves again before the frame, so the indicator must show the
             // state at the frame, which is clean, and not the set in between.
             store->Save();
             store->WaitForWrites();
             store->Set("Coins", 6);
             store->Save();
             store->WaitForWrites();
         },
         false},
        {"set, and the store taken away",
         [&] {
             store->Set("Coins", 7);
             // This frame lets the indicator see the unsaved 7 while the store is still
             // registered. Without it the clean state of the previous step would stay and the row
             // would fail.
             ui.Step();
             ModuleManager::UnregisterAllModules();
         },
         true},
        {"no store: the last state stays", [] {}, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ui.Step();
        ExpectShows(indicator, step.dirty);
    }
}

TEST_F(SaveControlHandlerTest, UsesOnlyImagesOfTheExactNamesBelowIt) {
    SceneObject& root = ui.Panel("SaveControl", nullptr, {0, 0}, {80, 40}, false);
    // Near misses, and an object of the right name that is not an image, come first.
    SceneObject& spaced = ui.Panel("img_DirtyIcon ", &root, {0, 0}, {10, 10});
    SceneObject& cased = ui.Panel("IMG_CleanIcon", &root, {0, 0}, {10, 10});
    SceneObject& notAnImage = ui.Panel("img_DirtyIcon", &root, {0, 0}, {10, 10}, false);
    // The right images sit two levels down, so the search has to go past the direct children.
    SceneObject& deeper = ui.Panel("deeper", &root, {0, 0}, {10, 10}, false);
    SceneObject& dirtyIcon = ui.Panel("img_DirtyIcon", &deeper, {0, 0}, {10, 10});
    SceneObject& cleanIcon = ui.Panel("img_CleanIcon", &deeper, {0, 0}, {10, 10});
    SceneObject& outside = ui.Panel("img_CleanIcon", nullptr, {0, 0}, {10, 10});
    root.AddComponent<SaveControlHandler>();

    RegisterStore().Load("test");
    // In the dirty state the clean icon is switched off, so a wrongly chosen clean image would be
    // found inactive in the loop below.
    store->Set("Coins", 1);
    ui.Step();
    EXPECT_TRUE(dirtyIcon.ActiveSelf());
    EXPECT_FALSE(cleanIcon.ActiveSelf());
    for (SceneObject* untouched : {&spaced, &cased, &notAnImage, &outside}) {
        EXPECT_TRUE(untouched->ActiveSelf()) << untouched->Name();
    }
}

TEST_F(SaveControlHandlerTest, AnIndicatorMadeAfterTheOldOneIsGoneShowsOnItsOwnImages) {
    RegisterStore().Load("test");
    const Indicator first = Build("SaveControl");
    store->Set("Coins", 1);
    ui.Step();
    ExpectShows(first, true);

    Engine::Destroy(first.root);  // its scene ends
    ui.Step();
    // The static reference reads as empty once the old image is gone, so the next indicator has to
    // bind its own.
    ASSERT_FALSE(SaveControlHandler::dirtyImg);

    const Indicator second = Build("SaveControl");
    ExpectShows(second, true);  // the remembered state, at once
    store->Save();
    store->WaitForWrites();
    ui.Step();
    ExpectShows(second, false);
}

// The indicator of the scene "Game" as shipped, through the game's own saves.
using GameSceneTest = QueloTest::GameSceneTest;

TEST_F(GameSceneTest, TheGameSceneShowsTheStoreStateInItsSaveIndicator) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    SceneObject* indicator = SceneObject::Find("SaveControl");
    ASSERT_NE(indicator, nullptr);
    SceneObject* dirtyIcon = indicator->FindChild("img_DirtyIcon");
    SceneObject* cleanIcon = indicator->FindChild("img_CleanIcon");
    ASSERT_NE(dirtyIcon, nullptr);
    ASSERT_NE(cleanIcon, nullptr);
    auto* store = SaveHandler::Module();
    ASSERT_NE(store, nullptr);

    Frames(1);
    // The state after loading is not fixed here, so the icons are compared with the store and not
    // with a constant.
    EXPECT_EQ(dirtyIcon->ActiveSelf(), store->IsDirty());
    EXPECT_NE(cleanIcon->ActiveSelf(), store->IsDirty());

    Engine::Application::FocusChanged().Raise(false);  // the game saves
    // The save has to be done before the next frame; that frame is then needed only for the icons
    // to follow.
    ASSERT_FALSE(store->IsDirty());
    Frames(1);
    EXPECT_FALSE(dirtyIcon->ActiveSelf());
    EXPECT_TRUE(cleanIcon->ActiveSelf());

    store->Set("Coins", 1);
    Frames(1);
    EXPECT_TRUE(dirtyIcon->ActiveSelf());
    EXPECT_FALSE(cleanIcon->ActiveSelf());
}

}  // namespace
