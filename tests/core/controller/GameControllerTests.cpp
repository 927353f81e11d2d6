/*
 * Runs the game's start-up in the fixture's scene and checks what GameController does: which
 * events fire in which frame, when it pauses, saves and ends, and how its queues and timers
 * behave. A test usually calls LoadGame and RunUntilRunning, then calls the controller or raises
 * an application event, runs frames, and reads the state, the save store or an EventTrace. The
 * events and the tutorial and payment controllers are shared by the whole program, so tests put
 * back what they switch on. An EventTrace has to be made before LoadGame to see the events of
 * frame 0.
 */
#include "controller/GameSceneFixture.h"

#include "aux_modules/formula_evaluator/IFormulaEvaluatorModule.h"
#include "aux_modules/styles/IStyleModule.h"
#include "commerce/daily/DailyLoginDialog.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Checksum/IChecksumCheckerModule.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/Encryption/IAdvancedEncryptionModule.h"
#include "foundation/modules/FileRequest/IFileRequestModule.h"
#include "foundation/modules/SaveLoad/ISaveLoadAndBackupModule.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/processes/IProcessModule.h"
#include "tutorial/Controller.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/RateUsDialog.h"
#include "world_view/pins/PinKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using QueloHospitalMobile::GameController;
using States = GameController::States;
using QueloTest::GameSceneTest;

/// Every static event of the controller, written down as "<frame> <event>" when it fires.
class EventTrace {
public:
    // Keeps a reference to the caller's frame counter, so a line carries the frame that is current
    // when the event fires. The counter has to outlive the trace, and the trace must stay where it
    // is, because its callbacks hold its address.
    explicit EventTrace(const long long& frame) : frame(frame) {
        const std::pair<GameController::GameDelegate*, const char*> plain[] = {
            {&GameController::Started, "Started"},
            {&GameController::Pause, "Pause"},
            {&GameController::Initialized, "Initialized"},
            {&GameController::Built, "Built"},
            {&GameController::Checked, "Checked"},
            {&GameController::Decrypted, "Decrypted"},
            {&GameController::Requested, "Requested"},
            {&GameController::Loaded, "Loaded"},
            {&GameController::Save, "Save"},
            {&GameController::Resume, "Resume"},
            {&GameController::End, "End"}};
        for (auto [event, name] : plain) {
            connections.push_back(event->Add([this, name = std::string(name)] { Note(name); }));
        }
        // The argument becomes part of the recorded name, so a comparison with
        // "LoadedFrom(States.Loading)" checks it too, and Count("Loaded") does not include this
        // event.
        connections.push_back(GameController::LoadedFrom.Add(
            [this](const std::string& from) { Note("LoadedFrom(" + from + ")"); }));
        const std::pair<GameController::GameTickDelegate*, const char*> ticks[] = {
            {&GameController::PreTick, "PreTick"},
            {&GameController::Tick, "Tick"},
            {&GameController::AfterTick, "AfterTick"},
            {&GameController::TutorialPreTick, "TutorialPreTick"},
            {&GameController::TutorialTick, "TutorialTick"},
            {&GameController::TutorialAfterTick, "TutorialAfterTick"}};
        for (auto [event, name] : ticks) {
            connections.push_back(
                event->Add([this, name = std::string(name)](float) { Note(name); }));
        }
    }

    /// The frame in which `event` first fired, or -1.
    [[nodiscard]] long long FrameOf(const std::string& event, int occurrence = 1) const {
        int seen = 0;
        for (const auto& [frame, name] : lines) {
            // The counter goes up on a matching name alone, because && stops at a false left side.
            // With occurrence 2, "Initialized" skips the one fired at creation and gives the one
            // from start-up; too few matches end in -1.
            if (name == event && ++seen == occurrence) {
                return frame;
            }
        }
        return -1;
    }
    // Names come back in the order they fired, so comparing with a list also checks the order and
    // that no other traced event fired in that frame. A frame without events gives an empty
    // vector.
    [[nodiscard]] std::vector<std::string> InFrame(long long frame) const {
        std::vector<std::string> names;
        for (const auto& [f, name] : lines) {
            if (f == frame) {
                names.push_back(name);
            }
        }
        return names;
    }
    [[nodiscard]] int Count(const std::string& event) const {
        int n = 0;
        for (const auto& line : lines) {
            n += line.second == event ? 1 : 0;
        }
        return n;
    }
    void Clear() { lines.clear(); }

private:
    void Note(std::string name) { lines.emplace_back(frame, std::move(name)); }

