/*
 * Checks when destroyed objects and components read as gone, when they leave the hierarchy, and in
 * what order their hooks run. Destroy marks its target at once and leaves the removal to the end
 * of the frame. DestroyImmediate removes at once, except inside an update pass, where it waits for
 * the pass to return. Hooks write to a journal shared by all tests, so a test that reads it clears
 * it first.
 */
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using QueloTest::Recorder;
using QueloTest::SceneWorld;

// Not derived from Component, so a Ref to it has to follow the life of the component behind the
// interface.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual int Clicks() const = 0;
};

class Button : public Engine::Component, public IClickable {
public:
    int Clicks() const override { return 3; }
};

TEST(Destroy, DeferredDestroyReadsAsGoneAtOnceButStaysListedUntilFrameEnd) {
    SceneWorld world;
    SceneObject& panel = SceneObject::Create("Panel");
    SceneObject& close = SceneObject::Create("btn_Close", &panel);
    Button& button = close.AddComponent<Button>();
    SceneObject& label = SceneObject::Create("txt_Label", &close);
    const Ref<SceneObject> closeRef(close);
    const Ref<SceneObject> labelRef(label);
    const Ref<Button> buttonRef(button);
    const Ref<IClickable> clickRef(&button);
    ASSERT_EQ(clickRef->Clicks(), 3);

    // Marks the object, its components and its children as dead without unlinking anything, which
    // is why the references below may still be used until the frame ends.
    Engine::Destroy(&close);

    EXPECT_FALSE(closeRef);
    EXPECT_FALSE(labelRef) << "children die with their parent";
    EXPECT_FALSE(buttonRef);
    EXPECT_FALSE(clickRef);
    EXPECT_FALSE(Ref<SceneObject>(close)) << "a handle made from a dead object reads none too";
    EXPECT_EQ(SceneObject::Find("btn_Close"), nullptr);
    EXPECT_EQ(close.GetComponent<Button>(), nullptr);
    // Child lists change at the end of the frame only.
    EXPECT_EQ(panel.ChildCount(), 1u);
    // Path lookup walks the child lists, so it still finds dying objects, whereas the global Find
    // above skips them.
    EXPECT_EQ(panel.FindChild("btn_Close/txt_Label"), &label);
    // One request is pending although a child dies as well: a subtree counts once, by its top
    // object.
    EXPECT_EQ(world.scenes.PendingDestroyCount(), 1u);

    world.Frame();
    EXPECT_EQ(panel.ChildCount(), 0u);
    EXPECT_EQ(world.scenes.PendingDestroyCount(), 0u);
}

TEST(Destroy, FreedSlotReusedByANewObjectDoesNotReviveOldHandles) {
    SceneWorld world;
    SceneObject& first = SceneObject::Create("first");
    const Ref<SceneObject> old(first);
    world.scenes.DestroyImmediate(first);
    SceneObject& second = SceneObject::Create("second");
    const Ref<SceneObject> fresh(second);
    // The old handle must stay empty even if the second object takes the place of the first. Were
    // handles compared by place alone, old would now point at second.
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), &second);
    EXPECT_FALSE(old == fresh);
}

TEST(Destroy, ImmediateDestroyFreesAtOnceOutsideHooks) {
    Recorder::Journal().clear();
    SceneWorld world;
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject::Create("child", &parent).AddComponent<Recorder>("C");
    // No frame is run in this test, so the child list and the journal show work done inside this
    // call. Disable comes before Destroy.
    world.scenes.DestroyImmediate(parent.GetChild(0));
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"C.Create", "C.Enable", "C.Disable", "C.Destroy"}));
}

// Destroys its own object at once from its update, then keeps using itself.
class SelfDestroyer : public Engine::Component {
public:
    int afterwards = 0;

protected:
    void OnUpdate() override {
        Engine::DestroyImmediate(&GetSceneObject());
        // The child is still listed at this point, so this is 1 + 1 = 2. Reading the object and
        // writing the field both need memory that the destroy call must not have released yet.
        afterwards = static_cast<int>(GetSceneObject().ChildCount()) + 1;
        Recorder::Journal().push_back("still here " + std::to_string(afterwards));
    }
};

TEST(Destroy, ImmediateDestroyInsideAnUpdateWaitsForThePassToReturn) {
    Recorder::Journal().clear();
    SceneWorld world;
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<SelfDestroyer>();
    SceneObject::Create("child", &o);
    // The steps of a frame are called one by one to look between them: the object has to be gone
    // after RunUpdates, before EndFrame runs.
    world.scenes.BeginFrame(0.1, 0.1);
    world.scenes.RunUpdates();
    // Freed once the update pass returned (AddressSanitizer checks the use inside the update).
    EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"still here 2"}));
    world.scenes.EndFrame();
}

