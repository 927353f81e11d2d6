// Which tutorial starts, in the order of the tutorials, from what the game looks like, and the
// break room held back until its tutorial.
#include "engine/io/Prefs.h"
#include "tutorial/Controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tutorial::Controller;
using Tutorial::TutorialChecker;
using Tutorial::Tutorials;

// What the checker gets to see of the game. The table below fills it by position, so the order of
// the fields must not change: {6, {}, false, false, 5, true} is level 6, no rooms, no dialog, no
// tired doctor, 5 books and an idle doctor. Fields left out keep their defaults.
struct Game {
    int level = 1;
    std::vector<std::string> unlocked;
    bool dialogOpen = false;
    bool tiredDoctor = false;
    int books = 0;
    bool idleDoctor = false;
    bool powerPin = false;
};

class CheckerTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture and read its game member at call time, so a test changes
    // the game just by assigning to it and need not set the world again.
    void SetUp() override {
        Controller::Instance().ResetForTests();
        TutorialChecker::World world;
        world.playerLevel = [this] { return game.level; };
        world.unlockedRooms = [this] { return game.unlocked; };
        world.anyDialogOpen = [this] { return game.dialogOpen; };
        world.anyDoctorNeedsRecovery = [this] { return game.tiredDoctor; };
        world.books = [this] { return game.books; };
        world.idleDoctorInTreatmentRoom = [this] { return game.idleDoctor; };
        world.powerPinPatientAvailable = [this] { return game.powerPin; };
        TutorialChecker::SetWorld(world);
        // The preference outlives the fixture, so tests that switch it off get it back on here,
        // and TearDown deletes it.
        Engine::Prefs::SetInt("TutorialsEnabled", 1);
    }
    void TearDown() override {
        // The callbacks point into this fixture, which is about to be destroyed, so they must be
        // replaced before that.
        TutorialChecker::SetWorld({});
        Controller::Instance().ResetForTests();
        Engine::Prefs::DeleteKey("TutorialsEnabled");
    }
    /// The first tutorial whose rule holds, as the start check walks them.
    static std::string Due() {
        // Walks the enum in the order of its value table, which is what gives earlier tutorials
        // priority. It only asks whether a tutorial may play and starts none.
        for (const auto& [value, name] : EnumTraits<Tutorials>::Values) {
            if (TutorialChecker::CanPlayTutorial(value)) {
                return std::string(name);
            }
        }
        return "none";
    }
    /// Plays the tutorials through, each as a script of one tap-to-continue step.
    static void Played(const std::vector<Tutorials>& tutorials) {
        Controller& runner = Controller::Instance();
        for (Tutorials t : tutorials) {
            // The script is put together around the tutorial's own configuration name, so that
            // finishing it marks that tutorial as played.
            runner.LoadTutorial(
                R"({"name": ")" + Tutorial::ConfigurationName(t) +
                R"(", "steps": [{"name": "S", "tabToContinue": true, "hasGuide": false,
                "animation": "", "textItemCount": 1, "requirements": [],
                "horizontalPosition": 0, "verticalPosition": 0}]})");
            // The order is fixed: load, go to the start, listen for events, then act on the
            // current step, which is dereferenced without a check. One click ends the only step
            // because tabToContinue is set.
            runner.SetToStart();
            runner.InitializeEventListening();  // as the game does when a tutorial starts
            runner.CurrentStep()->PerformAction("Click", "", 1, true);
        }
    }
    Game game;
};

TEST_F(CheckerTest, TheFirstDueTutorialInTheirOrderWins_Table) {
    using T = Tutorials;
    // The practice is listed twice on purpose. Each entry stands for one unlocked room, and
    // BuildRooms needs two practices.
    const std::vector<std::string> all = {"general_medical_practice", "general_medical_practice",
                                          "break", "pharmacy_04"};
    const std::vector<std::string> gmp2 = {"general_medical_practice", "general_medical_practice"};
    const struct {
        const char* what;
        // Cases that expect "none" list the tutorials that would otherwise be due. The level 6
        // case, for one, has TransferPatients played, since that one is due from level 5 and would
        // hide that training is still held back.
        std::vector<T> played;
        Game game;
        std::string due;
    } cases[] = {
        {"level 1 starts the first tutorial even when others hold",
         {},
         {1, all, false, true},
         "Main"},
        {"the first tutorial only at level 1", {}, {2, {}}, "none"},
        {"a second practice unlocked", {T::Main}, {3, gmp2}, "BuildRooms"},
        {"one practice is not enough", {T::Main}, {3, {"general_medical_practice"}}, "none"},
        {"an open dialog holds every tutorial back", {}, {1, all, true}, "none"},
        {"a tired doctor and the break room come before the pharmacy",
         {T::Main},
         {4, {"break", "pharmacy_04"}, false, true},
         "BreakRoom"},
        {"the break room without a tired doctor", {T::Main}, {4, {"break"}}, "none"},
        {"the pharmacy", {T::Main}, {4, {"pharmacy_04"}}, "Pharmacy"},
        {"transfers from level 5", {T::Main}, {5, {}}, "TransferPatients"},
        {"training never at level 6",
         {T::Main, T::TransferPatients},
         {6, {}, false, false, 5, true},
         "none"},
        {"training at level 7 with a book and an idle doctor",
         {T::Main},
         {7, {}, false, false, 1, true},
         "Training"},
        {"training without books",
         {T::Main, T::TransferPatients},
         {7, {}, false, false, 0, true},
         "none"},
        {"training without an idle doctor",
         {T::Main, T::TransferPatients},
         {7, {}, false, false, 3, false},
         "none"},
        {"a power-pin patient", {T::Main}, {2, {}, false, false, 0, false, true}, "PowerPin"},
        {"boosters from level 10", {T::Main, T::TransferPatients}, {10, {}}, "Booster"},
        {"swapping rooms never starts from the check",
         {T::Main, T::TransferPatients, T::Booster},
         {40, {}},
         "none"},
    };
    for (const auto& c : cases) {
        // Played tutorials are remembered by the controller, so without this reset a case would
        // inherit those of the cases before it.
        Controller::Instance().ResetForTests();
        Played(c.played);
        game = c.game;
        EXPECT_EQ(Due(), c.due) << c.what;
    }
}