    const long long& frame;
    std::vector<std::pair<long long, std::string>> lines;
    // Declared after the lines, so the connections are destroyed before the storage their
    // callbacks write to.
    std::vector<Engine::Connection> connections;
};

TEST_F(GameSceneTest, StartUpFiresOneStateEventPerFrameInOrderThenTicks) {
    EventTrace trace(frame);
    LoadGame();
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(trace.InFrame(0), std::vector<std::string>{"Initialized"})
        << "the controller's own initialisation tells earlier subscribers at creation";

    ASSERT_GT(RunUntilRunning(), 0);
    Frames(3);

    EXPECT_EQ(trace.FrameOf("Started"), 1);
    EXPECT_EQ(trace.FrameOf("Requested"), 2);
    // Loading may take several frames, so the later steps are checked relative to it. Loaded in
    // frame 5, for instance, means Decrypted in 6, Checked in 7, the second Initialized in 8 and
    // Built in some frame after that.
    const long long loaded = trace.FrameOf("Loaded");
    ASSERT_GE(loaded, 3);
    EXPECT_EQ(trace.InFrame(loaded),
              (std::vector<std::string>{"LoadedFrom(States.Loading)", "Loaded"}));
    EXPECT_EQ(trace.FrameOf("Decrypted"), loaded + 1);
    EXPECT_EQ(trace.FrameOf("Checked"), loaded + 2);
    EXPECT_EQ(trace.FrameOf("Initialized", 2), loaded + 3);
    const long long built = trace.FrameOf("Built");
    ASSERT_GT(built, loaded + 3);
    // Built comes from the fixed step, which runs before the frame's updates: the ticks begin
    // in the same frame.
    EXPECT_EQ(trace.InFrame(built),
              (std::vector<std::string>{"Built", "PreTick", "Tick", "AfterTick"}));
    EXPECT_EQ(trace.InFrame(built + 1), (std::vector<std::string>{"PreTick", "Tick", "AfterTick"}));
    EXPECT_EQ(trace.Count("TutorialTick"), 0);
    EXPECT_EQ(trace.Count("Save"), 0);
}

TEST_F(GameSceneTest, ASecondControllerDestroysItselfAndWiresNothing) {
    LoadGame();
    GameController* first = GameController::Instance();
    auto& other = Engine::SceneObject::Create("SecondController");
    other.AddComponent<GameController>();
    // Turns false once the object is gone, so it can be tested after the frame, when the plain
    // reference `other` must no longer be used.
    Engine::Ref<Engine::SceneObject> second(&other);
    Frames(1);
    EXPECT_EQ(GameController::Instance(), first);
    EXPECT_FALSE(second) << "the second controller's object is destroyed";
    EXPECT_GT(RunUntilRunning(), 0);
}

/// For each key, whether the module registry holds a module under it.
template <class... Keys>
std::vector<bool> Registered() {
    // The braces expand to one bool per key, in the order of the template arguments, so a failing
    // comparison shows by position which module is concerned.
    return {(Orvane::Modules::Core::ModuleManager::GetModule<Keys>() != nullptr)...};
}

TEST_F(GameSceneTest, TheControllerRegistersItsFiveModulesAndNoStyleOrFormulaModule) {
    using Orvane::Modules::AdvancedEncryption::IAdvancedEncryptionModule;
    using Orvane::Modules::ChecksumChecker::IChecksumCheckerModule;
    using Orvane::Modules::FileRequest::IFileRequestModule;
    using Orvane::Modules::FormulaEvaluator::IFormulaEvaluatorModule;
    using Orvane::Modules::Processes::IProcessModule;
    using Orvane::Modules::SaveLoad::ISaveLoadAndBackupModule;
    using Orvane::Modules::SaveLoad::ISaveLoadModule;
    using Orvane::Modules::Styles::IStyleModule;
    LoadGame();
    EXPECT_EQ((Registered<ISaveLoadModule, IChecksumCheckerModule, IAdvancedEncryptionModule,
                          IFileRequestModule, IProcessModule>()),
              std::vector<bool>(5, true));
    ASSERT_GT(RunUntilRunning(), 0);
    // The store stands under the plain store interface only; nothing ever registers a style
    // sheet or a formula evaluator.
    EXPECT_EQ((Registered<ISaveLoadAndBackupModule, IStyleModule, IFormulaEvaluatorModule>()),
              std::vector<bool>(3, false));
}

