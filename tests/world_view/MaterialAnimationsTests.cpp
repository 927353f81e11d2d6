// The material animations: their progress through once, loop and back-and-forth passes, the end
// they signal, and the material they work on.
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/time/Time.h"
#include "world_view/effects/InterfaceEffects.h"
#include "world_view/effects/MaterialAnimations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Packages::MaterialAnimations;
using Engine::SceneObject;

// One scene world and one material for a test, with every animator from Make writing to that same
// material. A test that needs untouched state, such as each table row, builds a new one.
struct Animated {
    QueloTest::SceneWorld world;
    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Glow");

    template <class T>
    T& Make(AnimationType type, float duration, bool inverse = false) {
        SceneObject& o = SceneObject::Create("glow");
        // The object stays inactive while the fields are filled, so the animator finds its
        // material, property name and duration when activation starts it. Added to an active
        // object it would start at once without a material, which the last part of the renderer
        // test relies on.
        o.SetActive(false);
        auto& a = o.AddComponent<T>();
        a.TheMaterial = material;
        a.Value = "_Alpha";
        a.TypeOfAnimation = type;
        a.Duration = duration;
        a.PlayInverse = inverse;
        o.SetActive(true);
        return a;
    }
    // Runs whole frames, giving Time and the world the same step. The margin of 1e-4 absorbs the
    // rounding of the repeated float sum: 1 second at 0.1 takes ten frames, even if the sum ends a
    // hair below 1.
    void Seconds(float s, float step = 0.1f) {
        for (float t = 0; t < s - 1e-4f; t += step) {
            Engine::Time::BeginFrame(step, step);
            world.Frame(step);
        }
    }
};

