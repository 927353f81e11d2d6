/*
 * Drives coroutine routines through simulated frames and checks in which frame and phase they
 * resume, and when stopping them destroys their coroutine frames. The earlier tests use a bare
 * RoutineScheduler stepped by Frames; the component tests let a SceneManager run the phases, so
 * that destroying, deactivating or disabling an owner takes part. Routines report through
 * references or pointers to counters, vectors and journals held by the test or a component, and
 * those must outlive the routine. Starting a routine runs it up to its first wait at once, so
 * counters usually stand at 1 before any frame has run.
 */
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWaits.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// A frame is longer than a fixed step, so a frame at normal speed takes one or two of them: one in
// frame 1, two in frame 2.
constexpr double kDelta = 1.0 / 30.0;
constexpr double kFixedStep = 0.02;

/// Frames the way the frame loop does: time advances by kDelta (scaled by `timeScale`), fixed
/// steps catch up with game time, then the due routines and the end-of-frame ones run.
class Frames {
public:
    explicit Frames(RoutineScheduler& s) : scheduler(s) {}

    // Both clocks are advanced before BeginFrame, so waits are judged by the time of the frame
    // being run. A time scale of 0 stops the scaled clock and with it the fixed steps, while real
    // time goes on.
    void Step() {
        scaled += kDelta * timeScale;
        real += kDelta;
        scheduler.BeginFrame(scaled, real);
        // The small tolerance absorbs rounding in the summed times. After frame 3 both clocks
        // should stand at 0.1 (3 / 30 and 5 * 0.02), and without it the fifth fixed step could
        // slip into frame 4.
        while (fixedTime + kFixedStep <= scaled + 1e-9) {
            fixedTime += kFixedStep;
            scheduler.RunFixedStep();
        }
        scheduler.RunDue();
        scheduler.RunEndOfFrame();
    }

    // Held by reference, so the scheduler has to be declared before its Frames.
    RoutineScheduler& scheduler;
    double timeScale = 1.0;
    double scaled = 0.0;
    double real = 0.0;
    double fixedTime = 0.0;
};

// The wait is a by-value parameter and so is kept in the coroutine frame while the routine is
// suspended. The scheduler and the vector are references and must outlive the routine.
template <class Wait>
Routine WaitThenRecord(RoutineScheduler& s, std::vector<std::uint64_t>& resumedAt, Wait wait) {
    co_await std::move(wait);
    resumedAt.push_back(s.Frame());
}

struct WaitCase {
    const char* name;
    // Builds the routine without starting it. The flag comes by reference, so a predicate made
    // here sees the value the test sets later.
    std::function<Routine(RoutineScheduler&, std::vector<std::uint64_t>&, bool& flag)> start;
    double timeScale;
    int setFlagAtFrame;  // frame in which `flag` becomes true before the routines run, or -1
    std::uint64_t resumedInFrame;
};

// A wait whose end is decided by outside state: it keeps a reference, not a copy, so IsDone
// answers with the flag's present value.
class FlagSource : public IRoutineWait {
public:
    explicit FlagSource(const bool& f) : flag(f) {}
    [[nodiscard]] bool IsDone() const override { return flag; }

private:
    const bool& flag;
};

Routine WaitForSource(RoutineScheduler& s, std::vector<std::uint64_t>& resumedAt,
                      const bool& flag) {
    // As a local of the coroutine the source lives in its frame, and so is still there whenever
    // the suspended wait is asked whether it is done.
    FlagSource source(flag);
    co_await WaitFor{source};
    resumedAt.push_back(s.Frame());
}

