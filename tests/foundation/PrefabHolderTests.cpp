/*
 * Runs PrefabHolder against small templates in a test scene and checks the child objects it
 * creates. The fixture registers the component types, adds the templates as text resources and
 * loads them by path; each test then fills the holder's list and calls Initialize. Several tests
 * call Initialize again, because a failed run must be able to continue without repeating finished
 * copies. Success is read from the holder's flag, and failures from the captured log, since
 * Initialize reports them there instead of throwing to the test.
 */
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "foundation/PrefabHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::SceneObject;

// Counts how often the objects it sits on were activated.
class Activations : public Engine::Component {
public:
    // The counter is static, so it is shared by all instances and outlives each test; SetUp has to
    // set it back to zero.
    static int& Count() {
        static int count = 0;
        return count;
    }

protected:
    void OnEnable() override { ++Count(); }
};

// An initialisable part of the holder's own object that fails while told to.
class Fragile : public Engine::Component, public QueloHospitalMobile::Core::IInitializable {
public:
    bool fail = false;
    int calls = 0;
    bool IsInitialized() const override { return done; }
    bool CanBeInitialized() const override { return true; }
    void Initialize() override {
        // Failed attempts are counted too, so a test can tell a retry from a single call. The part
        // counts as initialised only after a call made while fail is false.
        ++calls;
        done = !fail;
    }
    void EnableInitialisation() override {}

private:
    bool done = false;
};

class PrefabHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name their components by these strings, so the types have to be registered
        // before a template that uses them is loaded.
        Engine::ComponentRegistry::Instance().Register<Activations>("Tests.Activations");
        PrefabHolder::Register();
        // The scale of 3 differs from the scale of 1 expected on the copy, which shows that the
        // holder resets it.
        world.AddResource("Prefabs/Panel", R"({"name": "Panel", "scale": [3, 3, 3],
            "components": [{"type": "Tests.Activations"}]})");
        world.AddResource("Prefabs/Hidden", R"({"name": "Hidden", "active": false,
            "components": [{"type": "Tests.Activations"}]})");
        world.AddResource("Prefabs/Nested", R"({"name": "Nested",
            "components": [{"type": "PrefabHolder", "Prefabs": ["Prefabs/Panel"]}]})");
        // No resource is added under the inner path, so the inner holder has an entry it cannot
        // copy.
        world.AddResource("Prefabs/BrokenNest", R"({"name": "BrokenNest",
            "components": [{"type": "PrefabHolder", "Prefabs": ["Prefabs/NoSuchThing"]}]})");
        Activations::Count() = 0;
    }

    // An instance is not created here; the result is what goes into a holder's Prefabs list.
    Engine::Template Load(const std::string& path) { return world.scenes.LoadTemplate(path); }

    QueloTest::SceneWorld world;
};

TEST_F(PrefabHolderTest, CopiesFollowTheExistingChildrenWithExactNames) {
    SceneObject& ui = SceneObject::Create("UI");
    // The three existing children are switched off so that a holder activating every child, and
    // not just its own copies, would be noticed.
    for (const char* name : {"a", "b", "c"}) {
        SceneObject::Create(name, &ui).SetActive(false);
    }
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    holder.Prefabs = {Load("Prefabs/Panel"), Load("Prefabs/Hidden")};
    holder.Initialize();
    EXPECT_TRUE(holder.IsInitialized());
    EXPECT_TRUE(holder.IsInstantiated());
    // This is the number of children before copying, so the copies begin at index 3.
    EXPECT_EQ(holder.InitialChildCount(), 3);
    ASSERT_EQ(ui.ChildCount(), 5u);
    EXPECT_EQ(ui.GetChild(3).Name(), "Panel");
    EXPECT_EQ(ui.GetChild(4).Name(), "Hidden");
    EXPECT_FLOAT_EQ(ui.GetChild(3).GetTransform().LocalScale().x, 1.0f);
    // Only the created children are activated; the ones that were there stay as they were.
    EXPECT_FALSE(ui.GetChild(0).ActiveSelf());
    EXPECT_TRUE(ui.GetChild(3).ActiveSelf());
    // The Hidden template is inactive, so its copy is active only because the holder switched it
    // on.
    EXPECT_TRUE(ui.GetChild(4).ActiveSelf());
    // A second call does nothing.
    holder.Initialize();
    EXPECT_EQ(ui.ChildCount(), 5u);
}

TEST_F(PrefabHolderTest, WithoutActivateChildrenAnInactiveTemplateStaysInactiveAfterOneActivation) {
    SceneObject& ui = SceneObject::Create("UI");
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    holder.ActivateChildren = false;
    holder.Prefabs = {Load("Prefabs/Hidden")};
    holder.Initialize();
    ASSERT_EQ(ui.ChildCount(), 1u);
    // The copy ends up inactive, yet the count of 1 shows that its components were enabled once on
    // the way. Code in OnEnable therefore runs even for a template that is to stay hidden.
    EXPECT_FALSE(ui.GetChild(0).ActiveSelf());
    EXPECT_EQ(Activations::Count(), 1);
}

