// The game's main road on the real scene "Game", headless, with the fake clock moving with the
// frames: a new game's first patient sits in the lobby, and a room bought through build mode
// stands on its floor once its construction time has passed.
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using NonPlayerCharacter::NPCStates;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoom;
namespace Prototype = QueloHospitalMobile::Prototype;

class TreatmentLoopTest : public QueloTest::GameSceneTest {
protected:
    /// One frame of 1/30 s (33, 33 and 34 ms on the clock).
    void Step() {
        clock.Advance(std::chrono::milliseconds{frame % 3 == 2 ? 34 : 33});
        Frames(1);
    }
    void Run(double seconds) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            Step();
        }
    }
    /// Starts a new game and presses Play once the start screen offers it (the clock moving).
    void StartAndPlay() {
        LoadGame();
        for (int i = 0; i < 400; ++i) {
            Step();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Run(0.5);
                return;
            }
        }
        FAIL() << "the start screen never offered Play";
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    static int Soft() {
        return QueloHospitalMobile::Game::Current()->Player().Get(Currencies::SoftCurrency);
    }
    /// The placeholder on a side of a floor view.
    static HospitalRoom* Placeholder(const HospitalLevel& floor, bool left) {
        for (HospitalRoom* room : Tower().Placeholders()) {
            if (room->Level() == &floor && room->Data()->IsLeft() == left) {
                return room;
            }
        }
        return nullptr;
    }
    /// Clicks the mouse on the middle of a room's collider, as the player would.
    void ClickOn(HospitalRoom& room) {
        const auto* collider = room.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        const Engine::Vector3 s =
            Engine::Camera::Main()->WorldToScreenPoint(collider->Bounds().center);
        ASSERT_GT(s.z, 0.0f);
        ASSERT_TRUE(s.x > 0 && s.y > 0 && s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << room.GetSceneObject().Name() << " is off the screen at " << s.x << ", " << s.y;
        hand.Click(Engine::Vector2(s.x, s.y));
        // Past the double-click window, so the click is the room's alone.
        Run(0.6);
    }

    Engine::InputSimulator hand{Engine::Input::State()};
};

TEST_F(TreatmentLoopTest, ANewGamesPatientSitsAndARoomIsBuiltThroughBuildMode) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());

    // 1. The first patient arrives, walks its lobby path and sits.
    NonPlayerCharacter::Patient* patient = nullptr;
    for (int i = 0; i < 30 * 30 && (patient == nullptr || patient->State() != NPCStates::Sit);
         ++i) {
        Step();
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (patient == nullptr) {
                patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
            }
        }
    }
    ASSERT_NE(patient, nullptr) << "no patient came";
    EXPECT_EQ(patient->State(), NPCStates::Sit);
    EXPECT_TRUE(patient->Interactable());

    // 2. An observation room on floor 1's left, bought as the build dialog does it: the kind is
    // chosen, build mode starts, and a click on the placeholder builds there.
    const auto observation = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), "observation", 0);
    ASSERT_NE(observation, nullptr);
    const int price = static_cast<int>(observation->Price().Value());
    QueloHospitalMobile::Game::Current()->Balances().Add(Currencies::SoftCurrency, price);
    const int before = Soft();
    HospitalLevel& first = *Tower().Levels().at(0);
    HospitalRoom* placeholder = Placeholder(first, true);
    ASSERT_NE(placeholder, nullptr);
    int built = 0;
    auto onBuilt = HospitalRoom::Built.Add([&](HospitalRoom& room) {
        EXPECT_EQ(&room, placeholder);
        ++built;
    });

    HospitalController::Instance()->Add(observation);
    HospitalRoom::Build::Enable();
    EXPECT_TRUE(HospitalRoom::Build::Expected());
    EXPECT_FALSE(Tower().IsFaccedeVisible()) << "build mode shows the rooms";
    Run(2);  // the camera flies in
    ClickOn(*placeholder);

    EXPECT_EQ(built, 1);
    EXPECT_FALSE(HospitalRoom::Build::Expected());
    EXPECT_EQ(Prototype::PrototypesExtension::GetSelectedRoom(), nullptr);
    EXPECT_EQ(Soft(), before - price);
    auto& record = *first.Data()->Left();
    EXPECT_EQ(record.RoomId(), "observation");
    ASSERT_NE(first.Left(), nullptr);
    EXPECT_EQ(first.Left()->GetSceneObject().Name(), "Observation(left)");
    EXPECT_TRUE(record.IsBuilding());
    EXPECT_NEAR(record.RemainingTime(), 120, 1);
    // The floor is full: the building floor shows above it.
    ASSERT_NE(Tower().EditLevel(), nullptr);
    EXPECT_TRUE(Tower().EditLevel()->GetSceneObject().ActiveSelf());

    // Its construction ends after 120 s; the room's pin then finishes it.
    Run(121);
    EXPECT_EQ(record.RemainingTime(), 0);
    record.SetBuildFinished();
    Step();
    EXPECT_TRUE(record.Builded());
    EXPECT_EQ(Soft(), before - price) << "charged once";
    EXPECT_EQ(built, 1);
}

}  // namespace
