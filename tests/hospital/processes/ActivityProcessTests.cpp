/*
 * Checks how timed hospital processes lose time, end, and hand over their results. Two kinds of
 * time are driven separately: the fake UTC clock decides how much of a process remains, while
 * raised frames count down the pin and medicine cooldowns. Tests move one without the other to
 * show which of them a value follows. Event order is checked as one line of text, and the save
 * store supplies the pin count and the save triggers.
 */
#include "ProcessFixture.h"

#include "core/game/Game.h"
#include "hospital/processes/Interval.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "world_view/Pin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Game;
using QueloHospitalMobile::Hospital::UI::PinTypes;
using QueloHospitalMobile::Processes::ActivityProcess;
using QueloHospitalMobile::Processes::ICollectable;
using QueloHospitalMobile::Processes::Interval;
using QueloHospitalMobile::Processes::Observation;
using QueloHospitalMobile::Processes::Production;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::Processes::Treatment;
using QueloTest::EventLog;
using QueloTest::ProcessTest;

// Raises frames only and leaves the fake clock alone. After Frames(300) a 600-second process still
// has 600 seconds left, though a 300-second cooldown has run out.
void Frames(int count, float delta = 1.0f) {
    for (int i = 0; i < count; ++i) {
        Game::PreTick.Raise(delta);
    }
}

// What one pin takes off a 600-second treatment, by pin kind and time booster, with
// "PowerPinImpact" 0.1 and the shipped values of the others.
TEST_F(ProcessTest, CollectingAPinTakesOffTimeByKindAndBooster) {
    // The power pin takes a share of the duration: 0.1 × 600 = 60 seconds.
    LoadConstants({{"PowerPinImpact", 0.1}});
    struct Case {
        PinTypes kind;
        bool booster;
        float deducted;  // seconds
    };
    // The booster doubles the activity pin from 10 to 20 but leaves power at 60 and video at 900.
    // Video exceeds the 600-second duration, so it also covers the case where a pin ends the
    // process.
    const std::vector<Case> cases = {
        {PinTypes::Activity, false, 10}, {PinTypes::Default, false, 10},
        {PinTypes::Power, false, 60},    {PinTypes::Bonus, false, 60},
        {PinTypes::Video, false, 900},   {PinTypes::Activity, true, 20},
        {PinTypes::Enclosed, true, 20},  {PinTypes::Power, true, 60},
        {PinTypes::Video, true, 900},
    };
    int collected = 0;
    bool boosted = false;
    // The hook refers to a local variable; TearDown clears it once the test body is over.
    ActivityProcess::TimeBoostActive = [&boosted] { return boosted; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.booster ? " boosted" : ""));
        boosted = c.booster;
        clock.SetUtc(At(12, 0, 0));
        // No Start call is needed: made with `true`, the treatment already counts down.
        auto treatment = Process::Make<Treatment>(600, true);
        treatment->CollectActivity(c.kind);
        // Time left stops at zero: 600 - 900 is expected as 0, not -300.
        const float expectedLeft = c.deducted >= 600 ? 0.0f : 600.0f - c.deducted;
        EXPECT_FLOAT_EQ(treatment->Remaining(), expectedLeft);
        EXPECT_EQ(treatment->HasEnded(), c.deducted >= 600);
        // The count lives in the store and not in the process, so it runs on across the cases from
        // 1 to 9, pins that end the process included.
        EXPECT_EQ(store->Get<int>("CollectActivity", 0), ++collected);
    }
}

TEST_F(ProcessTest, APinThatTakesMoreThanIsLeftEndsTheProcess) {
    auto treatment = Process::Make<Treatment>(600, true);
    treatment->Start();
    // The end is 12:10:00; ten seconds off puts it at 12:09:50, already past.
    clock.SetUtc(At(12, 9, 55));  // 5 seconds left, a pin takes 10
    // Attached after Start, so the line holds only what the pin causes.
    EventLog log(*treatment);
    log.Also(treatment->ActivityCollected, "ActivityCollected");
    treatment->CollectActivity(PinTypes::Activity);
    EXPECT_EQ(log.Text(), "Refreshed Ended Refreshed ActivityCollected");
    EXPECT_EQ(treatment->RemainingActivityCooldown(), 0.0f) << "no pin after the end";
    EXPECT_EQ(store->Get<int>("CollectActivity", 0), 1);
}