// Expected frames follow from 1/30 second a frame: 2.5 seconds is 75 frames, and 1 second at half
// speed is 60. 0.1f lies slightly above three frames' time, so its row also demands that rounding
// does not cost a fourth frame.
TEST(Routine, EveryWaitResumesInTheRightFrame_Table) {
    const std::vector<WaitCase> cases = {
        {"next frame",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForNextFrame{}); }, 1.0, -1,
         1},
        {"zero seconds still waits a frame",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForSeconds{0.0f}); }, 1.0,
         -1, 1},
        {"0.1 seconds is three frames",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForSeconds{0.1f}); }, 1.0,
         -1, 3},
        {"2.5 seconds is 75 frames",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForSeconds{2.5f}); }, 1.0,
         -1, 75},
        {"scaled seconds at half speed take twice as long",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForSeconds{1.0f}); }, 0.5,
         -1, 60},
        {"3 real seconds is 90 frames whatever the time scale",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForSecondsRealtime{3.0f}); },
         0.0, -1, 90},
        {"end of frame comes in the first frame",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForEndOfFrame{}); }, 1.0, -1,
         1},
        {"fixed step comes in the first frame that takes one",
         [](auto& s, auto& r, bool&) { return WaitThenRecord(s, r, WaitForFixedStep{}); }, 1.0, -1,
         1},
        {"until: the frame the predicate turns true",
         [](auto& s, auto& r, bool& flag) {
             // Captured by reference; a copy would stay false and the wait would not end.
             return WaitThenRecord(s, r, WaitUntil{[&flag] { return flag; }});
         },
         1.0, 7, 7},
        {"while: the frame the predicate turns false",
         [](auto& s, auto& r, bool& flag) {
             // Waits as long as the flag is false, so setting it in frame 4 ends the wait in frame
             // 4.
             return WaitThenRecord(s, r, WaitWhile{[&flag] { return !flag; }});
         },
         1.0, 4, 4},
        {"until an already true predicate still waits a frame",
         [](auto& s, auto& r, bool&) {
             return WaitThenRecord(s, r, WaitUntil{[] { return true; }});
         },
         1.0, -1, 1},
        {"a source that finishes",
         [](auto& s, auto& r, bool& flag) { return WaitForSource(s, r, flag); }, 1.0, 12, 12},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoutineScheduler scheduler;
        Frames frames(scheduler);
        frames.timeScale = c.timeScale;
        std::vector<std::uint64_t> resumedAt;
        bool flag = false;
        const RoutineHandle handle = scheduler.Start(c.start(scheduler, resumedAt, flag), nullptr);
        EXPECT_TRUE(scheduler.IsRunning(handle));
        // Stops at the first resumption. The limit of 200 lies well above the longest wait of 90
        // frames and turns a wait that does not end into a failed check instead of an endless
        // loop.
        for (int frame = 1; frame <= 200 && resumedAt.empty(); ++frame) {
            // Set before the step, so the routines of this same frame already see it. With -1 the
            // flag stays false throughout.
            flag = c.setFlagAtFrame >= 0 && frame >= c.setFlagAtFrame;
            frames.Step();
        }
        EXPECT_EQ(resumedAt, std::vector<std::uint64_t>{c.resumedInFrame});
        EXPECT_FALSE(scheduler.IsRunning(handle));
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

// Logs which phase resumed it and the number of that frame or fixed step, so the order of the log
// shows how one wait hands over to the next.
Routine Phases(RoutineScheduler& s, std::vector<std::string>& log) {
    log.push_back("first step");
    co_await WaitForNextFrame{};
    log.push_back("due " + std::to_string(s.Frame()));
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame " + std::to_string(s.Frame()));
    co_await WaitForFixedStep{};
    log.push_back("fixed " + std::to_string(s.FixedSteps()));
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame " + std::to_string(s.Frame()));
    // Awaited from within the end-of-frame phase, so it must hold until the next frame's; resuming
    // again in the same phase would log frame 2 twice.
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame " + std::to_string(s.Frame()));
}

