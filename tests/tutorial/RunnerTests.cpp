// The tutorial runner on its own: a script is loaded, started, its steps activated one after
// another with their delays, reports accepted once the guide has arrived, jumps, the end and the
// played list in the save store.
#include "core/game/Game.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/MemorySaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "tutorial/Controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Game;
using Tutorial::Controller;
using Tutorial::Interactions;
using Tutorial::ListenerEventArgs;
using Tutorial::Step;
using Tutorial::TutorialException;

/// A step as a script writes it: `wants` is the interaction awaited on the trigger "T".
std::string StepJson(const std::string& name, bool guide, Interactions wants, bool tap = false) {
    // With Interactions::None the list stays empty, which makes a step that no report can finish
    // by itself.
    std::string requirements;
    if (wants != Interactions::None) {
        // The interaction goes in as its number, as scripts hold it. With amount 1 and isNecessary
        // true, a single matching report on "T" is enough to finish the step.
        requirements = R"({"name": 1, "interaction": )" + std::to_string(static_cast<int>(wants)) +
                       R"(, "trigger": "T", "amount": 1, "isNecessary": true})";
    }
    return R"({"name": ")" + name + R"(", "tabToContinue": )" + (tap ? "true" : "false") +
           R"(, "hasGuide": )" + (guide ? "true" : "false") +
           R"(, "animation": "idle", "textItemCount": 1, "requirements": [)" + requirements +
           R"(], "horizontalPosition": 0.5, "verticalPosition": 0.5})";
}
// The separator goes in front of each step but the first, because JSON allows no trailing comma.
// The script name matters beyond the text: the runner derives the tutorial, the save key and the
// played entry from it.
std::string Script(const std::string& name, const std::vector<std::string>& steps) {
    std::string text = R"({"name": ")" + name + R"(", "steps": [)";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        text += (i > 0 ? ", " : "") + steps[i];
    }
    return text + "]}";
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store has to be registered before Load below, since Load takes the played list from
        // it.
        store = std::make_shared<Orvane::Modules::SaveLoad::SaveLoadAndBackup>(
            "saveGame.txt", "saveGame_backup.txt", "pw", files, prefs);
        Orvane::Modules::Core::ModuleManager::RegisterModule<
            Orvane::Modules::SaveLoad::ISaveLoadModule>(store);
        // The runner is one instance shared by the whole test program, so what an earlier test
        // left loaded or played must go before this one loads its own state.
        runner().ResetForTests();
        runner().Load();
        // The guide of the scene, and the order in which the runner's events arrive.
        auto& scene = runner().SceneHooks();
        scene.findGuide = [this]() -> Engine::Event<>& { return guideArrived; };
        // The hook logs "on" and "off" while the events below log "+" and "-", so the log shows
        // their order: the hook comes before StepActivated when a step begins, but after
        // StepDeactivated when it ends.
        scene.invokeAction = [this](const std::string&, Tutorial::CallType type,
                                    const std::string& step) {
            log.push_back((type == Tutorial::CallType::Activation ? "on " : "off ") + step);
        };
        scene.enableRequiredTriggers = [this](const Step& s) {
            log.push_back("unlock " + s.Name());
        };
        // Started arrives before the first step is activated, so listening is set up in time for
        // that step. A test that reaches a step without Started has to call
        // InitializeEventListening itself.
        connections.push_back(runner().Started.Add([this] {
            log.emplace_back("Started");
            runner().InitializeEventListening();
        }));
        connections.push_back(runner().Ended.Add([this] { log.emplace_back("Ended"); }));
        connections.push_back(
            runner().StepActivated.Add([this](Step& s) { log.push_back("+" + s.Name()); }));
        connections.push_back(
            runner().StepDeactivated.Add([this](Step& s) { log.push_back("-" + s.Name()); }));
        connections.push_back(
            runner().GuideMoveIn.Add([this](Step& s) { log.push_back("in " + s.Name()); }));
        connections.push_back(
            runner().GuideMoveOut.Add([this](Step& s) { log.push_back("out " + s.Name()); }));
    }
    void TearDown() override {
        // The handlers write to this fixture's log, so they are disconnected first, while the log
        // still exists and before the shared runner is reset.
        connections.clear();
        runner().ResetForTests();
        Orvane::Modules::Core::ModuleManager::UnregisterAllModules();
    }
    static Controller& runner() { return Controller::Instance(); }
    static void Report(Interactions kind, const std::string& path = "T") {
        runner().OnInteraction(ListenerEventArgs{kind, path});
    }
    // The runner's delays advance with this event, so a test passes time by naming the seconds and
    // never has to sleep.
    static void Tick(float seconds) { Game::TutorialTick.Raise(seconds); }
    // Between two steps there is no current step, so "(none)" is the expected answer while a delay
    // is running, not a sign that the tutorial is over.
    [[nodiscard]] std::string CurrentName() const {
        return runner().CurrentStep() != nullptr ? runner().CurrentStep()->Name() : "(none)";
    }
    // Reading also empties the log, so an expectation covers just what happened since the previous
    // call. A bare Log() throws away events that the test does not care about.
    std::string Log() {
        std::string text;
        for (const auto& line : log) {
            text += (text.empty() ? "" : ", ") + line;
        }
        log.clear();
        return text;
    }

    // Members are destroyed in reverse order: the connections go before the log and the guide
    // event, and the store before the files and prefs handed to it. Keep that order when adding
    // members.
    Engine::FakeClock clock;
    QueloTest::MemorySaveFiles files;
    QueloTest::MemorySavePrefs prefs;
    std::shared_ptr<Orvane::Modules::SaveLoad::SaveLoadAndBackup> store;
    Engine::Event<> guideArrived;
    std::vector<std::string> log;
    std::vector<Engine::Connection> connections;
};