TEST_F(PrefabHolderTest, MissingTemplateIsRetriedWithoutCopyingTwice) {
    SceneObject& ui = SceneObject::Create("UI");
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    // The default-made Template is the empty entry. It comes second, so one copy is already
    // finished when the failure occurs.
    holder.Prefabs = {Load("Prefabs/Panel"), Engine::Template{}};
    holder.Initialize();
    EXPECT_FALSE(holder.IsInitialized());
    // The finished copy is kept after the failure, not rolled back.
    EXPECT_EQ(ui.ChildCount(), 1u);
    EXPECT_TRUE(
        world.log.Contains("Exception in UI (PrefabHolder)\nThe prefab you want to instantiate is "
                           "null!UI (PrefabHolder)"));
    // Filling the empty slot lets the second call go on from there. Starting over would leave
    // three children, with Panel twice.
    holder.Prefabs[1] = Load("Prefabs/Hidden");
    holder.Initialize();
    EXPECT_TRUE(holder.IsInitialized());
    ASSERT_EQ(ui.ChildCount(), 2u);
    EXPECT_EQ(ui.GetChild(0).Name(), "Panel");
    EXPECT_EQ(ui.GetChild(1).Name(), "Hidden");
}

TEST_F(PrefabHolderTest, InnerHoldersAreBuiltDepthFirst) {
    SceneObject& ui = SceneObject::Create("UI");
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    holder.Prefabs = {Load("Prefabs/Nested")};
    holder.Initialize();
    EXPECT_TRUE(holder.IsInitialized());
    ASSERT_EQ(ui.ChildCount(), 1u);
    ASSERT_EQ(ui.GetChild(0).ChildCount(), 1u);
    // The outer call alone is enough: the copied inner holder has already built its own child when
    // Initialize returns.
    EXPECT_EQ(ui.GetChild(0).GetChild(0).Name(), "Panel");
}

TEST_F(PrefabHolderTest, FailingInnerHolderFailsTheOuterOne) {
    SceneObject& ui = SceneObject::Create("UI");
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    holder.Prefabs = {Load("Prefabs/BrokenNest")};
    holder.Initialize();
    EXPECT_FALSE(holder.IsInitialized());
    // The failure is logged under the outer holder's name as well, and its copy stays in the scene
    // although the holder is not initialised.
    EXPECT_TRUE(world.log.Contains("Exception in UI (PrefabHolder)\nHello World!"));
    EXPECT_EQ(ui.ChildCount(), 1u);
}

TEST_F(PrefabHolderTest, OwnInitialisablePartsMustSucceed) {
    SceneObject& ui = SceneObject::Create("UI");
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    Fragile& fragile = ui.AddComponent<Fragile>();
    // The part starts disabled, and the check below expects the holder to have enabled it even
    // though its initialisation failed.
    fragile.SetEnabled(false);
    fragile.fail = true;
    holder.Prefabs = {Load("Prefabs/Panel")};
    holder.Initialize();
    EXPECT_FALSE(holder.IsInitialized());
    EXPECT_TRUE(fragile.Enabled());
    EXPECT_TRUE(world.log.Contains("IInitializeable need to be initialized! UI (Fragile)"));
    fragile.fail = false;
    holder.Initialize();
    EXPECT_TRUE(holder.IsInitialized());
    // Each Initialize of the holder calls the unfinished part once, so two calls give 2. The
    // single child shows that Panel was not copied again.
    EXPECT_EQ(fragile.calls, 2);
    EXPECT_EQ(ui.ChildCount(), 1u);
}

TEST_F(PrefabHolderTest, AnimatorOnTheHolderAnimatesTheCopiesFromItsDefaultState) {
    SceneObject& ui = SceneObject::Create("UI");
    PrefabHolder& holder = ui.AddComponent<PrefabHolder>();
    Engine::Animator& animator = ui.AddComponent<Engine::Animator>();
    // The curve targets a child named "Panel" that does not exist yet when the controller is set.
    // It can only take effect if the animator picks up the copies afterwards, and if the copy's
    // name matches the path exactly.
    animator.SetController(Engine::AnimatorController::Parse(R"({
        "defaultState": "Shown",
        "parameters": [{"name": "Hide", "type": "trigger"}],
        "states": [
            {"name": "Shown", "clip": {"length": 1, "loop": true,
                "curves": [{"path": "Panel", "property": "position.x", "keys": [[0, 7], [1, 7]]}]}},
            {"name": "Gone", "clip": {"length": 1}}],
        "transitions": [{"from": "*", "to": "Gone", "trigger": "Hide"}]})",
                                                             "Animations/Holder"));
    // The animator is put in the other state with a trigger pending. Initialize has to undo both,
    // because the "*" transition would otherwise lead to "Gone" on the next step.
    animator.Play("Gone");
    animator.SetTrigger("Hide");
    holder.Prefabs = {Load("Prefabs/Panel")};
    holder.Initialize();
    ASSERT_TRUE(holder.IsInitialized());
    EXPECT_EQ(animator.CurrentStateName(), "Shown");
    animator.Step(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Shown") << "a trigger set before is cleared";
    // Both keys hold 7, so the expected position does not depend on the time within the clip.
    EXPECT_FLOAT_EQ(ui.GetChild(0).GetTransform().LocalPosition().x, 7.0f);
}

}  // namespace
