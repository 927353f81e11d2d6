// The tower grown through its records while the game runs: the building floor and the roof as
// floors fill up, a construction that goes on after a restart, the start-up's single tower and
// the save that follows a change within the frame.
#include "support/TestPaths.h"

#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoof.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using QueloHospitalMobile::StartUpModules;
using QueloHospitalMobile::Hospital::Hospital;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoof;
namespace Data = QueloHospitalMobile::Hospital::Data;

// Store key of the tower's entry, a text that HospitalData::FromText turns back into records.
constexpr const char* kKey = "Hospital - 0";

// Unlike a fixture that starts the game in SetUp, this one leaves it to the tests: they call Start
// themselves, and again after Relaunch, which keeps the data folder and the test clock but
// replaces the game.
class TowerFloorsTest : public QueloTest::GameSceneTest {
protected:
    // Returns void because gtest's fatal assertions demand it. Such a failure leaves this helper,
    // not the calling test.
    void Start() {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
    }
    void Relaunch() {
        // Both pointers lead into the harness, so they are cleared before it goes and set again
        // from the new one. The old game is destroyed before the next is made on the same folder.
        // References to the tower or its records taken earlier are invalid afterwards.
        scenes = nullptr;
        loop = nullptr;
        game.reset();
        game = std::make_unique<Quelo::GameHarness>(Quelo::GameHarness::Folders{
            data.Path(), data / "settings.json", QueloTest::ResourcesDir()});
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
    }
    static Hospital& Tower() { return *HospitalController::Instance()->Active(); }
    static float RoofY() { return Tower().Roof()->GetTransform().LocalPosition().y; }
    static Engine::SceneObject& EditFloor() { return Tower().EditLevel()->GetSceneObject(); }
    // What the store holds, not the live tower: a change shows here once it has been written to
    // the entry.
    static std::string Entry() { return StartUpModules::Store()->Get<std::string>(kKey); }
};

TEST_F(TowerFloorsTest, TheBuildingFloorShowsOnlyWhileEveryFloorIsFullAndTheRoofIsSetNotMoved) {
    Start();
    const float h = HospitalLevel::Height;
    auto* controller = HospitalController::Instance();
    auto& model = *Tower().Data();
    EXPECT_FALSE(EditFloor().ActiveSelf());
    // With one floor that still has a free side, the roof sits one floor height up, less its
    // offset.
    EXPECT_NEAR(RoofY(), h - HospitalRoof::kOffset, 1e-4);

    // The right side is taken from the start, so this fills the floor's last free side.
    model.Levels()[0]->SetLeft("orthopedics");
    Frames(1);
    EXPECT_EQ(Tower().GetSceneObject().FindChild("HospitalLevel-1/Placeholder(left)"), nullptr);
    EXPECT_NE(Tower().GetSceneObject().FindChild("HospitalLevel-1/Orthopedics(left)"), nullptr);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        controller->ActivateDefaultMode();  // a notification, twice: the roof is lifted once
        EXPECT_TRUE(EditFloor().ActiveSelf());
        EXPECT_NEAR(EditFloor().GetTransform().LocalPosition().y, 2.0f * h, 1e-4);
        // The roof makes room for the building floor by exactly one height. If each notification
        // added a height, the second pass would find it at 3h less the offset.
        EXPECT_NEAR(RoofY(), 2.0f * h - HospitalRoof::kOffset, 1e-4);
    }

    // A new floor has both sides free and shows neither a room nor a placeholder.
    model.GenerateLevel();
    const Engine::SceneObject* second = Tower().GetSceneObject().FindChild("HospitalLevel-2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FindChild("Placeholder(left)"), nullptr);
    EXPECT_EQ(second->FindChild("Placeholder(right)"), nullptr);
    controller->ActivateDefaultMode();
    EXPECT_FALSE(EditFloor().ActiveSelf());
    // Two real floors need the same roof height as one floor with the building floor above it, so
    // the roof stays put while the building floor disappears.
    EXPECT_NEAR(RoofY(), 2.0f * h - HospitalRoof::kOffset, 1e-4);
    controller->ResetBuildMode();
    EXPECT_NEAR(RoofY(), 2.0f * h - HospitalRoof::kOffset, 1e-4);
}

TEST_F(TowerFloorsTest, AConstructionGoesOnAfterARestartAndEndsOnce) {
    Start();
    Data::HospitalDataLevel& floor = *Tower().Data()->Levels()[0];
    floor.SetLeft("orthopedics");
    const auto room = floor.Left();
    ASSERT_FALSE(room->Builded());
    const int duration = room->RemainingTime();
    // Keeps the halfway point used below well clear of the end, so rounding cannot finish the room
    // early.
    ASSERT_GT(duration, 10);
    Frames(1);
    StartUpModules::Store()->Save();

    // Time passes with no frame run, as if the game were closed. The new launch must work out the
    // rest from the clock, not from frames it has counted.
    clock.Advance(std::chrono::seconds(duration / 2));
    Relaunch();
    Start();
    auto* view = Tower().GetSceneObject().FindChild("HospitalLevel-1/Orthopedics(left)");
    ASSERT_NE(view, nullptr);
    const auto& resumed = *Tower().Data()->Levels()[0]->Left();
    EXPECT_FALSE(resumed.Builded());
    // Integer halves need not add up: for a duration of 61, 30 seconds pass and 31 remain, give or
    // take 2.
    EXPECT_NEAR(resumed.RemainingTime(), duration - duration / 2, 2);
    int built = 0;
    connections.push_back(Tower().BuiltRoom.Add([&built](Data::HospitalDataRoom&) { ++built; }));
    // The limit outlasts the construction: for a duration of 60 it allows 65 * 40 = 2600 frames of
    // 34 ms, about 88 seconds, where some 30 are left.
    for (int i = 0; i < (duration + 5) * 40 && !resumed.Builded(); ++i) {
        clock.Advance(std::chrono::milliseconds(34));
        Frames(1);
    }
    EXPECT_TRUE(resumed.Builded());
    // Extra frames after the end, so that a second notification would be counted.
    Frames(3);
    EXPECT_EQ(built, 1);
    // The test does not save after the end, so the finished state must have reached the entry by
    // itself.
    EXPECT_TRUE(Data::HospitalData::FromText(Entry())->Levels()[0]->Left()->Builded());
}