TEST(Routine, FirstStepIsSynchronousAndWaitsChainAcrossPhases) {
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    std::vector<std::string> log;
    scheduler.Start(Phases(scheduler, log), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"first step"});
    for (int i = 0; i < 4; ++i) {
        frames.Step();
    }
    // Frame 1: due, then end of frame in the same frame. Frame 2 takes fixed step 2 (frame 1
    // took the first one before the routine waited for it) and ends.
    EXPECT_EQ(log, (std::vector<std::string>{"first step", "due 1", "end of frame 1", "fixed 2",
                                             "end of frame 2", "end of frame 3"}));
}

// Counts its own steps without end: 1 on starting, then one more for each frame it is resumed in.
Routine Counter(int& count) {
    for (;;) {
        ++count;
        co_await WaitForNextFrame{};
    }
}

// Starts its child while the scheduler is in the middle of resuming due routines, so the list of
// routines grows during the walk over it.
Routine Starter(RoutineScheduler& s, int& childCount) {
    co_await WaitForNextFrame{};
    s.Start(Counter(childCount), nullptr);
}

// The child is started in frame 1 and counts 1 there. Had the running phase picked it up as well,
// the count would be 2 after the first frame.
TEST(Routine, RoutineStartedInAPhaseIsNotResumedAgainInIt) {
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    int childCount = 0;
    scheduler.Start(Starter(scheduler, childCount), nullptr);
    frames.Step();
    EXPECT_EQ(childCount, 1) << "only its synchronous first step";
    frames.Step();
    EXPECT_EQ(childCount, 2);
}

Routine Throws() {
    co_await WaitForNextFrame{};
    throw std::logic_error("bad step");
}

// The failing routine is started before the counter, so the counter still has its turn to come
// when the exception is thrown. Its 3 steps are the synchronous one plus two frames.
TEST(Routine, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    LogCapture capture;
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    int count = 0;
    const RoutineHandle failing = scheduler.Start(Throws(), nullptr);
    scheduler.Start(Counter(count), nullptr);
    frames.Step();
    frames.Step();
    EXPECT_FALSE(scheduler.IsRunning(failing));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(capture.Texts(LogType::Exception), std::vector<std::string>{"logic_error: bad step"});
}

// Here the exception comes from the predicate, not the routine's body. It must end the routine
// without resuming it, so nothing is recorded.
TEST(Routine, ThrowingPredicateEndsTheRoutine) {
    LogCapture capture;
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    std::vector<std::uint64_t> resumed;
    const RoutineHandle h = scheduler.Start(
        WaitThenRecord(scheduler, resumed,
                       WaitUntil{[]() -> bool { throw std::runtime_error("no flag"); }}),
        nullptr);
    frames.Step();
    EXPECT_FALSE(scheduler.IsRunning(h));
    EXPECT_TRUE(resumed.empty());
    EXPECT_TRUE(capture.Contains("runtime_error: no flag"));
}

// Makes the destruction of a coroutine frame visible: its destructor runs when the frame holding
// it is destroyed.
struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
};

// The loop has no exit, so the guard can go only when the scheduler destroys the suspended frame.
Routine Holds(int& destroyed, int& count) {
    Guard guard{destroyed};
    for (;;) {
        ++count;
        co_await WaitForNextFrame{};
    }
}

// Takes the handle by reference because Start returns it only after the first step has run. The
// wait comes before the first use, so by then the caller has stored it.
Routine StopsItself(RoutineScheduler& s, RoutineHandle& self, int& count) {
    for (;;) {
        co_await WaitForNextFrame{};
        ++count;
        // The routine is still running here, so its frame cannot be destroyed under it. The stop
        // takes effect at the next wait, and a count above 1 would show that it was resumed after
        // it.
        s.Stop(self);
    }
}