struct PauseCase {
    const char* name;
    std::function<void(GameController&)> before;
    bool paused;
};

TEST_F(GameSceneTest, PauseIsRefusedDuringTutorialVideoOrPurchase) {
    const std::vector<PauseCase> cases = {
        {"nothing running", [](GameController&) {}, true},
        {"tutorial",
         [](GameController&) { Tutorial::Controller::Instance().SetActiveForTests(true); }, false},
        {"rewarded video", [](GameController& c) { c.SetIsVideoActive(true); }, false},
        {"purchase",
         [](GameController&) {
             QueloHospitalMobile::Payment::PaymentManager::Instance().SetIsPurchasing(true);
         },
         false},
    };
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the pause of the case before; otherwise the state would still be Paused after the
        // first case and a refusal could not be seen.
        Controller().PerformResume();
        c.before(Controller());
        Controller().PerformPause(false);
        EXPECT_EQ(Controller().CurrentState() == States::Paused, c.paused);
        // Clears all three activities whichever was started, since one left on would refuse the
        // next pause for the wrong reason.
        Tutorial::Controller::Instance().SetActiveForTests(false);
        Controller().SetIsVideoActive(false);
        QueloHospitalMobile::Payment::PaymentManager::Instance().SetIsPurchasing(false);
    }
}

TEST_F(GameSceneTest, PauseEventOnlyFromTheSystemOnceTheGameStarted) {
    EventTrace trace(frame);
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    // The Pause event needs both a system pause and a started game. The three pauses here give the
    // first without the second, the second without the first, and then both, so the count goes 0,
    // 0, 1.
    Controller().PerformPause(true);
    EXPECT_EQ(trace.Count("Pause"), 0) << "before Play the game has not started";
    Controller().PerformResume();
    Controller().PerformPause(false);
    EXPECT_EQ(trace.Count("Pause"), 0);
    Controller().PerformResume();
    Controller().PerformPause(true);
    EXPECT_EQ(trace.Count("Pause"), 1);
    EXPECT_TRUE(Controller().IsPaused());
    trace.Clear();
    Frames(5);
    EXPECT_EQ(trace.Count("Tick") + trace.Count("TutorialTick"), 0) << "no ticks while paused";
}

