// Thought bubbles over the characters of the scene "Game", headless with the fake clock moving
// with the frames.
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "world_view/handlers/NPCThoughtbubble.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using QueloHospitalMobile::Hospital::UI::NPCThoughtbubble;
using Types = NPCThoughtbubble::Types;

// Gives each test a running game with one patient that already has its data, found afresh because
// the fixture is built anew for every test.
class ThoughtbubbleTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(ResumeBehindStartScreen(), 0);
        // At 30 frames a second this waits up to 20 s of game time, 600 steps, and stops at the
        // first patient found.
        for (int i = 0; i < 30 * 20 && patient == nullptr; ++i) {
            Step();
            for (NonPlayerCharacter::NPC* npc :
                 NonPlayerCharacter::NPCController::Instance().All()) {
                if (patient == nullptr && npc->HasData()) {
                    // The cast gives null for other kinds of character, so the search simply goes
                    // on with the next one.
                    patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
                }
            }
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests may use patient
        // without checking it.
        ASSERT_NE(patient, nullptr) << "no patient came";
    }

    static Engine::Image* Icon(NPCThoughtbubble& bubble) {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(&bubble,
                                                                                  "img_ActionIcon");
    }

    NonPlayerCharacter::Patient* patient = nullptr;
};

TEST_F(ThoughtbubbleTest, ABubbleGrowsInSnapsToFullSizeAndGoesAfterItsTwoSeconds) {
    // Held by Ref because the bubble destroys itself: the Ref then reads null, where a raw pointer
    // would dangle.
    Engine::Ref<NPCThoughtbubble> bubble = NPCThoughtbubble::Create(*patient, Types::Room);
    ASSERT_NE(bubble.Get(), nullptr);
    ASSERT_NE(bubble->GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(bubble->GetSceneObject().Parent()->Name(), "canvas_PatientUI");
    EXPECT_EQ(bubble->GetTransform().LocalScale().x, 0.0f);

    // 0.2 of the way each frame: 0.2, 0.36, ... 0.738 after the sixth (still 0.206 away,
    // squared), and the seventh lands on full size (0.790 would be 0.132 away).
    const float expected[] = {0.2f, 0.36f, 0.488f, 0.5904f, 0.67232f, 0.737856f};
    for (const float x : expected) {
        Step();
        EXPECT_NEAR(bubble->GetTransform().LocalScale().x, x, 1e-4f);
    }
    // The squared distance counts all three axes: 3 × 0.262144² is about 0.206 after the sixth
    // frame, and 3 × 0.209715² about 0.132 would remain after the seventh. The snap limit
    // therefore lies between these two; changing it or the 0.2 share moves the frame on which full
    // size is reached.
    Step();
    // Exact equality holds because the last step sets full size; easing alone would only come near
    // it.
    EXPECT_EQ(bubble->GetTransform().LocalScale(), Engine::Vector3::One());

    Run(1.6);  // 1.83 s after the set-up
    ASSERT_NE(bubble.Get(), nullptr);
    Run(0.3);  // 2.13 s
    EXPECT_EQ(bubble.Get(), nullptr) << "gone once its two seconds are over";
}

TEST_F(ThoughtbubbleTest, EachTypeShowsItsIconAtItsScale) {
    auto& sprites = SpriteResources::Instance();
    struct Case {
        Types type;
        float scale;
        SpriteResources::SpritePtr icon;
    };
    // Room and Idle expect the same icon and scale; Training is drawn at 0.7 of the others' 0.08.
    const Case cases[] = {
        {Types::Room, 0.08f, sprites.GetRoomIcon("lobby")},  // a waiting patient's room
        {Types::Training, 0.056f, sprites.Get(Sprites::TrainingIcon)},
        {Types::Idle, 0.08f, sprites.GetRoomIcon("lobby")},
        {Types::Angry, 0.08f, sprites.Get(Sprites::AngryIcon)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        NPCThoughtbubble* bubble = NPCThoughtbubble::Create(*patient, c.type);
        ASSERT_NE(bubble, nullptr);
        Engine::Image* icon = Icon(*bubble);
        ASSERT_NE(icon, nullptr);
        EXPECT_NEAR(icon->GetTransform().LocalScale().x, c.scale, 1e-6f);
        EXPECT_EQ(icon->GetSprite(), c.icon);
        // Removed at once, without waiting for a frame, so each case starts without the bubble of
        // the one before.
        Engine::DestroyImmediate(&bubble->GetSceneObject());
    }
}

TEST_F(ThoughtbubbleTest, AnAngryBubbleStaysAndOneBubblesEndNeverShrinksAnother) {
    Engine::Ref<NPCThoughtbubble> angry = NPCThoughtbubble::Create(*patient, Types::Angry);
    Run(1.0);
    Engine::Ref<NPCThoughtbubble> late = NPCThoughtbubble::Create(*patient, Types::Idle);
    Engine::Ref<NPCThoughtbubble> first = NPCThoughtbubble::Create(*patient, Types::Room);
    Run(1.0);
    Engine::Ref<NPCThoughtbubble> second = NPCThoughtbubble::Create(*patient, Types::Room);
    // Now 3.2 s have passed since the angry bubble was made: late and first are 2.2 s old, second
    // is 1.2 s old.
    Run(1.2);  // the first two-second bubbles are over, the second lives 0.8 s more
    EXPECT_EQ(late.Get(), nullptr);
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(second.Get(), nullptr);
    // second was alive when first ended, so this catches an end that resets the scale of a bubble
    // other than its own.
    EXPECT_EQ(second->GetTransform().LocalScale(), Engine::Vector3::One());
    ASSERT_NE(angry.Get(), nullptr);
    EXPECT_EQ(angry->GetTransform().LocalScale(), Engine::Vector3::One());
    // This takes the angry bubble to 13.2 s, far past the two seconds of the others.
    Run(10.0);
    EXPECT_NE(angry.Get(), nullptr) << "an angry bubble stays while its patient is there";
}

TEST_F(ThoughtbubbleTest, TheCharactersOwnCallMakesANewBubbleEachTime) {
    patient->CreateThoughtbubble(static_cast<int>(Types::Room));
    patient->CreateThoughtbubble(static_cast<int>(Types::Idle));
    std::vector<NPCThoughtbubble*> bubbles;
    patient->GetSceneObject().GetComponentsInChildren(bubbles, true);
    // No frame runs between the calls and the count, so both bubbles are still there; one would
    // mean that the second call reused or replaced the first.
    EXPECT_EQ(bubbles.size(), 2U);
}

}  // namespace
