// The tutorials in the real scene "Game", headless: a new game starts with the first tutorial,
// whose steps are played with taps on what the pointer hand shows, through the input gate, to its
// end; the rest of the tower stays locked meanwhile and is given back at the end.
#include "app/ScriptedInput.h"
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/player/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/extensions/Hierarchy.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "tutorial/TutorialPlayFixture.h"
#include "tutorial/scene/Actions.h"
#include "tutorial/scene/Listener.h"
#include "tutorial/scene/TutorialEventMediator.h"
#include "tutorial/scene/TutorialOverlay.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/LevelUpDialog.h"
#include "world_view/handlers/RoomPinHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using Runner = Tutorial::Controller;

using QueloTest::TutorialPlayTest;

TEST_F(TutorialPlayTest, ANewGameStartsWithTheFirstTutorialPlayedToItsEndWithTaps) {
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    Runner& runner = Runner::Instance();
    ASSERT_TRUE(RunUntil([] { return StepName() == "FirstPatient"; }, 2)) << StepName();
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_FALSE(Controller().IsSaveEnabled) << "no saving while a tutorial runs";

    // The lobby's waiting patients made room for the tutorial's own first patient.
    std::vector<NonPlayerCharacter::Patient*> patients;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (auto* p = dynamic_cast<NonPlayerCharacter::Patient*>(npc)) {
            patients.push_back(p);
        }
    }
    ASSERT_EQ(patients.size(), 1u);
    EXPECT_EQ(patients[0]->GetSceneObject().Name(), "FirstPatient");

    // The guide slides in; the hand comes onto the patient's pin once the patient sits.
    auto* guide = Tutorial::TutorialOverlay::Instance()->GetGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(RunUntil([&] { return guide->IsIn(); }, 2));
    ASSERT_TRUE(RunUntil([] { return Hand() != nullptr; }, 40)) << "no hand on the pin";
    const std::string pin =
        "PatientController > FirstPatient > canvas_PatientUI > panel_PinHandler > panel_DiseasePin";
    EXPECT_EQ(Orvane::Extensions::Hierarchy::Create(*Hand()->Parent()), "TutorialLayer");

    // Everything but what the step points at is locked: the main menu's button does nothing.
    auto* menu = Orvane::Extensions::Hierarchy::Find(
        "UI > HUD > panel_MainButtons > panel_MainMenu > btn_MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->GetComponent<Engine::Button>()->Enabled());
    EXPECT_FALSE(Tower().Lobby()->Interactable());

    Tap("panel_DiseasePin");
    ASSERT_TRUE(RunUntil([] { return StepName() == "AssignToRoom"; }, 2)) << StepName();
    ASSERT_TRUE(RunUntil([&] { return guide->IsIn(); }, 2));
    Tap("GeneralMedicalPractice(right)");
    ASSERT_TRUE(RunUntil([] { return StepName() == "WaitForTreatment"; }, 2)) << StepName();

    // The patient walks to the practice and is treated; the first care sign comes up.
    ASSERT_TRUE(RunUntil([] { return StepName() == "CollectActivity"; }, 60)) << StepName();
    ASSERT_TRUE(RunUntil([] { return Hand() != nullptr; }, 3));
    Tap("panel_ActivityPin");
    ASSERT_TRUE(RunUntil([] { return StepName() == "DescribeActivityPin"; }, 2)) << StepName();
    ASSERT_TRUE(RunUntil([&] { return guide->IsIn(); }, 2));
    ASSERT_NE(Hand(), nullptr) << "a tap-to-continue step shows the hand at the guide";
    auto* roomPins = ComponentExtensions::GetComponentInAnchestor<
        QueloHospitalMobile::Hospital::UI::RoomPinHandler>(Tower().Levels().at(0)->Right());
    ASSERT_NE(roomPins, nullptr);
    EXPECT_FALSE(roomPins->IsActive())
        << "the practice's own pins wait while the patient is cared for";

    // The pages are left unturned: the treatment's end jumps to the last step all the same, and
    // the practice's pins come back; the patient's sign collects the reward and ends the tutorial.
    ASSERT_TRUE(RunUntil([] { return StepName() == "CollectTreatment"; }, 60)) << StepName();
    EXPECT_TRUE(roomPins->IsActive());
    ASSERT_TRUE(RunUntil(
        [] {
            return Orvane::Extensions::Hierarchy::Find(
                       "PatientController > FirstPatient > canvas_PatientUI > panel_PinHandler > "
                       "panel_EnclosedPin") != nullptr;
        },
        60));
    ASSERT_TRUE(RunUntil([&] { return guide->IsIn(); }, 2));
    Tap("panel_EnclosedPin");
    ASSERT_TRUE(RunUntil([&] { return !runner.IsActive(); }, 3)) << StepName();

    EXPECT_TRUE(runner.HasPlayed(Tutorial::Tutorials::Main));
    EXPECT_TRUE(Controller().IsSaveEnabled);
    auto* store = SaveHandler::Module();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get<std::string>("PlayedTutorials", std::string()), "MainTutorial");
    EXPECT_TRUE(menu->GetComponent<Engine::Button>()->Enabled())
        << "the end gives the controls back";
    EXPECT_TRUE(Tower().Lobby()->Interactable());
    EXPECT_EQ(Tutorial::Actions::IgnoredCount(), 0u);
    EXPECT_EQ(Hand(), nullptr);
}