TEST_F(GameSceneTest, APauseDuringTheBuildEndsPausedAndBuiltStillFires) {
    EventTrace trace(frame);
    LoadGame();
    // Gives up after 300 frames, so a start-up that never reaches the build fails at the ASSERT
    // and does not hang.
    for (int i = 0; i < 300 && !Controller().IsBuilding(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(Controller().IsBuilding());
    Frames(1);  // the build routine starts
    ASSERT_EQ(trace.Count("Built"), 0);
    Controller().PerformPause(false);
    // The build finishes during these frames although the game is paused. Built fires, but the
    // state must stay Paused and not go on to Running.
    Frames(30);
    EXPECT_EQ(trace.Count("Built"), 1);
    EXPECT_EQ(Controller().CurrentState(), States::Paused);
    EXPECT_EQ(trace.Count("Tick") + trace.Count("TutorialTick"), 0);
    // One frame after the resume gives exactly one tick: those missed during the pause are not
    // made up.
    Controller().PerformResume();
    Frames(1);
    EXPECT_EQ(trace.Count("Tick"), 1);
}

TEST_F(GameSceneTest, SavesAreDroppedWhileTheTutorialRunsAndMadeAtItsEnd) {
    EventTrace trace(frame);
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto& tutorial = Tutorial::Controller::Instance();

    // Marking the tutorial active also switches IsSaveEnabled off. Two ways to a save are then
    // tried, the direct call and the loss of focus.
    tutorial.SetActiveForTests(true);
    EXPECT_FALSE(Controller().IsSaveEnabled);
    Controller().PerformSave();
    Engine::Application::FocusChanged().Raise(false);
    EXPECT_EQ(trace.Count("Save"), 0);
    trace.Clear();
    Frames(2);
    EXPECT_EQ(trace.InFrame(frame),
              (std::vector<std::string>{"TutorialPreTick", "TutorialTick", "TutorialAfterTick"}));

    // Nothing asks for a save here; ending the tutorial makes one itself, without a frame in
    // between.
    tutorial.SetActiveForTests(false);
    EXPECT_TRUE(Controller().IsSaveEnabled);
    EXPECT_EQ(trace.Count("Save"), 1) << "the tutorial's end saves at once";
}

TEST_F(GameSceneTest, LosingFocusQuittingAndASystemPauseAfterPlaySave) {
    EventTrace trace(frame);
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* store = SaveHandler::Module();
    ASSERT_NE(store, nullptr);

    // The count runs on through the test: 0 after this pause, 1 after the lost focus, 2 after a
    // system pause in a game that a resume has started, and 3 after quitting.
    Engine::Application::PauseChanged().Raise(true);
    EXPECT_EQ(trace.Count("Save"), 0) << "a system pause before Play does not save";
    Engine::Application::FocusChanged().Raise(false);
    EXPECT_EQ(trace.Count("Save"), 1) << "losing focus saves even before Play";
    EXPECT_TRUE(std::filesystem::exists(data / "saveGame.txt"));

    Controller().PerformResume();
    Engine::Application::PauseChanged().Raise(true);
    EXPECT_EQ(trace.Count("Save"), 2);
    Engine::Application::Quitting().Raise();
    EXPECT_EQ(trace.Count("Save"), 3);
}

TEST_F(GameSceneTest, EndingSavesWhenAskedThenFiresEndAndQuits) {
    EventTrace trace(frame);
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    Controller().PerformResume();
    trace.Clear();

    // Without a save, End fires in the very next frame. As the frame's sole traced event, it also
    // shows that no tick ran.
    Controller().PerformEnd(false);
    Frames(1);
    EXPECT_EQ(trace.InFrame(frame), std::vector<std::string>{"End"});
    EXPECT_TRUE(Engine::Application::QuitRequested());

    Controller().PerformEnd(true);
    // Cleared after the call, so a Save fired inside PerformEnd itself would be lost and fail the
    // test. The Save belongs to the first of the two frames and End to the second.
    trace.Clear();
    Frames(2);
    EXPECT_EQ(trace.InFrame(frame - 1), std::vector<std::string>{"Save"});
    EXPECT_EQ(trace.InFrame(frame), std::vector<std::string>{"End"});
}

// The program's loop notices the quit at the start of the next frame and still runs that
// frame's updates; an end asked for from a button or a timer runs inside the ticks.
TEST_F(GameSceneTest, AnEndSavesOnceAndFiresEndOnceWhereverItIsAskedFor) {
    EventTrace trace(frame);
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    ASSERT_FALSE(Engine::Application::QuitRequested());

    for (const bool shallSave : {false, true}) {
        SCOPED_TRACE(shallSave ? "saving" : "not saving");
        Controller().PerformResume();
        bool asked = false;
        // The flag makes the callback ask once, even if further ticks come. The callback refers to
        // the flag, and the connection, declared after it, is destroyed first at the end of the
        // round.
        Engine::Connection fromTick = GameController::Tick.Add([&](float) {
            if (!asked) {
                asked = true;
                Controller().PerformEnd(shallSave);
            }
        });
        trace.Clear();
        Frames(4);
        EXPECT_TRUE(asked);
        EXPECT_EQ(trace.Count("Save"), shallSave ? 1 : 0);
        EXPECT_EQ(trace.Count("End"), 1);
        EXPECT_TRUE(Engine::Application::QuitRequested());
        EXPECT_EQ(Controller().CurrentState(), States::Ending);
    }
}

TEST_F(GameSceneTest, RegainingFocusResumesAPausedGame) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    // GameStarted is still false here, as Play was not pressed. Regained focus resumes the game
    // and thereby marks it as started.
    Controller().PerformPause(false);
    EXPECT_FALSE(GameController::GameStarted);
    Engine::Application::FocusChanged().Raise(true);
    EXPECT_EQ(Controller().CurrentState(), States::Running);
    EXPECT_TRUE(GameController::GameStarted);
}

TEST_F(GameSceneTest, RegainedFocusOpensTheDailyLoginUnlessItsSavedDateIsToday) {
    using QueloHospitalMobile::UI::DailyLoginDialog;
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* store = SaveHandler::Module();
    auto& tutorial = Tutorial::Controller::Instance();
    // The played tutorials go into the store before Load, which takes them from there. The
    // calendar needs the transfer tutorial among them, as the end of the test shows.
    tutorial.ResetForTests();
    store->Set<std::string>("PlayedTutorials", "MainTutorial|TransferPatientsTutorial");
    tutorial.Load();
    auto* calendar = QueloHospitalMobile::UI::DialogContainer::Instance().Get<DailyLoginDialog>();
    ASSERT_NE(calendar, nullptr) << "the scene has its calendar";
    auto& daily = *calendar;

    struct Case {
        const char* saved;
        int localOffsetHours;  // the fake clock reads 2026-01-01 12:00 UTC
        bool opens;
    };
    // The saved date is compared by day with the device's local date. At UTC+13 the clock's 12:00
    // becomes 01:00 on 2 January, so a saved 1st is out of date and the 2nd is today. An empty or
    // unreadable value counts as not today and opens the calendar.
    const std::vector<Case> cases = {
        {"", 0, true},
        {"2026-01-01T00:00:00", 0, false},  // today's midnight, as the calendar writes it
        {"2026-01-01", 0, false},
        {"01/01/2026 00:00:00", 0, false},  // the older date form
        {"2025-12-31T00:00:00", 0, true},
        {"2026-01-01T00:00:00", 13, true},  // already the 2nd on the device's local clock
        {"2026-01-02T00:00:00", 13, false},
        {"yesterday", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.saved + "\" at UTC+" +
                     std::to_string(c.localOffsetHours));
        clock.SetLocalOffset(std::chrono::hours(c.localOffsetHours));
        store->Set<std::string>("DailyLogin", c.saved);
        Engine::Application::FocusChanged().Raise(true);
        EXPECT_EQ(daily.IsOpen(), c.opens);
        // A calendar left open by one case would fail the next one that expects it shut.
        daily.Close();
    }

    clock.SetLocalOffset(std::chrono::hours(0));
    // The empty date opened the calendar in the first case, so from here on it is the tutorial
    // state that keeps it closed.
    store->Set<std::string>("DailyLogin", "");
    tutorial.SetActiveForTests(true);
    Engine::Application::FocusChanged().Raise(true);
    EXPECT_FALSE(daily.IsOpen()) << "not while a tutorial runs";
    tutorial.SetActiveForTests(false);
    tutorial.ResetForTests();
    store->Set<std::string>("PlayedTutorials", "MainTutorial");
    tutorial.Load();
    Engine::Application::FocusChanged().Raise(true);
    EXPECT_FALSE(daily.IsOpen()) << "not before the transfer tutorial was played";
}

TEST_F(GameSceneTest, TimeSkipIsTheSkipButtonOfTheTimeSkipDialog) {
    using QueloHospitalMobile::UI::TimeSkipDialog;
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<TimeSkipDialog>();
    ASSERT_NE(dialog, nullptr) << "the scene has its time-skip dialog";
    EXPECT_FALSE(dialog->GetSceneObject().ActiveSelf()) << "hidden until it is set up";
    auto* skip =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(dialog, "btn_Skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(Controller().timeSkip(), skip) << "found below the closed dialog";
}

TEST_F(GameSceneTest, FirstStartGrantIsPaidOnceAndSurvivesAReload) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    const auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();
    const int hard = static_cast<int>(constants.Get("InitialHardCurrency"));
    const int soft = static_cast<int>(constants.Get("InitialSoftCurrency"));
    const int books = static_cast<int>(constants.Get("InitialBooks"));
    // Asks Controller() for the player on each call, so that the second check reads the player of
    // the reloaded scene.
    auto check = [&] {
        auto& player = Controller().Player();
        EXPECT_EQ(player.Get(Currencies::HardCurrency), hard);
        EXPECT_EQ(player.Get(Currencies::SoftCurrency), soft);
        EXPECT_EQ(player.Get(Currencies::Books), books);
    };
    check();
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>("InitializedFirstStart", false));

    // The same check after a reload catches a grant that is paid again: an initial amount of 100
    // would then read 200.
    Controller().PerformSave();
    scenes->LoadScene("Game");
    ASSERT_GT(RunUntilRunning(), 0);
    check();
}