TEST_F(RunnerTest, WithNothingLoadedTheRunnerIsIdleInTheMainTutorial) {
    EXPECT_FALSE(runner().IsActive());
    EXPECT_EQ(runner().Current(), Tutorial::Tutorials::Main);
    EXPECT_TRUE(runner().IsInMainTutorial());
    try {
        runner().SetToStart();
        // Reached only if the call above did not throw. The try form lets the catch compare the
        // exact message as well as the exception type.
        ADD_FAILURE();
    } catch (const TutorialException& e) {
        EXPECT_STREQ(e.what(), "No config loaded!");
    }
}

TEST_F(RunnerTest, LoadingKeepsTheFirstScriptSkipsPlayedOnesAndRefusesAnother) {
    const std::string main = Script("MainTutorial", {StepJson("A", false, Interactions::Button),
                                                     StepJson("B", false, Interactions::Button)});
    runner().LoadTutorial(main);
    EXPECT_TRUE(runner().IsActive()) << "loaded, not started, already active";
    runner().SetToStart();
    runner().LoadTutorial(main);
    EXPECT_EQ(CurrentName(), "A") << "the same script again keeps the one running";
    try {
        // A different script is refused while one is loaded. The message gives the refused name
        // first and the loaded one last, and the check after the catch shows that the refusal
        // leaves the loaded tutorial in place.
        runner().LoadTutorial(
            Script("PharmacyTutorial", {StepJson("P", false, Interactions::Button)}));
        ADD_FAILURE();
    } catch (const TutorialException& e) {
        EXPECT_STREQ(
            e.what(),
            "Unable to load 'PharmacyTutorial'! Loaded already another tutorial! MainTutorial");
    }
    EXPECT_EQ(runner().Current(), Tutorial::Tutorials::Main);
}