// Destroys another object from its destroy hook.
class Chain : public Engine::Component {
public:
    // A Ref rather than a pointer, so it reads null once its target is gone.
    Ref<SceneObject> next;

protected:
    void OnDestroy() override {
        Recorder::Journal().push_back("destroy " + Name());
        // The last link has no next and passes null here, which destroys nothing.
        Engine::Destroy(next.Get());
    }
};

TEST(Destroy, DestroyHooksMayDestroyMoreInTheSameFrameEnd) {
    Recorder::Journal().clear();
    SceneWorld world;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    SceneObject& c = SceneObject::Create("c");
    a.AddComponent<Chain>().next = b;
    b.AddComponent<Chain>().next = c;
    c.AddComponent<Chain>();
    // Only a is requested. Its hook requests b, whose hook requests c, so the frame end has to
    // keep going until no request is left, rather than walk a list fixed at the start.
    Engine::Destroy(&a);
    world.Frame();
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"destroy a", "destroy b", "destroy c"}));
    EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
}

TEST(Destroy, ParentAndChildDestroyedInOneFrameInEitherOrder) {
    for (const bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        Recorder::Journal().clear();
        SceneWorld world;
        SceneObject& parent = SceneObject::Create("parent");
        SceneObject& child = SceneObject::Create("child", &parent);
        child.AddComponent<Recorder>("C");
        // Fetched before any destroy, since a dying object no longer returns its components.
        Recorder& onChild = *child.GetComponent<Recorder>();
        if (childFirst) {
            Engine::Destroy(&onChild);
            Engine::Destroy(&child);
            Engine::Destroy(&parent);
        } else {
            Engine::Destroy(&parent);
            Engine::Destroy(&child);
            Engine::Destroy(&onChild);
        }
        world.Frame();
        EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
        // Three overlapping requests reach the same component: its own, its object's and its
        // parent's. The hook must still run exactly once in both orders.
        EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "C.Destroy"),
                  1);
    }
}

class Listener : public Engine::Component {
public:
    // Sums the values heard, so a listener that also got the second event would show 11 instead of
    // 1.
    int heard = 0;
    void Follow(Engine::Event<int>& event) {
        // The handler captures this, so it must not be called once the component is gone. Listen
        // ties the subscription to the component, and no explicit unsubscribe is needed.
        Listen(event, [this](int n) { heard += n; });
    }
};

TEST(Destroy, DestroyedComponentHearsNoEventEvenBeforeTheFrameEnds) {
    SceneWorld world;
    Engine::Event<int> tick;
    SceneObject& parent = SceneObject::Create("parent");
    Listener& onParent = parent.AddComponent<Listener>();
    Listener& onChild = SceneObject::Create("child", &parent).AddComponent<Listener>();
    Listener& alone = SceneObject::Create("alone").AddComponent<Listener>();
    for (Listener* l : {&onParent, &onChild, &alone}) {
        l->Follow(tick);
    }
    tick.Raise(1);
    Engine::Destroy(&parent);
    Engine::Destroy(&alone);
    tick.Raise(10);
    EXPECT_EQ(onParent.heard, 1);
    EXPECT_EQ(onChild.heard, 1);
    EXPECT_EQ(alone.heard, 1);
    // The subscriptions are gone before the frame ends, including that of the child, which was
    // destroyed only through its parent.
    EXPECT_EQ(tick.Count(), 0u);
    world.Frame();
}

TEST(Destroy, TransformCannotBeDestroyedAlone) {
    SceneWorld world;
    SceneObject& o = SceneObject::Create("o");
    // The request is refused with a log message, not an exception, and the object lives on with
    // its Transform.
    Engine::Destroy(&o.GetTransform());
    world.Frame();
    EXPECT_TRUE(o.IsAlive());
    EXPECT_TRUE(world.log.Contains("cannot be destroyed"));
}

TEST(Destroy, ChildMadeUnderADyingObjectDiesWithIt) {
    SceneWorld world;
    SceneObject& parent = SceneObject::Create("parent");
    Engine::Destroy(&parent);
    // Create still returns a valid reference under a dying parent, but the new object is dead from
    // the start, so a handle to it reads none.
    const Ref<SceneObject> late(SceneObject::Create("late", &parent));
    EXPECT_FALSE(late);
    world.Frame();
    EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
}

}  // namespace