TEST_F(GameSceneTest, ASaveStillBeingWrittenAsTheGameIsTornDownEndsInTheGamesFolder) {
    // Where the data folder would fall back to once the application's state is reset.
    QueloTest::TempDir fallback;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied, because the string behind getenv may change with the next setenv. The pointer is
    // later just compared with null, to tell an unset variable from an empty one.
    const std::string kept = before != nullptr ? before : "";
    ::setenv("XDG_DATA_HOME", fallback.Path().c_str(), 1);
    // The teardown resets the application's state before the modules, as some programs' start
    // order of their files has it, while a large save is still being written.
    static bool applicationFirst = false;
    static const bool joined = [] {
        Engine::ResetList::Join([] {
            // Reads the flag and clears it in one step, so the early reset happens in this test's
            // teardown and not in later ones.
            if (std::exchange(applicationFirst, false)) {
                Engine::Application::Reset();
            }
        });
        return true;
    }();
    (void)joined;
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    // 24 << 20 is 25,165,824 characters, a bulk that lengthens the write. The small entry after it
    // is the one looked for on the next start.
    SaveHandler::Module()->Set<std::string>("LargeValue", std::string(size_t{24} << 20, 'x'));
    SaveHandler::Module()->Set<int>("SavedBeforeTearDown", 1);
    Controller().PerformSave();
    applicationFirst = true;
    EndHarness();
    if (before != nullptr) {
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(std::filesystem::is_empty(fallback.Path())) << "nothing went to another folder";
    StartHarness();
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    EXPECT_EQ(SaveHandler::Module()->Get<int>("SavedBeforeTearDown", 0), 1)
        << "the save written while the game went is the one the next start reads";
}

TEST_F(GameSceneTest, TimedActionsRunOnceWhenDueAndNotDuringTheTutorial) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    std::vector<std::string> ran;
    const auto now = GameController::GlobalTime();
    // Two actions due at the same second must both be kept and run in the order they were added;
    // one must not replace the other.
    GameController::AddGameProcess(now - std::chrono::seconds(1), [&] { ran.push_back("past"); });
    GameController::AddGameProcess(now - std::chrono::seconds(1),
                                   [&] { ran.push_back("same second"); });
    // Runs last of those due, and its exception must end up as one log entry without stopping the
    // game's loop.
    GameController::AddGameProcess(now, [&] {
        ran.push_back("failing");
        throw std::runtime_error("rent check failed");
    });
    // A plain number counts seconds from now, unlike the time points above.
    GameController::AddGameProcess(5, [&] { ran.push_back("in five seconds"); });

    Engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"past", "same second", "failing"}));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    Frames(3);
    EXPECT_EQ(ran.size(), 3u) << "a failing action is not run again";
    EXPECT_FALSE(GameController::GameProcessesEmpty());

    Tutorial::Controller::Instance().SetActiveForTests(true);
    // Ten seconds put the five-second action past its time, so it is the tutorial that holds it
    // back. The first frame after the tutorial runs it.
    clock.AdvanceSeconds(10);
    Frames(2);
    EXPECT_EQ(ran.size(), 3u) << "timed actions get no ticks during the tutorial";
    Tutorial::Controller::Instance().SetActiveForTests(false);
    Frames(1);
    EXPECT_EQ(ran.back(), "in five seconds");
    EXPECT_TRUE(GameController::GameProcessesEmpty());

    // An action that schedules another for its own moment leaves it to the next tick.
    const auto due = GameController::GlobalTime();
    // The new entry is due at once, yet one frame must run "first" alone. If a tick went on until
    // nothing was due, an action that keeps scheduling itself for the same moment would never let
    // it end.
    GameController::AddGameProcess(due, [&] {
        ran.push_back("first");
        GameController::AddGameProcess(due, [&] { ran.push_back("scheduled by first"); });
    });
    Frames(1);
    EXPECT_EQ(ran.back(), "first");
    EXPECT_FALSE(GameController::GameProcessesEmpty());
    Frames(1);
    EXPECT_EQ(ran.back(), "scheduled by first");
    EXPECT_TRUE(GameController::GameProcessesEmpty());
}