TEST_F(RunnerTest, StepsFollowEachOtherAfterTheirDelaysAndTheLastEndsTheTutorial) {
    // C differs from A and B in two ways that matter below: it has a guide, which doubles the
    // delay before it, and it waits for a process instead of a button.
    runner().LoadTutorial(Script(
        "BuildRoomsTutorial",
        {StepJson("A", false, Interactions::Button), StepJson("B", false, Interactions::Button),
         StepJson("C", true, Interactions::StartProcess)}));
    runner().SetToStart();
    EXPECT_EQ(Log(), "Started, on A, +A") << "Started first, the first step active at once";
    guideArrived.Raise();  // the first tutorial of a run takes reports once the guide is there
    EXPECT_EQ(Log(), "unlock A");
    // The key is built from the script's name, "Added" + "BuildRoomsTutorial" + "Values", and is
    // already set while the first step is still active.
    EXPECT_EQ(store->Get<bool>("AddedBuildRoomsTutorialValues", false), true);
    // The report ends A at once, but B is not activated in the same call; it waits for ticks to
    // add up to its delay.
    Report(Interactions::Button);
    EXPECT_EQ(Log(), "-A, off A");
    EXPECT_EQ(CurrentName(), "(none)");
    Tick(0.2f);
    EXPECT_EQ(CurrentName(), "(none)") << "0.25 s before a step without a guide";
    // 0.2 + 0.05 brings the sum to 0.25, so delays add up over several ticks and the step begins
    // on the tick that reaches the limit.
    Tick(0.05f);
    EXPECT_EQ(CurrentName(), "B");
    EXPECT_EQ(Log(), "on B, +B, unlock B") << "the gate locks at +B, then unlocks";
    Report(Interactions::Button);
    Tick(0.45f);
    EXPECT_EQ(CurrentName(), "(none)") << "0.5 s before a step with a guide";
    Tick(0.05f);
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_EQ(Log(), "-B, off B, on C, +C, in C, unlock C");
    // The guide has not been reported as arrived for C, yet the report counts. Had C waited for a
    // button, it would have been ignored until guideArrived. The guide leaves before the step is
    // deactivated, and Ended comes last.
    Report(Interactions::StartProcess);  // a guided step that waits for a process takes it at once
    EXPECT_EQ(Log(), "out C, -C, off C, Ended");
    EXPECT_FALSE(runner().IsActive());
    EXPECT_TRUE(runner().HasPlayed(Tutorial::Tutorials::BuildRooms));
}

TEST_F(RunnerTest, AGuidedStepWaitingForTheUserTakesReportsOnlyOnceTheGuideHasArrived) {
    runner().LoadTutorial(Script("MainTutorial", {StepJson("A", true, Interactions::Button),
                                                  StepJson("B", false, Interactions::RoomClick),
                                                  StepJson("C", true, Interactions::Click)}));
    runner().SetToStart();
    EXPECT_FALSE(runner().MayPerformCheck()) << "the first tutorial of a run waits for the guide";
    Report(Interactions::Button);
    EXPECT_EQ(CurrentName(), "A") << "a press before the guide has arrived is ignored";
    Log();
    guideArrived.Raise();
    // Nothing but the unlock follows, so the early press was dropped and not kept for later. The
    // same press has to be reported again to finish A.
    EXPECT_EQ(Log(), "unlock A");
    Report(Interactions::Button);
    // One tick covers the whole 0.25 s before B. The guide's arrival at A still counts here, so B
    // takes its report without another one.
    Tick(0.25f);
    Report(Interactions::RoomClick);  // no guide: taken at once
    EXPECT_EQ(CurrentName(), "(none)");
    Tick(0.5f);
    EXPECT_EQ(CurrentName(), "C");
    // Activating a guided step that waits for the user closes the check again, although the guide
    // had already arrived once in this run.
    EXPECT_FALSE(runner().MayPerformCheck());
    Report(Interactions::Click, "");
    EXPECT_EQ(CurrentName(), "C") << "waits for the guide again";
    guideArrived.Raise();
    Report(Interactions::Click, "T");
    EXPECT_FALSE(runner().IsActive());
}

