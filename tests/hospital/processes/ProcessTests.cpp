/*
 * Checks the life cycle of a single process against the fake clock: which events an operation
 * raises, in which order, and where the end time lands. Two tables carry most of it, one for
 * `Start` by form and state, one for the operations that move a running process's end. Their rows
 * compare the base form with the activity form (`Recovery`) and, for `Start`, the planned form
 * (`Training`). An `EventLog` is attached after the setup and before the tested call, so its text
 * holds the events of that call alone.
 */
#include "ProcessFixture.h"

#include "hospital/processes/ProcessException.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::kZeroDateTime;
using Orvane::Modules::Processes::Process;
using Orvane::Modules::Processes::ProcessException;
using QueloHospitalMobile::Processes::Production;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using QueloTest::EventLog;
using QueloTest::ProcessTest;

/// A process of the plain kind: the base forms of every operation.
class PlainProcess final : public Process {
public:
    PlainProcess() = default;
    explicit PlainProcess(int duration) : Process(duration) {}
    // The name is given in full, but the error text of `Abort` shows just the part after the last
    // dot.
    [[nodiscard]] std::string_view ClassName() const override {
        return "Orvane.Modules.Processes.PlainProcess";
    }
};

// `Due` and `Ended` differ by one tick: the time is up in both, but a due process has not noticed
// it yet and has raised no `Ended`.
enum class State { New, Running, Due, Ended };