// The saved tower of tests/data/hospital with a room being built on floor 1's left side: after
// a restart the room stands under construction and is finished in the first frame at or after
// the end time it was saved with, not a second earlier.
TEST_F(TowerFloorsTest, ASavedConstructionEndsAtTheEndTimeItWasSavedWith) {
    std::ifstream in(QueloTest::TestDataDir() / "hospital" / "room_being_built.json",
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const Engine::UtcTime end = Data::HospitalData::FromText(text)->Levels()[0]->Left()->EndTime();
    // An end time already past on the test clock would let the room finish on loading, and the
    // check just before the end would be pointless.
    ASSERT_GT(end, clock.UtcNow() + std::chrono::seconds(10));
    Start();
    StartUpModules::Store()->Set<std::string>(kKey, text);
    StartUpModules::Store()->Save();
    // The entry must be on disk before the next launch reads the folder.
    StartUpModules::Store()->WaitForWrites();

    Relaunch();
    Start();
    ASSERT_NE(Tower().GetSceneObject().FindChild("HospitalLevel-1/Orthopedics(left)"), nullptr);
    const auto& resumed = *Tower().Data()->Levels()[0]->Left();
    EXPECT_FALSE(resumed.Builded());
    EXPECT_EQ(resumed.EndTime(), end);
    int built = 0;
    connections.push_back(Tower().BuiltRoom.Add([&built](Data::HospitalDataRoom&) { ++built; }));
    // Moves the clock to one second before the end: with ten minutes to go it advances by 9:59.
    // The next step then lands exactly on the end time, which must already count as finished.
    clock.Advance(end - clock.UtcNow() - std::chrono::seconds(1));
    Frames(2);
    EXPECT_FALSE(resumed.Builded()) << "finished before its end time";
    EXPECT_EQ(resumed.RemainingTime(), 1);
    clock.Advance(std::chrono::seconds(1));
    Frames(1);
    EXPECT_TRUE(resumed.Builded());
    Frames(3);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(Data::HospitalData::FromText(Entry())->Levels()[0]->Left()->Builded());
}

TEST_F(TowerFloorsTest, OneTowerAndOneController) {
    Start();
    auto* controller = HospitalController::Instance();
    // A repeated call must leave the tower that stands alone and not add another beside it.
    controller->Initialize();
    Frames(2);
    int towers = 0;
    const auto& root = controller->GetSceneObject();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        // Counts the controller's direct children that carry a tower; the comparison adds 1 or 0.
        towers += root.GetChild(i).GetComponent<Hospital>() != nullptr;
    }
    EXPECT_EQ(towers, 1);
    EXPECT_EQ(controller->Count(), 1);

    auto& other = Engine::SceneObject::Create("Another controller");
    other.AddComponent<HospitalController>();
    Frames(1);
    EXPECT_EQ(HospitalController::Instance(), controller);
    // The surplus component is gone after one frame, while its scene object stays and can still be
    // queried.
    EXPECT_EQ(other.GetComponent<HospitalController>(), nullptr);
}

TEST_F(TowerFloorsTest, AWholeStoreSaveInTheFrameOfAChangeHoldsTheChange) {
    // Start is not used here, because the first check needs the stage where the tower object
    // exists but the game is not yet running.
    LoadGame();
    while (HospitalController::Instance()->Active() == nullptr) {
        Frames(1);
    }
    // Before the tower has loaded, even a direct write stores nothing.
    Tower().Save("a test");
    EXPECT_FALSE(StartUpModules::Store()->ContainsKey(kKey));
    ASSERT_GT(RunUntilRunning(), 0);
    Frames(1);

    Tower().Data()->GenerateLevel().SetLeft("break");
    // The change has just been marked for saving. No frame may run before the store's save, or the
    // tower could write itself and the check would prove nothing.
    ASSERT_TRUE(Tower().HasPendingSave());
    StartUpModules::Store()->Save();  // as on quit or lost focus, before the frame ends
    EXPECT_FALSE(Tower().HasPendingSave());
    // The floor of the new game plus the one just generated.
    EXPECT_EQ(Data::HospitalData::FromText(Entry())->Levels().size(), 2u);

    Tower().Data()->GenerateLevel().SetLeft("break");
    Tower().Save("a test");  // a direct write, at once
    EXPECT_FALSE(Tower().HasPendingSave());
    // Read back without a save of the whole store: the tower's own write has updated the entry
    // with the third floor.
    EXPECT_EQ(Data::HospitalData::FromText(Entry())->Levels().size(), 3u);
}

}  // namespace