TEST_F(CheckerTest, TheCheckStartsTheDueTutorialUnlessOffOrOneRuns) {
    auto& scripts = Tutorial::TutorialRequests::Instance();
    auto& main = *scripts.Requests().front();
    // The script below replaces that of the first request, so make sure that it is the main
    // tutorial, the one due at the default level 1.
    ASSERT_EQ(main.Name(), "MainTutorial");
    // An unfinished JSON object that stops right after "name":. Each use adds the step's name and
    // the closing brace, which gives two steps that differ only in name.
    const std::string tap = R"({"tabToContinue": true, "hasGuide": false, "animation": "",
        "textItemCount": 1, "requirements": [], "horizontalPosition": 0, "verticalPosition": 0, "name": )";
    main.SetLoaded(R"({"name": "MainTutorial", "steps": [)" + tap + R"("FirstPatient"}, )" + tap +
                   R"("Second"}]})");
    int checks = 0;
    // Counts the checks that really take place. With tutorials off the count must stay 0; the
    // three later calls raise it to 3, although a tutorial is already running at the second and
    // third.
    auto counting = TutorialChecker::Invoked.Add([&] { ++checks; });

    Engine::Prefs::SetInt("TutorialsEnabled", 0);
    TutorialChecker::InvokeTutorial();
    EXPECT_FALSE(Controller::Instance().IsActive());
    EXPECT_EQ(checks, 0);
    Engine::Prefs::SetInt("TutorialsEnabled", 1);
    TutorialChecker::InvokeTutorial();
    EXPECT_TRUE(Controller::Instance().IsRunning());
    Controller::Instance().InitializeEventListening();  // as the game does when a tutorial starts
    EXPECT_EQ(Controller::Instance().CurrentStep()->Name(), "FirstPatient");
    // A second check while the tutorial runs must leave it at its step.
    TutorialChecker::InvokeTutorial();
    EXPECT_EQ(Controller::Instance().CurrentStep()->Name(), "FirstPatient");
    // Moves past the first step, so that the next check can show a restart: a restarted tutorial
    // would be back at "FirstPatient", while one that goes on has no current step until the second
    // begins.
    Controller::Instance().CurrentStep()->PerformAction("Click", "", 1, true);
    TutorialChecker::InvokeTutorial();
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(Controller::Instance().IsRunning()) << "a running tutorial goes on where it is";
    EXPECT_EQ(Controller::Instance().CurrentStep(), nullptr) << "its next step still pending";
    // The request belongs to a shared singleton, so the script set above is cleared for the tests
    // that follow.
    main.SetLoaded("");
}

TEST_F(CheckerTest, TheBreakRoomWaitsForItsTutorialUnlessTutorialsAreOff) {
    // Only the break room is held back here: the pharmacy counts as unlocked although its tutorial
    // has not been played either.
    EXPECT_FALSE(TutorialChecker::UnlockedByTutorial("break"));
    EXPECT_TRUE(TutorialChecker::UnlockedByTutorial("pharmacy_04"));
    Controller::Instance().SetActiveForTests(true, Tutorials::BreakRoom);
    EXPECT_TRUE(TutorialChecker::UnlockedByTutorial("break")) << "while its tutorial runs";
    Controller::Instance().SetActiveForTests(false);
    // Having been active is not enough. When the tutorial stops without being played through, the
    // room is held back again.
    EXPECT_FALSE(TutorialChecker::UnlockedByTutorial("break"));
    Played({Tutorials::BreakRoom});
    EXPECT_TRUE(TutorialChecker::UnlockedByTutorial("break")) << "once played";
    // Forgets the played tutorial, so that the last check rests on the preference alone.
    Controller::Instance().ResetForTests();
    Engine::Prefs::SetInt("TutorialsEnabled", 0);
    EXPECT_TRUE(TutorialChecker::UnlockedByTutorial("break"));
}

}  // namespace