TEST_F(GameSceneTest, AutoCollectTakesOneQueuedPinPerFrameAndDropsVanishedOnes) {
    // Pins of a kind without behaviour of its own.
    using Pin = QueloHospitalMobile::Hospital::UI::RoomFinPin;
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto& a = Engine::SceneObject::Create("PinA").AddComponent<Pin>();
    auto& b = Engine::SceneObject::Create("PinB").AddComponent<Pin>();
    auto& c = Engine::SceneObject::Create("PinC").AddComponent<Pin>();
    Controller().AddAutoCollectable(a);
    Controller().AddAutoCollectable(a);
    Controller().AddAutoCollectable(b);
    Controller().AddAutoCollectable(c);
    EXPECT_EQ(Controller().AutoCollectableCount(), 3u) << "a pin is queued once";
    Engine::Destroy(&b.GetSceneObject());
    // One frame takes the count from 3 to 1: PinA is collected, and the destroyed PinB goes
    // without costing a frame of its own. PinC is left for the next frame.
    Frames(1);
    EXPECT_EQ(Controller().AutoCollectableCount(), 1u)
        << "the first pin was collected and the destroyed one dropped";
    Frames(1);
    EXPECT_EQ(Controller().AutoCollectableCount(), 0u);

    // Queued from a tick, a pin is collected at the end of that same frame.
    auto& d = Engine::SceneObject::Create("PinD").AddComponent<Pin>();
    // Doubles as the guard: it stays 0 until the pin is queued, so a later tick would not queue it
    // again. It keeps the queue's length as seen inside the tick, since the queue is empty once
    // the frame is over.
    std::size_t queuedInTick = 0;
    auto once = GameController::Tick.Add([&](float) {
        if (queuedInTick == 0) {
            Controller().AddAutoCollectable(d);
            queuedInTick = Controller().AutoCollectableCount();
        }
    });
    Frames(1);
    EXPECT_EQ(queuedInTick, 1u);
    EXPECT_EQ(Controller().AutoCollectableCount(), 0u);
}