// After the first tutorial, the level that unlocks a second practice starts the building tutorial
// once its level-up dialog is closed (not while it shows). It takes the tower's input: the camera
// holds still and only the empty place it asks for takes taps; it is played with taps where the
// hand points, and its end gives every room and the camera back.
TEST_F(TutorialPlayTest, TheLevelOfASecondPracticeStartsTheBuildingTutorialWhenItsDialogCloses) {
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    Runner& runner = Runner::Instance();
    ASSERT_TRUE(RunUntil([] { return StepName() == "FirstPatient"; }, 2));
    runner.SetToEnd();  // as the first treatment's end does
    runner.CurrentStep()->Deactivate();
    ASSERT_TRUE(runner.HasPlayed(Tutorial::Tutorials::Main));
    Run(1);

    auto* camera = QueloHospitalMobile::Events::CameraControl::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsUserInputEnabled());
    QueloHospitalMobile::Game::Current()->Player().ForceLevelUpTo(3);
    Run(1);
    auto* levelUp = QueloHospitalMobile::UI::DialogContainer::Instance()
                        .Get<QueloHospitalMobile::UI::LevelUpDialog>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(levelUp->IsOpen());
    EXPECT_FALSE(runner.IsActive()) << "not while the level-up dialog shows";
    levelUp->Close();
    ASSERT_TRUE(RunUntil([] { return StepName() == "ClickEmptyRoom"; }, 2)) << StepName();
    EXPECT_EQ(runner.Current(), Tutorial::Tutorials::BuildRooms);
    EXPECT_FALSE(camera->IsUserInputEnabled());
    HospitalRoom* practice = Tower().Levels().at(0)->Right();
    EXPECT_FALSE(practice->Interactable());
    auto* place = Orvane::Extensions::Hierarchy::Find(
        "HospitalController > Hospital - 0 > HospitalLevel-1 > Placeholder(left)");
    HospitalRoom* empty = place != nullptr ? place->GetComponent<HospitalRoom>() : nullptr;
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(RunUntil([&] { return runner.MayPerformCheck(); }, 2)) << "the guide arrives";
    EXPECT_TRUE(empty->Interactable()) << "the empty place the step asks for takes taps";
    EXPECT_FALSE(Tower().Lobby()->Interactable());
    EXPECT_FALSE(Tower().IsFaccedeVisible());

    // The empty place is tapped, the practice chosen in the catalogue; the construction's end
    // brings the step that opens the new practice.
    PlayThrough(Tutorial::Tutorials::BuildRooms, BuildRoomsSteps());
    HospitalRoom* second = Tower().Levels().at(0)->Left();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Data()->RoomId(), "general_medical_practice");
    EXPECT_TRUE(second->Data()->Unlocked()) << "opened for patients";
    EXPECT_TRUE(camera->IsUserInputEnabled());
    EXPECT_TRUE(practice->Interactable());
    EXPECT_EQ(Tutorial::Actions::IgnoredCount(), 0u);
    auto* store = SaveHandler::Module();
    EXPECT_EQ(store->Get<std::string>("PlayedTutorials", std::string()),
              "MainTutorial|BuildRoomsTutorial");
}