TEST_F(RunnerTest, JumpsGoToANamedStepTheNextOrTheLast) {
    runner().LoadTutorial(Script("PharmacyTutorial", {StepJson("A", false, Interactions::Button),
                                                      StepJson("B", false, Interactions::Button),
                                                      StepJson("C", false, Interactions::Button)}));
    runner().SetToStart();
    Log();
    runner().SetToStep("A");
    EXPECT_EQ(Log(), "") << "the active step's own name changes nothing";
    try {
        // An unknown name throws and leaves the runner usable, as the jump to B right after it
        // shows.
        runner().SetToStep("Nowhere");
        ADD_FAILURE();
    } catch (const TutorialException& e) {
        EXPECT_STREQ(e.what(), "Config contains no steps! PharmacyTutorial");
    }
    // No "-A, off A" appears, so code that relies on StepDeactivated to tidy up is not called for
    // a step left by such a jump.
    runner().SetToStep("B");
    EXPECT_EQ(Log(), "on B, +B") << "outside building rooms the step is replaced, not ended";
    // The second argument counts as time already passed, not as time to wait. The step still needs
    // a tick to begin, but one of zero seconds will do, because 1 is beyond the 0.25 s limit.
    runner().SetToNextStep(true, 1);
    EXPECT_EQ(CurrentName(), "(none)");
    Tick(0.0f);
    EXPECT_EQ(CurrentName(), "C") << "a delay of 1 is already past the threshold";
    try {
        // C is the last step, so there is nothing to move to. The throw comes before the active
        // step is touched, and C stays current.
        runner().SetToNextStep(true, 1);
        ADD_FAILURE();
    } catch (const TutorialException& e) {
        EXPECT_STREQ(e.what(), "No more steps found!");
    }
    EXPECT_EQ(CurrentName(), "C");
}

TEST_F(RunnerTest, InBuildingRoomsAJumpEndsTheActiveStepFirst) {
    runner().LoadTutorial(Script(
        "BuildRoomsTutorial",
        {StepJson("A", false, Interactions::Button), StepJson("B", false, Interactions::Button),
         StepJson("CollectFinishedRoom", false, Interactions::PinClick)}));
    runner().SetToStart();
    Log();
    // Ending A normally lines up B after 0.25 s. The jump has to cancel that, or the one-second
    // tick below would replace the chosen step with B.
    runner().SetToStep("CollectFinishedRoom");
    EXPECT_EQ(
        Log(),
        "-A, off A, on CollectFinishedRoom, +CollectFinishedRoom, unlock CollectFinishedRoom");
    Tick(1.0f);
    EXPECT_EQ(CurrentName(), "CollectFinishedRoom") << "the pending next step was replaced";
}

TEST_F(RunnerTest, SetToEndActivatesTheLastStepWithoutStartingAgain) {
    runner().LoadTutorial(
        Script("MainTutorial", {StepJson("A", false, Interactions::Button),
                                StepJson("CollectTreatment", false, Interactions::PinClick)}));
    // SetToEnd does not raise Started, so the fixture's handler never runs and listening is set up
    // by hand.
    runner().InitializeEventListening();
    runner().SetToEnd();
    EXPECT_EQ(Log(), "on CollectTreatment, +CollectTreatment");
    // The values flag is written on this path too, not just when a tutorial begins at its first
    // step.
    EXPECT_TRUE(store->Get<bool>("AddedMainTutorialValues", false));
}