TEST(Routine, StopByHandleOwnerOrFromInside) {
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    int destroyed = 0;
    int a = 0;
    int b = 0;
    int c = 0;
    // Both owners hold 0, as an owner is identified by its address and not by its value.
    const int ownerA = 0;
    const int ownerB = 0;
    const RoutineHandle ha = scheduler.Start(Holds(destroyed, a), &ownerA);
    scheduler.Start(Holds(destroyed, b), &ownerB);
    scheduler.Start(Holds(destroyed, b), &ownerB);
    RoutineHandle self;
    self = scheduler.Start(StopsItself(scheduler, self, c), nullptr);
    frames.Step();
    scheduler.Stop(ha);
    EXPECT_EQ(destroyed, 1) << "the frame and its locals go at once";
    scheduler.StopAll(&ownerB);
    EXPECT_EQ(destroyed, 3);
    scheduler.Stop(ha);  // stopping twice is harmless
    frames.Step();
    // One synchronous step and one frame before the stop make 2. The two routines of ownerB share
    // b, so theirs add up to 4.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(scheduler.IsRunning(self));
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Routines owned by components.
class Blinker : public Component {
public:
    int steps = 0;
    // Kept so that a test can stop this very routine or ask after it.
    RoutineHandle handle;

    Routine Blink() {
        for (;;) {
            ++steps;
            co_await WaitForSeconds{0.1f};
        }
    }

protected:
    // The first step runs within this call, so steps is already 1 when AddComponent returns on an
    // active object.
    void OnCreate() override { handle = StartRoutine(Blink()); }
};

struct OwnedCase {
    const char* name;
    std::function<void(SceneObject&, Blinker&)> act;
    bool stillRunning;
};

// Three frames make 0.1 seconds, one blink: steps goes from 1 to 2 before the act, and to 3 after
// it only if the routine still runs.
TEST(Routine, ComponentRoutinesStopWithTheirOwner_Table) {
    const std::vector<OwnedCase> cases = {
        {"left alone", [](SceneObject&, Blinker&) {}, true},
        {"object destroyed", [](SceneObject& o, Blinker&) { Destroy(&o); }, false},
        {"component destroyed", [](SceneObject&, Blinker& b) { Destroy(&b); }, false},
        {"object deactivated", [](SceneObject& o, Blinker&) { o.SetActive(false); }, false},
        {"parent deactivated", [](SceneObject& o, Blinker&) { o.Parent()->SetActive(false); },
         false},
        {"component disabled", [](SceneObject&, Blinker& b) { b.SetEnabled(false); }, false},
        {"stopped by handle", [](SceneObject&, Blinker& b) { b.StopRoutine(b.handle); }, false},
        {"all stopped", [](SceneObject&, Blinker& b) { b.StopAllRoutines(); }, false},
    };
    for (const OwnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        SceneManager scenes;
        SceneObject& parent = SceneObject::Create("parent");
        SceneObject& o = SceneObject::Create("o", &parent);
        Blinker& blinker = o.AddComponent<Blinker>();
        // Tells after the act whether the component still exists; for the rows that destroy it the
        // plain reference must not be used again.
        const Ref<Blinker> ref(blinker);
        EXPECT_EQ(blinker.steps, 1);
        double t = 0.0;
        // One full frame in the order the phases need. EndFrame comes last because it is what
        // removes objects whose destruction was put off.
        auto frame = [&] {
            t += kDelta;
            scenes.BeginFrame(t, t);
            scenes.RunUpdates();
            scenes.RunRoutines();
            scenes.RunEndOfFrame();
            scenes.EndFrame();
        };
        for (int i = 0; i < 3; ++i) {
            frame();
        }
        EXPECT_EQ(blinker.steps, 2);
        // Copied now, since the act may destroy the component that holds it.
        const RoutineHandle handle = blinker.handle;
        c.act(o, blinker);
        for (int i = 0; i < 3; ++i) {
            frame();
        }
        EXPECT_EQ(scenes.Routines().IsRunning(handle), c.stillRunning);
        if (ref) {
            EXPECT_EQ(ref->steps, c.stillRunning ? 3 : 2);
        }
    }
}

// Destroying the parent must reach the routine of a component on its child. The blinker may still
// be read afterwards because Destroy leaves the objects in place until EndFrame.
TEST(Routine, DestroyedOwnersRoutinesStopAtOnce) {
    SceneManager scenes;
    SceneObject& parent = SceneObject::Create("parent");
    Blinker& blinker = SceneObject::Create("o", &parent).AddComponent<Blinker>();
    Destroy(&parent);
    EXPECT_FALSE(scenes.Routines().IsRunning(blinker.handle)) << "not only at the frame's end";
    // One second is far past the 0.1 second wait, so a routine that was still running would blink
    // here and raise steps to 2.
    scenes.BeginFrame(1.0, 1.0);
    scenes.RunRoutines();
    EXPECT_EQ(blinker.steps, 1);
    scenes.EndFrame();
}

TEST(Routine, InactiveComponentRefusesToStartOne) {
    LogCapture capture;
    SceneManager scenes;
    SceneObject& o = SceneObject::Create("o");
    o.SetActive(false);
    Blinker& blinker = o.AddComponent<Blinker>();
    // Calling Blink() only builds the coroutine, its body does not begin. A refused start
    // therefore leaves steps at 0 and returns an empty handle.
    EXPECT_FALSE(blinker.StartRoutine(blinker.Blink()));
    EXPECT_EQ(blinker.steps, 0);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

}  // namespace

namespace {

// Starts a routine from its first update.
class LateStarter : public Engine::Component {
public:
    int steps = 0;

protected:
    void OnUpdate() override {
        // OnUpdate runs again in later frames; without the flag each would start another routine
        // and steps would grow faster than the frames.
        if (!started) {
            started = true;
            StartRoutine(Run());
        }
    }

private:
    Engine::Routine Run() {
        for (;;) {
            ++steps;
            co_await Engine::WaitForNextFrame{};
        }
    }
    bool started = false;
};

// RunRoutines follows RunUpdates in the same frame, yet must leave the new routine alone: frame 1
// counts only the first step made inside the update, and resuming begins with frame 2.
TEST(Routine, RoutineStartedInAnUpdateResumesInTheNextFrame) {
    Engine::SceneManager scenes;
    LateStarter& starter = Engine::SceneObject::Create("o").AddComponent<LateStarter>();
    double t = 0.0;
    for (int expected : {1, 2, 3}) {
        t += kDelta;
        scenes.BeginFrame(t, t);
        scenes.RunUpdates();
        scenes.RunRoutines();
        scenes.EndFrame();
        EXPECT_EQ(starter.steps, expected);
    }
}

}  // namespace

namespace {

using namespace Engine;

// The co_return is what makes this a coroutine; an empty body would be a plain function that
// returns no Routine.
Routine EndsAtOnce() {
    co_return;
}

Routine EndsNextFrame() {
    co_await WaitForNextFrame{};
}

Routine Counts(int& steps) {
    for (;;) {
        ++steps;
        co_await WaitForNextFrame{};
    }
}

// Handles of ended routines must name nothing, even once a new routine has taken over the
// place the old one had.
TEST(Routine, HandlesOfEndedRoutinesStopNothingThatCameAfter) {
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    const int owner = 0;
    const RoutineHandle ended = scheduler.Start(EndsAtOnce(), &owner);
    EXPECT_TRUE(ended) << "a routine that ends in its first step still gets a handle";
    EXPECT_FALSE(scheduler.IsRunning(ended));
    const RoutineHandle later = scheduler.Start(EndsNextFrame(), &owner);
    frames.Step();
    EXPECT_FALSE(scheduler.IsRunning(later));

    // Sized up front, because the routines keep references to its elements and growing the vector
    // would leave them dangling.
    std::vector<int> steps(8, 0);
    std::vector<RoutineHandle> running;
    for (int& s : steps) {
        running.push_back(scheduler.Start(Counts(s), &owner));
    }
    // Two handles of ended routines and an empty one: stopping them must leave all eight running
    // routines untouched, even if one of those reuses an old place.
    scheduler.Stop(ended);
    scheduler.Stop(later);
    scheduler.Stop(RoutineHandle{});
    for (const RoutineHandle h : running) {
        EXPECT_TRUE(scheduler.IsRunning(h));
        EXPECT_NE(h, ended);
        EXPECT_NE(h, later);
    }
    EXPECT_EQ(scheduler.Count(), steps.size());
    frames.Step();
    for (const int s : steps) {
        EXPECT_EQ(s, 2);
    }

    // Stopping in any order leaves the rest running and resumed in the order they started.
    scheduler.Stop(running[5]);
    scheduler.Stop(running[0]);
    scheduler.Stop(running[7]);
    EXPECT_FALSE(scheduler.IsRunning(running[5]));
    EXPECT_TRUE(scheduler.IsRunning(running[6]));
    frames.Step();
    // The three stopped routines, 0, 5 and 7, stay at 2; the other five took one more step to 3.
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 3, 3, 3, 2, 3, 2}));
    scheduler.StopAll(&owner);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Shared record of the order in which things happen; the routines write into it through references