TEST_F(ProcessTest, ActivityCooldownRunsOnFrameTimeAndLastsTenSecondsBeforeTheMainTutorial) {
    // Started before the tutorial counts as played, so it takes the ten-second cooldown; the
    // recovery below is started afterwards and takes 20.
    auto before = Process::Make<Treatment>(600, true);
    before->Start();
    EXPECT_FLOAT_EQ(before->RemainingActivityCooldown(), 10.0f);

    PlayMainTutorial();
    auto after = Process::Make<Recovery>(600, true);
    after->Start();
    EXPECT_FLOAT_EQ(after->RemainingActivityCooldown(), 20.0f) << "the constant, once played";

    int pins = 0;
    auto connection = before->ActivityEnded.Add([&pins](Process&) { ++pins; });
    Frames(9);
    EXPECT_EQ(pins, 0);
    Frames(1);
    EXPECT_EQ(pins, 1);
    // Forty frames in all, enough for four cooldowns of ten, yet still one pin: a cooldown that
    // runs out does not restart by itself.
    Frames(30);
    EXPECT_EQ(pins, 1) << "one pin per cooldown";
    EXPECT_LE(after->RemainingActivityCooldown(), 0.0f) << "the longer cooldown ran out at 20";
}

TEST_F(ProcessTest, AnObservationStartsTwiceAndRaisesOneQualityStep) {
    // Both starts checked below happen inside Make; the test itself never calls Start.
    auto observation = Process::Make<Observation>(90, 2, true);
    EXPECT_EQ(observation->StartQuality(), 2);
    EXPECT_EQ(observation->EndQuality(), 3);
    EXPECT_EQ(observation->QualityIncrease(), 1);
    EXPECT_FLOAT_EQ(observation->RemainingActivityCooldown(), 10.0f)
        << "its own second start begins the cooldown";
    EXPECT_EQ(store->triggers, (std::vector<std::string>{"Process.Started", "Process.Started"}));
    EXPECT_EQ(observation->observationRate(), (std::vector<int>{50, 30, 15, 5}));
}

TEST_F(ProcessTest, TheCabinetClosesAfterEveryStartAndMedicine) {
    auto treatment = Process::Make<Treatment>(600, true);
    EXPECT_TRUE(treatment->IsMedicineAvailable()) << "the first start comes before the cabinet";
    treatment->Start();
    EXPECT_FLOAT_EQ(treatment->Cooldown(), 300.0f);
    int opened = 0;
    auto connection = treatment->MedicineCooldownOver.Add([&opened](Process&) { ++opened; });
    // The clock has not moved, so the medicine below is taken from a full 600 seconds: 600 - 100 =
    // 500.
    Frames(300);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(treatment->IsMedicineAvailable());

    EventLog log(*treatment);
    log.Also(treatment->RecievedMedicine, "RecievedMedicine");
    treatment->RecieveMedicine(100);
    EXPECT_FLOAT_EQ(treatment->Remaining(), 500.0f);
    EXPECT_FLOAT_EQ(treatment->Cooldown(), 300.0f);
    EXPECT_EQ(log.Text(), "Refreshed Refreshed RecievedMedicine");

    log.Clear();
    treatment->RecieveMedicine(50);  // while closed: still given, and closed again in full
    EXPECT_FLOAT_EQ(treatment->Remaining(), 450.0f);
    EXPECT_FLOAT_EQ(treatment->Cooldown(), 300.0f);

    log.Clear();
    // More than the 450 seconds left. The ending medicine is refreshed once, before `Ended`,
    // whereas a pin that ends a process refreshes again after it.
    treatment->RecieveMedicine(1000);
    EXPECT_EQ(log.Text(), "Refreshed Ended RecievedMedicine");
    EXPECT_EQ(treatment->Cooldown(), 0.0f) << "the end stops the cabinet";
}