TEST_F(RunnerTest, FinishedTutorialsAreStoredInTheirOrderAndTheBoosterSetsTheDailyBoost) {
    runner().LoadTutorial(Script("MainTutorial", {StepJson("A", false, Interactions::Button)}));
    runner().SetToStart();
    guideArrived.Raise();
    Report(Interactions::Button);
    EXPECT_EQ(store->Get<std::string>("PlayedTutorials", std::string()), "MainTutorial");
    EXPECT_FALSE(store->ContainsKey("DailyBoostUnlockTime"));
    // Loading a played script is passed over silently: no exception, and nothing becomes active.
    runner().LoadTutorial(Script("MainTutorial", {StepJson("A", false, Interactions::Button)}));
    EXPECT_FALSE(runner().IsActive()) << "a played script is not loaded again";

    // A second tutorial can be loaded here because the first has ended; while that one was still
    // loaded this would throw.
    runner().LoadTutorial(
        Script("BoosterTutorial", {StepJson("ViewShop", false, Interactions::Button)}));
    runner().SetToStart();
    // No guideArrived is raised for this tutorial. The wait at an unguided first step applies to
    // the first tutorial of a run, and MainTutorial has already met it.
    Report(Interactions::Button);
    EXPECT_EQ(store->Get<std::string>("PlayedTutorials", std::string()),
              "MainTutorial|BoosterTutorial");
    // The stored time is compared as exact text, which works because the fixture's fake clock does
    // not move between the runner's reading and this one.
    EXPECT_EQ(store->Get<std::string>("DailyBoostUnlockTime", std::string()),
              Engine::UtcText(Engine::Clock::UtcNow() + std::chrono::hours(24)));

    store->Set<std::string>("PlayedTutorials", "");
    // Load does not read the store again, so overwriting the key has no effect on what the runner
    // remembers. ResetForTests is what makes the next Load read it, as the following test does.
    runner().Load();
    EXPECT_TRUE(runner().HasPlayed("BoosterTutorial")) << "the list is read once a run";
}

TEST_F(RunnerTest, ThePlayedListIsReadFromTheStoreAndComparedExactly) {
    store->Set<std::string>("PlayedTutorials", "SwapRoomsTutorial|MainTutorial");
    // SetUp has already called Load with no list stored, so the runner must be reset before it
    // will notice the value set above.
    runner().ResetForTests();
    runner().Load();
    EXPECT_TRUE(runner().HasPlayed(Tutorial::Tutorials::SwapRooms));
    EXPECT_TRUE(runner().HasPlayed("MainTutorial"));
    EXPECT_FALSE(runner().HasPlayed("maintutorial")) << "compared exactly";
}

TEST_F(RunnerTest, TheBreakRoomsLastStepKeepsOnlyTheSideOfTheTiredDoctor) {
    // The raw string needs the J delimiter because the triggers contain a closing parenthesis
    // followed by a quote, which would end a plain raw string early. Both requirements are
    // optional and differ only in name and side.
    const std::string addNewDoctor =
        R"J({"name": "AddNewDoctor", "tabToContinue": false, "hasGuide": false,
        "animation": "", "textItemCount": 0, "horizontalPosition": 0, "verticalPosition": 0, "requirements": [
        {"name": 1, "interaction": 3, "trigger": "Floor > Room(left)", "amount": 1, "isNecessary": false},
        {"name": 2, "interaction": 3, "trigger": "Floor > Room(right)", "amount": 1, "isNecessary": false}]})J";
    for (const bool left : {true, false}) {
        // Without this reset the second pass would keep the script of the first, since loading the
        // same name again changes nothing, and the right side would already have been removed from
        // it.
        runner().ResetForTests();
        runner().LoadTutorial(
            Script("BreakRoomTutorial",
                   {StepJson("DoctorsAreTired", false, Interactions::Button), addNewDoctor}));
        runner().CleanUpRequierements(left);
        const auto& kept = runner().Config()->Steps()[1].Requirements();
        // An ASSERT, because kept[0] below must not be read from an empty list.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].Trigger(), left ? "Floor > Room(left)" : "Floor > Room(right)");
    }
    // This works on the script left by the last pass, where the right side was kept, so the count
    // of 1 means that nothing more was removed.
    runner().CleanUpRequierements(std::nullopt);
    EXPECT_EQ(runner().Config()->Steps()[1].Requirements().size(), 1u) << "no tired doctor: kept";
}

}  // namespace