// and pointers.
struct Journal {
    std::vector<std::string> lines;
};

/// Writes its name into the journal when its frame goes, and may start another routine then.
struct Farewell {
    Journal* journal;
    std::string name;
    // May be empty, and is therefore tested before the call.
    std::function<void()> onEnd;
    // The name is written before onEnd runs, so anything onEnd causes appears after it. A Farewell
    // must not be copied, since the copy's destructor would write as well.
    ~Farewell() {
        journal->lines.push_back(name);
        if (onEnd) {
            onEnd();
        }
    }
};

// The name and callback are taken by value and moved into the frame, so temporaries passed by the
// caller may go. The journal is only referred to.
Routine Waits(Journal& journal, std::string name, std::function<void()> onEnd = {}) {
    Farewell farewell{&journal, std::move(name), std::move(onEnd)};
    for (;;) {
        co_await WaitForNextFrame{};
    }
}

// Calls StopAll for its own owner from within a step. The code after that call still runs up to
// the next wait, where the routine ends; the last line is there to show up in the journal if it
// were resumed.
Routine StopsItsOwner(RoutineScheduler& s, const void* owner, Journal& journal) {
    Farewell farewell{&journal, "stopper", {}};
    co_await WaitForNextFrame{};
    s.StopAll(owner);
    journal.lines.push_back("stopper's step returns");
    co_await WaitForNextFrame{};
    journal.lines.push_back("stopper resumed after its stop");
}