// Each collectable kind hands its result over once, and only after its end.
TEST_F(ProcessTest, EachKindIsCollectedOnceAfterItsEnd) {
    // Holds a factory instead of a process, so each one is made after its case has set the clock
    // back.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Process>()> make;
    };
    const std::vector<Case> cases = {
        {"observation", [] { return Process::Make<Observation>(60, 0, true); }},
        {"treatment", [] { return Process::Make<Treatment>(60, true); }},
        {"recovery", [] { return Process::Make<Recovery>(60, true); }},
        {"training", [this] { return Process::Make<Training>(60, At(12, 0, 0)); }},
        {"production", [this] { return Process::Make<Production>(60, At(12, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the clock at 12:01:00, which would put a training or production
        // planned for 12:00:00 at its end from the outset.
        clock.SetUtc(At(12, 0, 0));
        auto process = c.make();
        process->Start();
        // The reference cast throws if a kind is not collectable, so such a kind cannot slip
        // through.
        auto& collectable = dynamic_cast<ICollectable&>(*process);
        int collected = 0;
        auto connection = collectable.Collected.Add([&collected](ICollectable&) { ++collected; });
        // An early call is ignored, not remembered: the result still needs a Collect of its own
        // after the end.
        collectable.Collect();
        EXPECT_EQ(collected, 0) << "not before the end";
        EXPECT_FALSE(collectable.CanBeCollected());
        // Exactly 60 seconds on: reaching the end already counts as over.
        clock.SetUtc(At(12, 1, 0));
        process->Tick();
        EXPECT_TRUE(collectable.CanBeCollected());
        collectable.Collect();
        collectable.Collect();
        EXPECT_EQ(collected, 1);
        EXPECT_TRUE(collectable.IsCollected());
        EXPECT_FALSE(process->IsLive());
    }
}

TEST_F(ProcessTest, ATrainingPaidForEndsAtOnce) {
    auto training = Process::Make<Training>(3600, At(12, 0, 0));
    training->Start();
    EventLog log(*training);
    log.Also(training->RecievedSkiptime, "RecievedSkiptime");
    training->RecieveSkiptime();
    EXPECT_EQ(log.Text(), "Refreshed Ended RecievedSkiptime");
    // The end is set one second before the present 12:00:00, so it is already past.
    EXPECT_EQ(training->EndTime(), At(11, 59, 59));

    log.Clear();
    training->Start();
    EXPECT_EQ(log.Text(), "Ended") << "starting an ended training ends it again";
}

TEST_F(ProcessTest, AProductionPlannedAnHourAheadKeepsItsStart) {
    // Made at 12:00:00 for 13:00:00, so creation time and start time differ.
    auto production = Process::Make<Production>(600, At(13, 0, 0));
    EXPECT_FALSE(production->IsRunning());
    EXPECT_EQ(production->EndTime(), At(13, 10, 0)) << "its planned end before it starts";
    EXPECT_EQ(production->CreationTime(), At(12, 0, 0));
    const std::string text = production->CreationTimeText();
    production->SetCreationTime(At(12, 0, 0));
    EXPECT_EQ(production->CreationTimeText(), text);

    EventLog log(*production);
    production->Start();
    EXPECT_EQ(log.Text(), "Started");
    EXPECT_EQ(production->StartTime(), At(13, 0, 0));
    // The wait counts as time left: 3600 seconds until the start plus 600 of work.
    EXPECT_FLOAT_EQ(production->Remaining(), 4200.0f);
}

TEST_F(ProcessTest, AnIntervalNeverReportsNegativeTime) {
    Interval bubble(30);
    EXPECT_FLOAT_EQ(bubble.RemainingSeconds(), 30.0f);
    // The interval ended at 12:00:30, so a plain difference would be -270 seconds.
    clock.SetUtc(At(12, 5, 0));
    EXPECT_EQ(bubble.RemainingSeconds(), 0.0f);
    // Cancelling moves the end to the present, even for an interval that has already run out.
    bubble.Cancel();
    EXPECT_EQ(bubble.End(), At(12, 5, 0));

    // With no game controller an interval gets the zero date as its end and reports no time left.
    // TearDown lifts this setting again.
    Orvane::Modules::Processes::GameTime::SetControllerForTests(false);
    Interval early(30);
    EXPECT_EQ(early.End(), Orvane::Modules::Processes::kZeroDateTime);
    EXPECT_EQ(early.RemainingSeconds(), 0.0f);
}

}  // namespace

namespace {

// Countdowns are counted down together; one whose pin handler drops another process (and so
// its countdowns) or starts a new one in the same frame leaves the rest counting correctly.
TEST_F(ProcessTest, APinHandlerMayDropOrStartProcessesWhileCountdownsRun) {
    auto first = Process::Make<Recovery>(600, true);
    first->Start();
    auto dropped = Process::Make<Recovery>(600, true);
    dropped->Start();
    // Watches without owning, so it can show that the process was really freed.
    std::weak_ptr<Process> gone = dropped;
    std::shared_ptr<Recovery> started;
    int pins = 0;
    // Runs inside the tenth frame, while countdowns are being worked through. It may run only
    // once, since it uses `dropped` before releasing it; the later frames rely on the first
    // process giving one pin per cooldown.
    auto onFirst = first->ActivityEnded.Add([&](Process&) {
        ++pins;
        dropped->ReduceTime(7200);  // ended, off the live list...
        dropped.reset();            // ...and its last owner gone: freed with its countdowns
        started = Process::Make<Recovery>(600, true);
        started->Start();
    });
    Frames(10);
    EXPECT_EQ(pins, 1);
    EXPECT_TRUE(gone.expired());
    ASSERT_NE(started, nullptr);
    // Started during frame ten and not counted in it: 10 seconds remain, not 9.
    EXPECT_FLOAT_EQ(started->RemainingActivityCooldown(), 10.0f) << "first counted next frame";
    Frames(10);
    EXPECT_LE(started->RemainingActivityCooldown(), 0.0f);
}

}  // namespace