TEST(MaterialAnimations, ProgressOfEachKindOfPass_Table) {
    struct Case {
        const char* name;
        AnimationType type;
        float duration;
        bool inverse;
        float seconds;
        float sample;
    };
    // The timer is set by hand, so each sample follows from it alone. Ping with duration 1 at 1.5
    // is half way back, 0.5, and at 1.8 it is 1 - 0.8 = 0.2. Inverse at 0.5 of 2 seconds is 1 -
    // 0.25 = 0.75. A zero duration gives 0 instead of a division.
    const Case cases[] = {
        {"once, half way", AnimationType::Once, 2, false, 1.0f, 0.5f},
        {"once, past the end", AnimationType::Once, 2, false, 3.0f, 1.0f},
        {"loop wraps", AnimationType::Loop, 1, false, 1.5f, 0.5f},
        {"ping on the way back", AnimationType::Ping, 1, false, 1.5f, 0.5f},
        {"ping late on the way back", AnimationType::Ping, 1, false, 1.8f, 0.2f},
        {"inverse once", AnimationType::Once, 2, true, 0.5f, 0.75f},
        {"zero duration", AnimationType::Once, 0, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animated a;
        auto& animator = a.Make<MaterialFloatAnimator>(c.type, c.duration, c.inverse);
        animator.CurrentTimer = c.seconds;
        EXPECT_NEAR(animator.GetSample(0), c.sample, 1e-4f);
    }
}

TEST(MaterialAnimations, TheEndIsSignalledOnceWhenTheSampleReachesIt) {
    Animated a;
    auto& once = a.Make<MaterialFloatAnimator>(AnimationType::Once, 2);
    int ends = 0;
    Engine::Connection c = once.EventAnimationFinished.Add([&] { ++ends; });
    a.Seconds(1.0f);
    EXPECT_EQ(ends, 0);
    // A frame adds 0.1 / 2 = 0.05 to the sample, so after ten frames it is 0.5, or 0.45 when one
    // frame does not count. The tolerance takes both.
    EXPECT_NEAR(a.material->GetFloat("_Alpha"), 0.45f, 0.06f);
    // Three seconds in total for a pass of two: the frames after the end must not raise the event
    // again.
    a.Seconds(2.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(once.AnimationFinished);
}

TEST(MaterialAnimations, AZeroDurationEndsOnlyWhenPlayedBackwards) {
    // It only ever samples 0, which is the end of a backwards pass.
    for (const bool inverse : {false, true}) {
        Animated z;
        auto& zero = z.Make<MaterialFloatAnimator>(AnimationType::Loop, 0, inverse);
        z.Seconds(0.5f);
        // The flag doubles as the expected result: a forward pass ends at 1, which a sample stuck
        // at 0 does not reach.
        EXPECT_EQ(zero.AnimationFinished, inverse);
    }
}

TEST(MaterialAnimations, ColoursStayWithinTheirEndsAndNumbersGoBeyond) {
    Animated a;
    auto& colour = a.Make<MaterialColorAnimator>(AnimationType::Once, 1);
    // Make has set "_Alpha" on every animator, so the colour one is pointed at its own property
    // afterwards.
    colour.Value = "_Color";
    colour.StartValue = Engine::Color(0, 0, 0, 1);
    colour.EndValue = Engine::Color(1, 0.5f, 0, 1);
    // 1.6 lies past the end, and the colour stops at EndValue: red 1 and green 0.5, not 1.6 and
    // 0.8.
    colour.Sample(1.6f);
    EXPECT_FLOAT_EQ(a.material->GetColor("_Color").r, 1.0f);
    EXPECT_FLOAT_EQ(a.material->GetColor("_Color").g, 0.5f);
    auto& number = a.Make<MaterialFloatAnimator>(AnimationType::Once, 1);
    number.StartValue = 2;
    number.EndValue = 4;
    // Numbers are extrapolated: 2 + (4 - 2) * 1.5 = 5, beyond the end value 4.
    number.Sample(1.5f);
    EXPECT_FLOAT_EQ(a.material->GetFloat("_Alpha"), 5.0f);
    auto& scroll = a.Make<MaterialTextureOffset>(AnimationType::Loop, 1);
    scroll.Speed = {2, -1};
    // The offset is speed times sample: (2, -1) * 0.25 = (0.5, -0.25).
    scroll.Sample(0.25f);
    EXPECT_EQ(a.material->MainTextureOffset(), Engine::Vector2(0.5f, -0.25f));
}

TEST(MaterialAnimations, WithoutAMaterialItAnimatesItsOwnCopyOfTheRenderers) {
    QueloTest::SceneWorld world;
    SceneObject& o = SceneObject::Create("glow");
    o.SetActive(false);
    auto& renderer = o.AddComponent<Engine::MeshRenderer>();
    const auto shared = std::make_shared<Engine::Material>("Shared");
    renderer.SetMaterial(shared);
    auto& animator = o.AddComponent<MaterialFloatAnimator>();
    animator.Value = "_Alpha";
    animator.StartValue = 0.25f;
    o.SetActive(true);
    EXPECT_FALSE(animator.UsesSharedMaterial);
    EXPECT_NE(animator.TheMaterial, shared);
    EXPECT_FLOAT_EQ(animator.TheMaterial->GetFloat("_Alpha"), 0.25f) << "sampled at its start";
    // The start value went to the copy alone. Other renderers that use the shared material would
    // otherwise change with this one.
    EXPECT_FALSE(shared->HasProperty("_Alpha"));

    Engine::LogCapture log;
    SceneObject& bare = SceneObject::Create("bare");
    // This object is active already, so the message is there as soon as the component is added,
    // without a frame.
    bare.AddComponent<MaterialFloatAnimator>();
    EXPECT_TRUE(log.Contains("You have no material assigned to material animator"));
}

TEST(MaterialAnimations, TemplatesCarryThemWithTheirMembers) {
    QueloTest::SceneWorld world;
    // Both registrations come before the templates are loaded, because the JSON names its
    // components by type.
    Engine::RegisterRenderComponents();
    QueloHospitalMobile::Hospital::UI::RegisterEffectComponents();
    world.AddResource("Prefabs/Glow", R"({"name": "glow", "components": [
        {"type": "MeshRenderer"},
        {"type": "MaterialFloatAnimator", "value": "_Alpha", "animation": "Once", "duration": 2,
         "curve": [[0, 0, 1, 1], [1, 1, 1, 1]], "startValue": 10, "endValue": 20}]})");
    // An animation name that is no known kind must raise an error and not fall back to a default
    // one.
    world.AddResource("Prefabs/Bad", R"({"name": "bad", "components": [
        {"type": "MaterialFloatAnimator", "animation": "Sometimes"}]})");
    SceneObject& glow = Engine::Instantiate(world.scenes.LoadTemplate("Prefabs/Glow"));
    auto* animator = glow.GetComponent<MaterialFloatAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->TypeOfAnimation, AnimationType::Once);
    animator->CurrentTimer = 1.0f;
    // The sample is the progress before startValue and endValue apply: 1 second of 2 gives 0.5,
    // not 15.
    EXPECT_NEAR(animator->GetSample(0), 0.5f, 1e-4f);
    // Still the start value from instantiation: setting the timer and asking for a sample writes
    // nothing to the material.
    EXPECT_FLOAT_EQ(animator->TheMaterial->GetFloat("_Alpha"), 10.0f);
    EXPECT_THROW((void)Engine::Instantiate(world.scenes.LoadTemplate("Prefabs/Bad")),
                 Engine::SceneDataError);
}

}  // namespace