TEST(Routine, StopAllEndsAnOwnersRoutinesInTheOrderStarted) {
    RoutineScheduler scheduler;
    Frames frames(scheduler);
    Journal journal;
    const int owner = 0;
    const int other = 0;
    scheduler.Start(Waits(journal, "a"), &owner);
    scheduler.Start(Waits(journal, "x"), &other);
    // Its frame going starts one more routine of the same owner: that one is stopped too.
    scheduler.Start(
        Waits(journal, "b",
              [&] { scheduler.Start(Waits(journal, "started while stopping"), &owner); }),
        &owner);
    scheduler.Start(Waits(journal, "c"), &owner);
    // Ending b starts another routine for the same owner, so this cannot work from a list made
    // beforehand. That latecomer was started last and is ended last; x belongs to the other owner
    // and remains.
    scheduler.StopAll(&owner);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a", "b", "c", "started while stopping"}));
    EXPECT_EQ(scheduler.Count(), 1u);

    // A routine that stops its own owner ends when its step returns; the others at once.
    journal.lines.clear();
    scheduler.Start(Waits(journal, "d"), &owner);
    scheduler.Start(StopsItsOwner(scheduler, &owner, journal), &owner);
    scheduler.Start(Waits(journal, "e"), &owner);
    // d has had its turn when the stopper runs and e has not, but both are suspended and so are
    // ended on the spot. The stopper's own Farewell goes only once its step has returned.
    frames.Step();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"d", "e", "stopper's step returns", "stopper"}));
    frames.Step();
    EXPECT_EQ(scheduler.Count(), 1u);
    // x has to be ended here. The journal is declared after the scheduler and so is destroyed
    // before it, and a Farewell still alive then would write into a dead journal.
    scheduler.StopAll(&other);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// A routine of one object destroys another object whose routine comes later in the same phase.