const char* Name(State s) {
    switch (s) {
        case State::New:
            return "New";
        case State::Running:
            return "Running";
        case State::Due:
            return "Due";
        case State::Ended:
            return "Ended";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

class ProcessStates : public ProcessTest {
protected:
    /// Brings a 60-second process started at 12:00:00 (or planned from then) into `state`;
    /// the clock stands at 12:00:30 for Running and at 12:01:10 otherwise.
    void Bring(Process& process, State state) {
        // The clock moves although nothing starts, so a later `Start` shows whether the end is
        // counted from now (12:02:10) or from the planned start (12:01:00).
        if (state == State::New) {
            clock.SetUtc(At(12, 1, 10));
            return;
        }
        // The caller must have put the clock at 12:00:00 before this, or the base and activity
        // forms would not end at 12:01:00.
        process.Start();
        if (state == State::Running) {
            clock.SetUtc(At(12, 0, 30));
            return;
        }
        clock.SetUtc(At(12, 1, 10));
        if (state == State::Ended) {
            process.Tick();
        }
    }
};

// Each form of `Start` on each state: which events it raises and where the end lands.
TEST_F(ProcessStates, StartOfEachFormOnEachState) {
    struct Case {
        const char* form;
        State state;
        const char* events;
        Engine::UtcTime end;  // after the start
        bool running;
    };
    // With 60 seconds of duration, the end tells which start time was used. The base form begins
    // anew when new or due: 12:01:10 plus 60 seconds is 12:02:10. The activity form does so only
    // when new; on a due process it raises `Started` and leaves the end at 12:01:00. The planned
    // form counts from 12:00:00 in every state, so started at 12:01:10 it is over at once. On an
    // ended process the base and planned forms raise `Ended` again instead of `Started`.
    const std::vector<Case> cases = {
        {"base", State::New, "Started", At(12, 2, 10), true},
        {"base", State::Running, "Started", At(12, 1, 0), true},
        {"base", State::Due, "Refreshed Started", At(12, 2, 10), true},
        {"base", State::Ended, "Ended", At(12, 1, 0), false},
        {"activity", State::New, "Started", At(12, 2, 10), true},
        {"activity", State::Running, "Started", At(12, 1, 0), true},
        {"activity", State::Due, "Started", At(12, 1, 0), false},
        {"activity", State::Ended, "Started", At(12, 1, 0), false},
        {"planned", State::New, "Started", At(12, 1, 0), false},
        {"planned", State::Running, "Started", At(12, 1, 0), true},
        {"planned", State::Due, "Refreshed Started", At(12, 1, 0), false},
        {"planned", State::Ended, "Ended", At(12, 1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " on " + Name(c.state));
        // The case before left the clock at 12:00:30 or 12:01:10, so it is set back first.
        clock.SetUtc(At(12, 0, 0));
        std::shared_ptr<Process> process;
        if (std::string(c.form) == "base") {
            process = std::make_shared<PlainProcess>();
        } else if (std::string(c.form) == "activity") {
            process = std::make_shared<Recovery>();
        } else {
            auto training = std::make_shared<Training>();
            training->SetStartTime(At(12, 0, 0));
            process = training;
        }
        process->SetDuration(60);
        Bring(*process, c.state);
        // Attached after `Bring`, whose own `Start` and `Tick` would otherwise show up in the
        // text.
        EventLog log(*process);
        process->Start();
        EXPECT_EQ(log.Text(), c.events);
        EXPECT_EQ(process->EndTime(), c.end);
        EXPECT_EQ(process->IsRunning(), c.running);
        EXPECT_TRUE(process->HasStarted());
    }
}

TEST_F(ProcessTest, TickEndsAProcessOnceItsTimeIsUpAndNeverBefore) {
    auto process = std::make_shared<PlainProcess>(60);
    process->Start();
    EventLog log(*process);
    // The end itself counts as over: half a second before it a tick still refreshes, at exactly
    // 12:01:00 it ends the process, and a later tick raises nothing more.
    const std::vector<std::pair<Engine::UtcTime, const char*>> ticks = {
        {At(12, 0, 59.5), "Refreshed"}, {At(12, 1, 0), "Ended"}, {At(12, 5, 0), ""}};
    for (const auto& [when, events] : ticks) {
        clock.SetUtc(when);
        log.Clear();
        process->Tick();
        EXPECT_EQ(log.Text(), events) << Engine::UtcText(when);
    }
    EXPECT_TRUE(process->HasEnded());

    auto fresh = std::make_shared<PlainProcess>(60);
    // 6.0e10 seconds are about 1,900 years, so the zero date lies at least that far before the
    // clock's 2026. The remaining time is a large negative number and not zero.
    EXPECT_LT(fresh->Remaining(), -6.0e10f) << "a process never started ends at the zero date";
    EXPECT_FALSE(fresh->IsRunning());
    EXPECT_EQ(fresh->EndTime(), kZeroDateTime);
}

// The operations that move a running process's end, for the base and the activity form, on a
// 60-second process started at 12:00:00 with the clock at 12:00:30 (30 seconds left).
TEST_F(ProcessTest, OperationsThatMoveTheEnd) {
    struct Case {
        const char* name;
        bool activity;
        std::function<void(Process&)> run;
        const char* events;
        Engine::UtcTime end;
        bool ended;
    };
    // Both helpers return a function that keeps its own copy of the seconds, so a table row can
    // hold it and run it later.
    const auto reduce = [](float s) { return [s](Process& p) { p.ReduceTime(s); }; };
    const auto skip = [](float s) { return [s](Process& p) { p.Skip(s); }; };
    // The end stands at 12:01:00 before each operation. Taking 10 seconds off gives 12:00:50.
    // Taking 100 off passes the clock: `ReduceTime` stops at the present, 12:00:30, while `Skip`
    // does not and lands on 11:59:20. `Abort` puts the end back on the start and does not count as
    // ended. `SetToEnd` does count as ended, yet raises no `Ended`, so a listener waiting for that
    // event hears nothing. The activity form leaves out `TimeReduced` when the reduction ends the
    // process and adds a closing `Refreshed`.
    const std::vector<Case> cases = {
        {"reduce past the end", false, reduce(100), "Refreshed TimeReduced(100) Ended",
         At(12, 0, 30), true},
        {"reduce within", false, reduce(10), "Refreshed TimeReduced(10) Refreshed", At(12, 0, 50),
         false},
        {"activity reduce past the end", true, reduce(100), "Refreshed Ended Refreshed",
         At(12, 0, 30), true},
        {"activity reduce within", true, reduce(10),
         "Refreshed TimeReduced(10) Refreshed Refreshed", At(12, 0, 50), false},
        {"skip past the end", false, skip(100), "Refreshed Ended", At(11, 59, 20), true},
        {"skip within", false, skip(10), "Refreshed Refreshed", At(12, 0, 50), false},
        {"abort", false, [](Process& p) { p.Abort(); }, "Refreshed Aborted", At(12, 0, 0), false},
        {"set to end", false, [](Process& p) { p.SetToEnd(); }, "Refreshed", At(12, 0, 30), true},
        {"refresh", false, [](Process& p) { p.Refresh(); }, "Refreshed Refreshed", At(12, 1, 0),
         false},
        {"replay", false, [](Process& p) { p.InvokeBaseEvents(); }, "Started Refreshed",
         At(12, 1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetUtc(At(12, 0, 0));
        std::shared_ptr<Process> process;
        if (c.activity) {
            process = std::make_shared<Recovery>();
            process->SetDuration(60);
        } else {
            process = std::make_shared<PlainProcess>(60);
        }
        process->Start();
        clock.SetUtc(At(12, 0, 30));
        EventLog log(*process);
        c.run(*process);
        EXPECT_EQ(log.Text(), c.events);
        EXPECT_EQ(process->EndTime(), c.end);
        EXPECT_EQ(process->HasEnded(), c.ended);
    }
}

TEST_F(ProcessTest, OperationsOnAProcessThatDoesNotRun) {
    auto fresh = std::make_shared<PlainProcess>(60);
    EventLog log(*fresh);
    fresh->ReduceTime(100);
    EXPECT_EQ(log.Text(), "TimeReduced(100)") << "the base form reports even a process not running";

    log.Clear();
    // The skipped seconds count from the new start: 60 less 10 leaves the 50 checked below.
    fresh->Skip(10);
    EXPECT_EQ(log.Text(), "Refreshed Refreshed") << "a skip starts a new process, without Started";
    EXPECT_FLOAT_EQ(fresh->Remaining(), 50.0f);

    auto idle = std::make_shared<PlainProcess>(60);
    try {
        idle->Abort();
        ADD_FAILURE() << "aborting a process that does not run must fail";
    } catch (const ProcessException& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot abort PlainProcess(" + std::to_string(idle->Id()) +
                                             ") because it isn't running!");
    }

    // Replays and forced states on an ended process.
    auto ended = std::make_shared<PlainProcess>(60);
    ended->Start();
    clock.SetUtc(At(12, 2, 0));
    ended->Tick();
    EventLog endedLog(*ended);
    // The replay follows the state: an ended process gives `Started Ended`, a running one `Started
    // Refreshed`.
    ended->InvokeBaseEvents();
    EXPECT_EQ(endedLog.Text(), "Started Ended");
    endedLog.Clear();
    // Changes the state silently: no event tells listeners that the process now reads as
    // open-ended and over its time at once.
    ended->SetToStart();
    EXPECT_EQ(endedLog.Text(), "");
    EXPECT_TRUE(ended->IsOpenEnd());
    EXPECT_TRUE(ended->isTimeOver());
}

// Pausing does not move the end. At 12:00:40 a tick is swallowed without even a `Refreshed`, but
// at 12:01:00 the process ends although nobody resumed it.
TEST_F(ProcessTest, APausedProcessIgnoresTicksUntilItsEndHasPassed) {
    auto process = std::make_shared<PlainProcess>(60);
    process->Start();
    process->Pause();
    EXPECT_TRUE(process->IsPaused());
    EventLog log(*process);
    clock.SetUtc(At(12, 0, 40));
    process->Tick();
    EXPECT_EQ(log.Text(), "");
    clock.SetUtc(At(12, 1, 0));
    process->Tick();
    EXPECT_EQ(log.Text(), "Ended");

    auto resumed = std::make_shared<PlainProcess>(60);
    resumed->Start();
    resumed->Pause();
    resumed->Resume();
    EXPECT_FALSE(resumed->IsPaused());
}

TEST_F(ProcessTest, NormalizedStaysBetweenZeroAndOne) {
    auto half = std::make_shared<PlainProcess>(60);
    half->Start();
    clock.SetUtc(At(12, 0, 30));
    EXPECT_FLOAT_EQ(half->Normalized(), 0.5f);

    // A share of a zero duration would be a division by zero; the answer is 0 instead.
    auto empty = std::make_shared<PlainProcess>(0);
    empty->Start();
    EXPECT_EQ(empty->Normalized(), 0.0f) << "no duration";

    // Started before its planned start, a production has more than its duration left.
    auto early = std::make_shared<Production>(60, At(13, 0, 0));
    // With more than 60 of 60 seconds left the elapsed share would be negative; it is held at 0.
    early->Start();
    EXPECT_TRUE(early->IsRunning());
    EXPECT_EQ(early->Normalized(), 0.0f);

    // `half` gave 0.5 at this same clock time, so the missing controller alone turns both answers.
    Orvane::Modules::Processes::GameTime::SetControllerForTests(false);
    EXPECT_FALSE(half->IsRunning()) << "without a game controller nothing runs";
    EXPECT_EQ(half->Normalized(), 0.0f);
}

TEST_F(ProcessTest, NewProcessesTakeFreshNonZeroIds) {
    // Holds the thousand processes alive together, so the ids have to differ among processes that
    // exist at the same time.
    std::vector<std::shared_ptr<Process>> made;
    std::set<int> ids;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(std::make_shared<PlainProcess>(60));
        EXPECT_NE(made.back()->Id(), 0);
        ids.insert(made.back()->Id());
    }
    EXPECT_EQ(ids.size(), 1000u);
    for (int id : ids) {
        EXPECT_TRUE(Process::Ids().contains(id));
    }
}

}  // namespace
