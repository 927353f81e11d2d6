// The decorative staff: the nurse's and the head of department's walking cycle on its own, and
// in the headless scene "Game" the staff a room gets when it is placed: a nurse in an
// observation room, a head in the special treatment room, a pharmacist at her pharmacy's spot
// with her status icons.
#include "support/TowerRooms.h"

#include "characters/Pharmacist.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Nurse.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Movement = NonPlayerCharacter::WalkingStaff::Movement;
using NonPlayerCharacter::HeadOfDepartment;
using NonPlayerCharacter::Nurse;
using NonPlayerCharacter::Pharmacist;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
namespace Data = QueloHospitalMobile::Hospital::Data;

/// The callbacks of a movement with the time each fired at.
struct Timeline {
    explicit Timeline(Movement& movement) {
        movement.Idle = [this] { events.push_back({"idle", now}); };
        movement.Walk = [this] { events.push_back({"walk", now}); };
        movement.TreatmentStart = [this] { events.push_back({"treatment", now}); };
    }
    void Run(Movement& movement, float seconds, float step) {
        for (float t = 0.0f; t < seconds; t += step) {
            movement.Tick(step);
            now += step;
        }
    }
    struct Event {
        std::string name;
        float at;
    };
    std::vector<Event> events;
    float now = 0.0f;
};

TEST(StaffMovement, WaitsTwoSecondsThenWalksOutTreatsWalksBackAndWaitsAgain) {
    // 0.25-second steps are exact in binary, so the phases can be read to the step.
    constexpr float kStep = 0.25f;
    for (const char* room : {"observation", "investigation"}) {
        Engine::Random::Seed(3);
        Movement movement(room);
        const float out = movement.Current().duration;
        Timeline seen(movement);
        seen.Run(movement, 12.0f, kStep);
        ASSERT_GE(seen.events.size(), 6u) << room;
        const auto& e = seen.events;
        // Each callback once per phase, in the cycle's order.
        EXPECT_EQ(e[0].name, "idle");
        EXPECT_EQ(e[1].name, "walk");
        EXPECT_EQ(e[2].name, "treatment");
        EXPECT_EQ(e[3].name, "idle");
        EXPECT_EQ(e[4].name, "walk");
        EXPECT_EQ(e[5].name, "idle");
        // 2 s standing; the walk out; 1.5 s at the spot; the walk back; 0.75 s at the centre.
        // The treatment starts in the step the walk out ends; the wait after the walk back
        // starts (and says so) in the step after.
        EXPECT_FLOAT_EQ(e[1].at - e[0].at, 2.0f) << room;
        EXPECT_FLOAT_EQ(e[2].at - e[1].at, out) << room;
        EXPECT_FLOAT_EQ(e[4].at - e[3].at, 1.5f) << room;
        EXPECT_FLOAT_EQ(e[5].at - e[4].at, out + kStep) << room;
        if (e.size() > 6) {
            EXPECT_EQ(e[6].name, "walk");
            EXPECT_FLOAT_EQ(e[6].at - e[5].at, 0.75f) << room;
        }
    }
}

TEST(StaffMovement, ALongFrameEndsOnTheSpotAndTheRoomsSegmentsAreTheirOwn) {
    Engine::Random::Seed(5);
    Movement movement("observation");
    Timeline seen(movement);
    seen.Run(movement, 2.0f, 0.5f);  // the wait
    movement.Tick(10.0f);            // far longer than any walk: clamped onto the spot
    const auto& segment = movement.Current();
    const auto near = [](Engine::Vector3 a, Engine::Vector3 b) {
        return (a - b).Magnitude() < 1e-5f;
    };
    EXPECT_TRUE(near(movement.CurrentPosition(), segment.end));
    EXPECT_FALSE(segment.IsEnded());
    movement.Tick(0.1f);  // and the walk ends on the next tick
    ASSERT_FALSE(seen.events.empty());
    EXPECT_EQ(seen.events.back().name, "treatment");

    // A second nurse of the same kind walks copies of the segments at her own pace.
    Movement other("observation");
    EXPECT_EQ(other.CurrentPosition(), other.Current().start);
    EXPECT_TRUE(near(movement.CurrentPosition(), segment.end));

    EXPECT_THROW(Movement("lobby"), std::invalid_argument);
}

