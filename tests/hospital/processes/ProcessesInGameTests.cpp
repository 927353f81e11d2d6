// The processes in the running scene "Game": frames drive the countdowns, the fake clock the
// process times, and the store is written at the end of a frame.

#include "core/controller/GameController.h"
#include "core/controller/GameSceneFixture.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Treatment.h"
#include "tutorial/Controller.h"
#include "world_view/Pin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Hospital::UI::PinTypes;
using QueloHospitalMobile::Processes::ProcessMediator;
using QueloHospitalMobile::Processes::Treatment;

class ProcessesInGame : public QueloTest::GameSceneTest {
protected:
    /// Starts the game, with the main tutorial played when asked.
    void Start(bool mainPlayed) {
        Tutorial::Controller::Instance().ResetForTests();  // the played list is read again
        LoadGame();
        if (mainPlayed) {
            SaveHandler::Module()->Set<std::string>("PlayedTutorials", "MainTutorial");
        }
        ASSERT_GT(PressPlay(), 0);
        // The start's own writes (the doctors of the starting tower) are out of the way first.
        SaveHandler::Module()->WaitForWrites();
        ProcessMediator::AddRegisterdEvent(
            this, [this](const ProcessMediator::Sender&, const std::string& command) {
                commands.push_back(command);
            });
        connections.push_back(SaveHandler::Module()->Saved.Add(
            [this](const std::string&) { saves.push_back(frame); }));
    }
    void TearDown() override {
        ProcessMediator::RemoveRegisterdEvent(this);
        ProcessMediator::Reset();
        GameSceneTest::TearDown();
        Tutorial::Controller::Instance().ResetForTests();
    }

    /// Runs frames until `done` holds; the frames it took (-1 after `limit`).
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    /// Something for the next save to write, so a save that runs shows in `saves`.
    static void Touch() {
        auto* store = SaveHandler::Module();
        store->Set<int>("ProcessTestTouch", store->Get<int>("ProcessTestTouch", 0) + 1);
    }
    [[nodiscard]] bool Heard(const std::string& command, int times = 1) const {
        return std::count(commands.begin(), commands.end(), command) >= times;
    }

    std::vector<std::string> commands;
    std::vector<long long> saves;  // the frame of each save that wrote
};

TEST_F(ProcessesInGame, BeforeTheMainTutorialAPinComesAfterTenSecondsOfFrames) {
    Start(false);
    auto treatment = Process::Make<Treatment>(600, true);
    treatment->Start();
    const int frames = FramesUntil([this] { return Heard("CanCollectActivity"); }, 400);
    EXPECT_GE(frames, 299);
    EXPECT_LE(frames, 301) << "30 frames a second";
}

TEST_F(ProcessesInGame, ATreatmentFromStartToItsEndAndCollection) {
    Start(true);
    // Started at 12:00:00 on the fake clock; the clock stands still while frames run.
    Touch();
    auto treatment = Process::Make<Treatment>(600, true);
    treatment->Start();
    EXPECT_TRUE(saves.empty()) << "the save waits for the end of the frame";
    Frames(1);
    SaveHandler::Module()->WaitForWrites();  // the writer's work, done in the background
    EXPECT_EQ(saves, std::vector<long long>{frame}) << "two starts, one write";

    // "ActivityPinCooldown" (20 s) of frames until the first pin; the pin takes 10 s off.
    EXPECT_NEAR(FramesUntil([this] { return Heard("CanCollectActivity"); }, 700), 599, 2);
    Touch();
    treatment->CollectActivity(PinTypes::Activity);
    EXPECT_FLOAT_EQ(treatment->Remaining(), 590.0f);
    Frames(1);
    SaveHandler::Module()->WaitForWrites();
    EXPECT_EQ(saves.size(), 2u);

    // The cabinet opens "MedicinePinCooldown" (300 s) of frames after the start.
    EXPECT_GT(FramesUntil([this] { return Heard("CanUseMedicine"); }, 9000), 0);
    EXPECT_TRUE(treatment->IsMedicineAvailable());
    treatment->RecieveMedicine(100);
    EXPECT_FLOAT_EQ(treatment->Remaining(), 490.0f);
    EXPECT_FALSE(treatment->IsMedicineAvailable());

    // Past the end without a tick nothing ends; the refresh of all live processes ends it once.
    int ended = 0;
    auto counter = treatment->Ended.Add([&ended](Process&) { ++ended; });
    clock.Advance(std::chrono::seconds(600));
    Frames(30);
    EXPECT_EQ(ended, 0);
    ProcessMediator::RefreshAll();
    ProcessMediator::RefreshAll();
    EXPECT_EQ(ended, 1);
    treatment->Collect();

    std::vector<std::string> order;
    for (const auto& command : commands) {
        if (order.empty() || order.back() != command || command == "StartProcess") {
            order.push_back(command);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"StartProcess", "StartProcess", "CanCollectActivity",
                                               "CollectActivity", "CanCollectActivity",
                                               "CanUseMedicine", "EndProcess", "CollectProcess"}));
}

TEST_F(ProcessesInGame, DuringATutorialTheCountdownsRunAndNothingIsSaved) {
    Start(true);
    Tutorial::Controller::Instance().SetActiveForTests(true);
    const long long activeFrom = frame;
    auto treatment = Process::Make<Treatment>(600, true);
    treatment->Start();
    Touch();
    EXPECT_GT(FramesUntil([this] { return Heard("CanCollectActivity"); }, 700), 0)
        << "the tutorial's pre-tick drives the countdown";
    treatment->CollectActivity(PinTypes::Activity);
    Frames(2);
    for (long long saved : saves) {
        EXPECT_LT(saved, activeFrom);
    }
    Tutorial::Controller::Instance().SetActiveForTests(false);
}

}  // namespace
