/*
 * Drives treatments and trainings through starts, pre-ticks, clock jumps and refreshes, and checks
 * which commands `ProcessMediator` passes on and which processes it still holds as live. Two kinds
 * of time are at work: `Game::PreTick` moves the countdowns for pins and medicine, while the fake
 * clock decides when a process is over. Moving the clock ends nothing by itself; a `Tick` or
 * `RefreshAll` has to look at it afterwards.
 */
#include "ProcessFixture.h"

#include "core/game/Game.h"
#include "engine/log/LogCapture.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "world_view/Pin.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Game;
using QueloHospitalMobile::Hospital::UI::PinTypes;
using QueloHospitalMobile::Processes::ProcessMediator;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::Processes::Treatment;
using QueloTest::ProcessTest;

// The owner's address is the key: a second add under it brings no second call, and one removal is
// enough to silence it.
TEST_F(ProcessTest, AHandlerAddedTwiceHearsEachCommandOnce) {
    int heard = 0;
    const int owner = 0;
    const auto handler = [&heard](const ProcessMediator::Sender&, const std::string&) { ++heard; };
    ProcessMediator::AddRegisterdEvent(&owner, handler);
    ProcessMediator::AddRegisterdEvent(&owner, handler);
    auto training = Process::Make<Training>(60, At(12, 0, 0));
    training->Start();
    EXPECT_EQ(heard, 1);
    ProcessMediator::RemoveRegisterdEvent(&owner);
    training->Start();
    EXPECT_EQ(heard, 1);
}

// A treatment's life as the tutorial hears it.
TEST_F(ProcessTest, ATreatmentSendsItsCommandsInTheOrderTheyHappen) {
    std::vector<std::string> heard;
    ProcessMediator::AddRegisterdEvent(
        &heard, [&heard](const ProcessMediator::Sender& sender, const std::string& command) {
            EXPECT_NE(std::get_if<Process*>(&sender), nullptr);
            heard.push_back(command);
        });
    // The `true` makes `Make` start the process, so the explicit `Start` below is the second one;
    // hence two "StartProcess" commands and two "Process.Started" saves.
    auto treatment = Process::Make<Treatment>(600, true);
    treatment->Start();
    for (int i = 0; i < 10; ++i) {
        Game::PreTick.Raise(1.0f);
    }
    treatment->CollectActivity(PinTypes::Activity);
    // With the ten before, 310 seconds of pre-ticks: the next pin's cooldown and the medicine's
    // 300 seconds are both over. The new pin is left uncollected, so it is announced once.
    for (int i = 0; i < 300; ++i) {
        Game::PreTick.Raise(1.0f);
    }
    clock.SetUtc(At(12, 20, 0));
    treatment->Tick();
    treatment->Collect();
    EXPECT_EQ(heard, (std::vector<std::string>{"StartProcess", "StartProcess", "CanCollectActivity",
                                               "CollectActivity", "CanCollectActivity",
                                               "CanUseMedicine", "EndProcess", "CollectProcess"}));
    EXPECT_EQ(store->triggers, (std::vector<std::string>{"Process.Started", "Process.Started",
                                                         "ActivityCollected", "Process.Ended"}))
        << "the saves asked for";
    // The handler holds a reference to the local `heard`, so it must be gone before the test
    // returns.
    ProcessMediator::RemoveRegisterdEvent(&heard);
}

TEST_F(ProcessTest, RefreshAllEndsEveryProcessWhoseTimeIsUpOnce) {
    std::vector<std::shared_ptr<Process>> made;
    for (int i = 0; i < 50; ++i) {
        made.push_back(Process::Make<Treatment>(60 + i, true));
    }
    auto running = Process::Make<Treatment>(3600, true);
    int ended = 0;
    std::vector<Engine::Connection> connections;
    for (const auto& p : made) {
        connections.push_back(p->Ended.Add([&ended](Process&) { ++ended; }));
    }
    clock.SetUtc(At(12, 10, 0));  // past every end but the long one's, no tick in between
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ProcessMediator::All().size(), 51u);
    ProcessMediator::RefreshAll();
    EXPECT_EQ(ended, 50);
    ProcessMediator::RefreshAll();
    EXPECT_EQ(ended, 50);
    ASSERT_EQ(ProcessMediator::All().size(), 1u);
    EXPECT_EQ(ProcessMediator::All().front(), running);

    // A process whose owner let go stays live until it ends.
    std::weak_ptr<Process> orphan = Process::Make<Treatment>(60, true);
    // The shared pointer `Make` returned died with its statement; the mediator's own one keeps the
    // process alive.
    EXPECT_FALSE(orphan.expired());
    clock.SetUtc(At(12, 20, 0));
    ProcessMediator::RefreshAll();
    EXPECT_TRUE(orphan.expired());
}

TEST_F(ProcessTest, AProcessEndedByAnotherDuringRefreshAllIsSkippedWithAWarning) {
    auto first = Process::Make<Treatment>(3600, true);
    auto second = Process::Make<Treatment>(3600, true);
    int ended = 0;
    auto counter = second->Ended.Add([&ended](Process&) { ++ended; });
    // Refreshing the first ends the second before the walk reaches it.
    auto connection = first->Refreshed.Add([&second](Process&) { second->ReduceTime(7200); });
    Engine::LogCapture log;
    ProcessMediator::RefreshAll();
    EXPECT_TRUE(log.Contains("[ProcessMediator.RefreshAll caught non active member.]"));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(first->IsRunning());
}

}  // namespace