class StaffInTheScene : public QueloTest::GameSceneTest {
protected:
    void Start() {
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
        ASSERT_GT(PressPlay(), 0);
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    /// Places a room kind on a new floor's side, finished when asked; its room view.
    static HospitalRoom& Place(const std::string& id, bool left, bool finished) {
        return QueloTest::TowerRooms::ViewOf(
            Tower(), QueloTest::TowerRooms::PlaceOnNewFloor(Tower(), left, id, finished));
    }
    template <class T>
    static std::vector<T*> Staff() {
        std::vector<T*> found;
        NonPlayerCharacter::NPCController::Instance().StaffParent()->GetComponentsInChildren(found);
        return found;
    }
    static Engine::SceneObject* Below(Engine::SceneObject& root, const std::string& name) {
        if (root.Name() == name) {
            return &root;
        }
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (auto* found = Below(root.GetChild(i), name)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(StaffInTheScene, ObservationAndSpecialTreatmentRoomsGetTheirWalkingStaff) {
    Start();
    HospitalRoom& observation = Place("observation", true, true);
    HospitalRoom& special = Place("investigation", false, true);
    const auto nurses = Staff<Nurse>();
    const auto heads = Staff<HeadOfDepartment>();
    ASSERT_EQ(nurses.size(), 1u);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(Staff<Pharmacist>().size(), 0u);
    Nurse& nurse = *nurses[0];
    const std::string skin = nurse.Skeleton()->SkinName();
    EXPECT_EQ(skin.rfind("FemaleNurse_", 0), 0u) << skin;
    const int number = std::stoi(skin.substr(12));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 6);
    EXPECT_EQ(heads[0]->Skeleton()->SkinName(), "HeadOfDepartment");

    // Each stands on its room's walk, and walks it: out, a stop, back.
    const auto onWalk = [](const Engine::Vector3& at, const HospitalRoom& room,
                           const Movement& movement) {
        const Engine::Vector3 offset = at - room.GetTransform().Position();
        const auto& segment = movement.Current();
        const Engine::Vector3 along = segment.end - segment.start;
        const Engine::Vector3 from = offset - segment.start;
        const float t =
            (from.x * along.x + from.z * along.z) / (along.x * along.x + along.z * along.z);
        const Engine::Vector3 closest = segment.start + along * t;
        return t >= -1e-3f && t <= 1.0f + 1e-3f && (offset - closest).Magnitude() < 1e-3f;
    };
    float firstX = nurse.GetTransform().Position().x;
    bool moved = false;
    for (int i = 0; i < 8 * 30; ++i) {
        Frames(1);
        EXPECT_TRUE(onWalk(nurse.GetTransform().Position(), observation, *nurse.GetMovement()));
        EXPECT_TRUE(onWalk(heads[0]->GetTransform().Position(), special, *heads[0]->GetMovement()));
        const float x = nurse.GetTransform().Position().x;
        if (x != firstX) {
            moved = true;
            // Mirrored exactly while she walks towards +x.
            EXPECT_EQ(nurse.Skeleton()->FlipX(), x > firstX);
        }
        firstX = x;
    }
    EXPECT_TRUE(moved);

    // While a tutorial runs only the tutorial's ticks come: the staff stand still.
    const Engine::Vector3 at = nurse.GetTransform().Position();
    for (int i = 0; i < 60; ++i) {
        QueloHospitalMobile::Game::TutorialAfterTick.Raise(1.0f / 30.0f);
    }
    EXPECT_EQ(nurse.GetTransform().Position(), at);
}

TEST_F(StaffInTheScene, APharmacistStandsAtHerKindsSpotWithTheIdleIconOnceBuilt) {
    Start();
    HospitalRoom& right = Place("pharmacy_01", false, true);
    HospitalRoom& left = Place("pharmacy_03", true, false);  // still being built
    const auto pharmacists = Staff<Pharmacist>();
    ASSERT_EQ(pharmacists.size(), 2u);
    ASSERT_TRUE(right.HasPharmacist());
    ASSERT_TRUE(left.HasPharmacist());
    auto& atRight = dynamic_cast<Pharmacist&>(*right.Pharmacist());
    auto& atLeft = dynamic_cast<Pharmacist&>(*left.Pharmacist());

    // Spots are relative to the staff container, x mirrored for a right room; the container is
    // turned half round, so each stands in her own room (+x is the left side of the tower).
    EXPECT_NEAR(atRight.GetTransform().LocalPosition().x, 12.16f, 1e-4);
    EXPECT_NEAR(atRight.GetTransform().LocalPosition().z, 0.36f, 1e-4);
    EXPECT_NEAR(atRight.GetTransform().LocalPosition().y, right.GetTransform().Position().y, 1e-4);
    EXPECT_NEAR(atLeft.GetTransform().LocalPosition().x, -14.52f, 1e-4);
    EXPECT_LT(atRight.GetTransform().Position().x, 0.0f);
    EXPECT_GT(atLeft.GetTransform().Position().x, 0.0f);

    // Her skin is the one her room's record picked; she plays her room's production.
    const std::string producer = right.Data()->Producer();
    EXPECT_EQ(producer.rfind("FemaleNurseOfficer_", 0), 0u) << producer;
    auto* body = atRight.GetSceneObject().GetComponentInChildren<Engine::SkeletonAnimation>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->SkinName(), producer);
    EXPECT_EQ(body->CurrentAnimationName(), "pharma_01");

    // Built: the idle icon shows; every kind shows the same room icon when it works.
    ASSERT_NE(atRight.Canvas(), nullptr);
    EXPECT_TRUE(atRight.Canvas()->ActiveSelf());
    auto* idle = Below(atRight.GetSceneObject(), "img_IdleIcon");
    auto* work = Below(atRight.GetSceneObject(), "img_RoomIcon");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(idle->ActiveSelf());
    EXPECT_FALSE(work->ActiveSelf());
    auto* leftWork = Below(atLeft.GetSceneObject(), "img_RoomIcon");
    ASSERT_NE(leftWork, nullptr);
    ASSERT_NE(work->GetComponent<Engine::Image>()->GetSprite(), nullptr);
    EXPECT_EQ(work->GetComponent<Engine::Image>()->GetSprite(),
              leftWork->GetComponent<Engine::Image>()->GetSprite());

    // Under construction nothing shows until the build finishes.
    ASSERT_NE(atLeft.Canvas(), nullptr);
    EXPECT_FALSE(atLeft.Canvas()->ActiveSelf());
    left.Data()->BuildEnd();
    left.Data()->SetBuildFinished();
    EXPECT_TRUE(atLeft.Canvas()->ActiveSelf());

    // The production check: hidden while a finished production waits, shown again by a state.
    atRight.DisableCanvas();
    EXPECT_FALSE(atRight.Canvas()->ActiveSelf());
    atRight.SetState(Pharmacist::States::Work);
    EXPECT_TRUE(atRight.Canvas()->ActiveSelf());
    EXPECT_TRUE(work->ActiveSelf());
    EXPECT_FALSE(idle->ActiveSelf());
}

}  // namespace