TEST_F(GameSceneTest, AdvertRequestsWithinASecondLeadToOneDisplayASecondAfterTheLast) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* store = SaveHandler::Module();
    store->Set<int>("AdCounter", 12);
    Controller().ShowAds();
    // At 30 frames a second the first check comes 43 frames after the first request but 28, or
    // 0.93 seconds, after the second. A one-second timer counted from the first request would have
    // run out by then. Three more frames make 31, or 1.03 seconds, and the counter falls to 0.
    Frames(15);  // half a second
    Controller().ShowAds();
    Frames(28);
    EXPECT_EQ(store->Get<int>("AdCounter", -1), 12);
    Frames(3);
    EXPECT_EQ(store->Get<int>("AdCounter", -1), 0);
}

TEST_F(GameSceneTest, TheBackKeyOpensTheQuitDialogOnlyWhenNoDialogIsOpen) {
    using QueloHospitalMobile::UI::QuitGameDialog;
    Engine::InputSimulator input(Engine::Input::State());
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* found = QueloHospitalMobile::UI::DialogContainer::Instance().Get<QuitGameDialog>();
    ASSERT_NE(found, nullptr) << "the scene has its quit dialog";
    auto& quit = *found;
    auto& otherObject = Engine::SceneObject::Create("OtherDialog");
    auto& other = otherObject.AddComponent<QueloHospitalMobile::UI::RateUsDialog>();

    // The two obstacles, an open dialog and a running tutorial, are tried one at a time and then
    // removed, so the last press shows that the same key does open the quit dialog once neither is
    // there.
    other.Open();
    input.PressKey(Engine::KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(quit.IsOpen()) << "another dialog is open";
    other.Close();

    Tutorial::Controller::Instance().SetActiveForTests(true);
    input.PressKey(Engine::KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(quit.IsOpen()) << "the back key does nothing during the tutorial";
    Tutorial::Controller::Instance().SetActiveForTests(false);

    input.PressKey(Engine::KeyCode::Escape);
    Frames(3);
    EXPECT_TRUE(quit.IsOpen());
}

}  // namespace