class Shooter : public Component {
public:
    // Both targets are filled in after OnCreate has started the routine, which works because its
    // first step does nothing but wait.
    SceneObject* deferred = nullptr;
    SceneObject* immediate = nullptr;
    std::size_t siblingsAfterDestroys = 0;

protected:
    void OnCreate() override { StartRoutine(Run()); }

private:
    Routine Run() {
        co_await WaitForNextFrame{};
        Engine::Destroy(deferred);
        Engine::DestroyImmediate(immediate);
        // Read through the shooter's own object right after both destroys, so it shows what the
        // parent lists while the step is still running.
        siblingsAfterDestroys = GetSceneObject().Parent()->ChildCount();
    }
};

// Counts its resumptions only: the wait comes before the count, so the synchronous first step
// leaves the counter alone.
class Target : public Component {
public:
    // Still null during OnCreate; the test must set it before the first frame, when the routine
    // first writes through it.
    int* steps = nullptr;
    RoutineHandle handle;

protected:
    void OnCreate() override { handle = StartRoutine(Run()); }

private:
    Routine Run() {
        for (;;) {
            co_await WaitForNextFrame{};
            ++*steps;
        }
    }
};

// The shooter is created first, so its routine is resumed before those of its two siblings, which
// are due in the same phase. A count above 0 would mean that a target ran after being destroyed.
TEST(Routine, ObjectDestroyedDuringAnotherRoutineStepsNoMore) {
    LogCapture capture;
    SceneManager scenes;
    SceneObject& parent = SceneObject::Create("parent");
    Shooter& shooter = SceneObject::Create("shooter", &parent).AddComponent<Shooter>();
    int deferredSteps = 0;
    int immediateSteps = 0;
    SceneObject& deferred = SceneObject::Create("deferred", &parent);
    Target& deferredTarget = deferred.AddComponent<Target>();
    deferredTarget.steps = &deferredSteps;
    SceneObject& immediate = SceneObject::Create("immediate", &parent);
    immediate.AddComponent<Target>().steps = &immediateSteps;
    const RoutineHandle deferredHandle = deferredTarget.handle;
    shooter.deferred = &deferred;
    shooter.immediate = &immediate;
    const Ref<SceneObject> immediateRef(immediate);

    scenes.BeginFrame(1.0, 1.0);
    scenes.RunRoutines();
    EXPECT_EQ(deferredSteps, 0) << "stopped before its turn in the same phase";
    EXPECT_EQ(immediateSteps, 0);
    EXPECT_FALSE(scenes.Routines().IsRunning(deferredHandle));
    // Shooter, deferred and immediate: even the immediate destruction waits until the routine's
    // step has returned.
    EXPECT_EQ(shooter.siblingsAfterDestroys, 3u) << "nothing is freed under the running step";
    EXPECT_FALSE(immediateRef);
    EXPECT_EQ(parent.ChildCount(), 2u) << "the immediate one went when the step returned, the "
                                          "deferred one stays listed until the frame ends";
    scenes.EndFrame();
    ASSERT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(&parent.GetChild(0), &shooter.GetSceneObject());
    // The shooter's routine ran to its end and the two targets' routines were stopped with their
    // owners, so none is left.
    EXPECT_EQ(scenes.Routines().Count(), 0u);
}

}  // namespace