// The two "can" reports are kept for a later step: one that waits for them hears each once,
// 0.01 s after it becomes active; a step that waits for something else leaves them.
TEST(TutorialGate, RemembersActivityAndMedicineReportsForTheStepThatWaitsForThem) {
    auto& gate = Tutorial::Listener::Instance();
    gate.ResetForTests();
    std::vector<std::string> heard;
    auto listening =
        gate.Interaction.Add([&](const void*, const Tutorial::ListenerEventArgs& args) {
            heard.push_back(args.ToString());
        });
    gate.FireInteraction(nullptr,
                         {Tutorial::Interactions::CanCollectActivity, "FirstPatient.Treatment"});
    gate.FireInteraction(nullptr, {Tutorial::Interactions::StartProcess, "FirstPatient.Treatment"});
    EXPECT_EQ(gate.RememberedCount(), 1u);
    heard.clear();

    const auto waitingFor = [](Tutorial::Interactions kind) {
        Tutorial::Step step;
        Tutorial::Requirement r;
        r.interaction = static_cast<int>(kind);
        step.requirements.push_back(r);
        return step;
    };
    Tutorial::Step buttons = waitingFor(Tutorial::Interactions::Button);
    gate.OnTutorialStepActivated(buttons);
    gate.Tick(0.02f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(gate.RememberedCount(), 1u) << "kept for a later step";

    Tutorial::Step activity = waitingFor(Tutorial::Interactions::CanCollectActivity);
    gate.OnTutorialStepActivated(activity);
    gate.Tick(0.005f);
    EXPECT_TRUE(heard.empty()) << "not before 0.01 s";
    gate.Tick(0.005f);
    EXPECT_EQ(heard, std::vector<std::string>{"(CanCollectActivity, FirstPatient.Treatment)"});
    EXPECT_EQ(gate.RememberedCount(), 0u);
    gate.OnTutorialStepActivated(activity);
    gate.Tick(0.02f);
    EXPECT_EQ(heard.size(), 1u) << "once only";
    gate.ResetForTests();
}

// A relay tells its callbacks of the characters that appear or end a walk; a second relay on the
// same object replaces the first; one that goes after its first relay goes at the first event of
// any of its kinds, also without a callback of that kind.
TEST_F(TutorialPlayTest, TheEventRelayPassesCharactersOnAndIsReplacedOrGoesAfterOneRelay) {
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    NonPlayerCharacter::NPC* someone = NonPlayerCharacter::NPCController::Instance().All().at(0);
    auto& holder = Engine::SceneObject::Create("RelayHolder");
    int first = 0;
    int second = 0;
    auto& relay = Tutorial::TutorialEventMediator::CreateOn(&holder);
    relay.AddArg(
        std::function<void(NonPlayerCharacter::NPC*)>([&](NonPlayerCharacter::NPC*) { ++first; }));
    Frames(1);
    NonPlayerCharacter::NPC::PathEnded.Raise(*someone);
    EXPECT_EQ(first, 1);
    auto& again = Tutorial::TutorialEventMediator::CreateOn(&holder);
    again.AddArg(
        std::function<void(NonPlayerCharacter::NPC*)>([&](NonPlayerCharacter::NPC*) { ++second; }));
    Frames(1);
    NonPlayerCharacter::NPC::Created.Raise(*someone);
    EXPECT_EQ(first, 1) << "the replaced relay is gone";
    EXPECT_EQ(second, 1);

    auto& once = Tutorial::TutorialEventMediator::CreateOn(&holder);
    once.ShallBeDestroyedAfterInvoke = true;
    once.AddArg(std::string("no callback"));
    Frames(1);
    NonPlayerCharacter::NPC::PathEnded.Raise(*someone);
    Frames(1);
    EXPECT_EQ(holder.GetComponent<Tutorial::TutorialEventMediator>(), nullptr);
    try {
        (void)Tutorial::TutorialEventMediator::CreateOn(static_cast<Engine::Component*>(nullptr));
        ADD_FAILURE();
    } catch (const Tutorial::TutorialEventMediator::TutorialAnchorException& e) {
        EXPECT_STREQ(e.what(), "Given Component is null!");
    }
}

}  // namespace
