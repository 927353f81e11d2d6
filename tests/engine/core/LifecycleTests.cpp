/*
 * Drives scene objects through creation, activation, frames and destruction, and compares the
 * exact sequence of component hooks with lists written by hand. Each Recorder writes its tag and
 * the hook's name, such as "A.Enable", to one static journal, which outlives the worlds and so is
 * cleared before each run. The table covers the ordinary sequences; the tests after it use small
 * components whose hooks throw, add components or switch themselves off. Expectations are read
 * while the world is alive, except in the shutdown test, because tearing a world down runs hooks
 * too.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/log/LogType.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using QueloTest::Recorder;
using QueloTest::SceneWorld;

// Puts a plain line between hook entries, so that an expectation tells the hooks that ran before a
// call from those that followed it. Without "activate", creation hooks run too early by
// AddComponent would leave the same journal as hooks run by SetActive.
void Mark(const char* text) {
    Recorder::Journal().emplace_back(text);
}

// The expected list is the whole journal, compared element by element, so an extra hook fails a
// case just as a missing one does.
struct HookCase {
    const char* name;
    std::function<void(SceneWorld&)> act;
    std::vector<std::string> expected;
};

// D is inactive under an active parent, so one copy shows both outcomes: P and C get their hooks
// during Instantiate, while D's wait for its own activation.
constexpr const char* kTree = R"({
    "name": "P",
    "components": [{"type": "Recorder", "tag": "P"}],
    "children": [
        {"name": "C", "components": [{"type": "Recorder", "tag": "C"}]},
        {"name": "D", "active": false, "components": [{"type": "Recorder", "tag": "D"}]}
    ]})";

// C has no inactive flag of its own, so activating the root alone must bring hooks to both, parent
// first.
constexpr const char* kInactiveTree = R"({
    "name": "P", "active": false,
    "components": [{"type": "Recorder", "tag": "P"}],
    "children": [{"name": "C", "components": [{"type": "Recorder", "tag": "C"}]}]})";

TEST(SceneObjectLifecycle, HookOrder_Table) {
    // The templates name their component by the string "Recorder", so the type is registered
    // before any case loads one.
    Recorder::Register();
    const std::vector<HookCase> cases = {
        {"component added to an active object",
         [](SceneWorld& w) {
             SceneObject::Create("o").AddComponent<Recorder>("A");
             w.Frame();
             // The second frame proves that Start runs once: it adds just A.Update and
             // A.LateUpdate.
             w.Frame();
         },
         {"A.Create", "A.Enable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
          "A.LateUpdate"}},
        {"component added to an inactive object, then activated",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             o.SetActive(false);
             o.AddComponent<Recorder>("A");
             // This frame must leave no entry: even the creation hook is held back until the
             // object is first active.
             w.Frame();
             Mark("activate");
             o.SetActive(true);
             w.Frame();
         },
         {"activate", "A.Create", "A.Enable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"disabled component gets its creation hook only, the rest when enabled",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             o.SetActive(false);
             Recorder& a = o.AddComponent<Recorder>("A");
             // Disabled before the object is ever active, so the activation brings A.Create alone
             // and the frame after it brings no Start or Update.
             a.SetEnabled(false);
             o.SetActive(true);
             w.Frame();
             Mark("enable");
             a.SetEnabled(true);
             w.Frame();
         },
         {"A.Create", "enable", "A.Enable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"deactivate and reactivate: no second creation or start",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             o.AddComponent<Recorder>("A");
             w.Frame();
             o.SetActive(false);
             w.Frame();
             o.SetActive(true);
             w.Frame();
         },
         {"A.Create", "A.Enable", "A.Start", "A.Update", "A.LateUpdate", "A.Disable", "A.Enable",
          "A.Update", "A.LateUpdate"}},
        {"parent deactivation reaches children; an inactive child stays quiet",
         [](SceneWorld&) {
             SceneObject& p = SceneObject::Create("p");
             SceneObject& c = SceneObject::Create("c", &p);
             c.AddComponent<Recorder>("B");
             p.SetActive(false);
             // B.Disable already came from the parent, so this call adds no hook. It still clears
             // the child's own flag, which is why "parent on" is followed by nothing and B.Enable
             // waits for "child on".
             c.SetActive(false);
             Mark("parent on");
             p.SetActive(true);
             Mark("child on");
             c.SetActive(true);
         },
         {"B.Create", "B.Enable", "B.Disable", "parent on", "child on", "B.Enable"}},
        {"deferred destroy: no more updates, hooks at the end of the frame",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             o.AddComponent<Recorder>("A");
             w.Frame();
             // The object is only marked here: "destroyed" enters the journal before A.Disable,
             // and the next frame runs the hooks without another A.Update.
             Engine::Destroy(&o);
             Mark("destroyed");
             w.Frame();
             Mark("next frame");
             w.Frame();
         },
         {"A.Create", "A.Enable", "A.Start", "A.Update", "A.LateUpdate", "destroyed", "A.Disable",
          "A.Destroy", "next frame"}},
        {"destroy of an object never active runs no hooks",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             o.SetActive(false);
             o.AddComponent<Recorder>("A");
             Engine::Destroy(&o);
             w.Frame();
         },
         {}},
        {"object destroyed in the frame it was made never starts",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             o.AddComponent<Recorder>("A");
             // Create and Enable already ran inside AddComponent, so Disable and Destroy must
             // still follow them. Start waits for a frame and is dropped.
             Engine::Destroy(&o);
             w.Frame();
         },
         {"A.Create", "A.Enable", "A.Disable", "A.Destroy"}},
        {"destroying one component leaves the other running",
         [](SceneWorld& w) {
             SceneObject& o = SceneObject::Create("o");
             Recorder& a = o.AddComponent<Recorder>("A");
             o.AddComponent<Recorder>("B");
             w.Frame();
             // A stops updating at once, but its last hooks come after B.LateUpdate in the next
             // frame. The first frame also fixes the order of phases: both Starts, both Updates,
             // then both LateUpdates.
             Engine::Destroy(&a);
             w.Frame();
         },
         {"A.Create", "A.Enable", "B.Create", "B.Enable", "A.Start", "B.Start", "A.Update",
          "B.Update", "A.LateUpdate", "B.LateUpdate", "B.Update", "B.LateUpdate", "A.Disable",
          "A.Destroy"}},
        {"destroying a parent takes its children, parent first",
         [](SceneWorld& w) {
             SceneObject& p = SceneObject::Create("p");
             p.AddComponent<Recorder>("P");
             SceneObject::Create("c", &p).AddComponent<Recorder>("C");
             Mark("destroy");
             // Each object finishes before the next begins: P gets Disable and Destroy before C
             // gets Disable.
             Engine::Destroy(&p);
             w.Frame();
         },
         {"P.Create", "P.Enable", "C.Create", "C.Enable", "destroy", "P.Disable", "P.Destroy",
          "C.Disable", "C.Destroy"}},
        {"instantiate: hooks once the whole copy exists, inactive parts wait",
         [](SceneWorld& w) {
             w.AddResource("Prefabs/Tree", kTree);
             SceneObject& copy = w.scenes.Instantiate(w.scenes.LoadTemplate("Prefabs/Tree"));
             Mark("activate D");
             copy.FindChild("D")->SetActive(true);
         },
         {"P.Create", "P.Enable", "C.Create", "C.Enable", "activate D", "D.Create", "D.Enable"}},
        {"instantiate an inactive template, then activate it",
         [](SceneWorld& w) {
             w.AddResource("Prefabs/Tree", kInactiveTree);
             SceneObject& copy = w.scenes.Instantiate(w.scenes.LoadTemplate("Prefabs/Tree"));
             Mark("activate");
             copy.SetActive(true);
         },
         {"activate", "P.Create", "P.Enable", "C.Create", "C.Enable"}},
        {"many objects at once: every flag first, then the hooks in list order",
         [](SceneWorld&) {
             SceneObject& a = SceneObject::Create("a");
             a.AddComponent<Recorder>("A");
             SceneObject::Create("a1", &a).AddComponent<Recorder>("A1");
             SceneObject& b = SceneObject::Create("b");
             b.AddComponent<Recorder>("B");
             // The list runs against the order of creation, so B.Disable before A.Disable can come
             // only from the list. A1 is not listed and follows its parent.
             SceneObject* const both[] = {&b, &a};
             Mark("hide");
             SceneObject::SetActive(both, false);
             EXPECT_FALSE(a.ActiveSelf());
             EXPECT_FALSE(a.GetChild(0).ActiveInHierarchy());
             Mark("show");
             SceneObject::SetActive(both, true);
         },
         {"A.Create", "A.Enable", "A1.Create", "A1.Enable", "B.Create", "B.Enable", "hide",
          "B.Disable", "A.Disable", "A1.Disable", "show", "B.Enable", "A.Enable", "A1.Enable"}},
        {"many objects at once: one already so, one twice, one below another change once",
         [](SceneWorld&) {
             SceneObject& p = SceneObject::Create("p");
             p.AddComponent<Recorder>("P");
             SceneObject& c = SceneObject::Create("c", &p);
             c.AddComponent<Recorder>("C");
             SceneObject& off = SceneObject::Create("off");
             off.SetActive(false);
             off.AddComponent<Recorder>("Off");
             // Covers three overlaps: off is already inactive, p is listed twice, and c is reached
             // both through p and by itself. P and C must each be disabled once, yet c's own flag
             // must change as well, and repeating the call must add nothing.
             SceneObject* const listed[] = {&off, &p, &c, &p};
             Mark("hide");
             SceneObject::SetActive(listed, false);
             EXPECT_FALSE(c.ActiveSelf());
             Mark("hide again");
             SceneObject::SetActive(listed, false);
         },
         {"P.Create", "P.Enable", "C.Create", "C.Enable", "hide", "P.Disable", "C.Disable",
          "hide again"}},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder::Journal().clear();
        {
            SceneWorld world;
            c.act(world);
            // Compared inside the world's scope, since leaving it would append the Disable and
            // Destroy entries of the objects still alive.
            EXPECT_EQ(Recorder::Journal(), c.expected);
        }
    }
}

TEST(SceneObjectLifecycle, ShutdownRunsDisableAndDestroyHooks) {
    Recorder::Journal().clear();
    {
        SceneWorld world;
        SceneObject::Create("o").AddComponent<Recorder>("A");
        world.Frame();
        // Drops the entries from creation and the frame, so what remains after the scope ends was
        // written by the world's teardown alone.
        Recorder::Journal().clear();
    }
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"A.Disable", "A.Destroy"}));
}

class Thrower : public Engine::Component {
protected:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST(SceneObjectLifecycle, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    Recorder::Journal().clear();
    SceneWorld world;
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Thrower>();
    o.AddComponent<Recorder>("A");
    world.Frame();
    world.Frame();
    // One entry for each frame: a throw does not switch the component off, so it is updated and
    // fails again.
    EXPECT_EQ(world.log.Texts(Engine::LogType::Exception),
              (std::vector<std::string>{"runtime_error: boom", "runtime_error: boom"}));
    // The Recorder was added after the Thrower, so a count of 2 shows that the exception did not
    // cut off the components behind it in either frame.
    EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "A.Update"), 2);
}

// Adds a Recorder to its own object from its creation hook and disables itself.
class Builder : public Engine::Component {
protected:
    void OnCreate() override {
        GetSceneObject().AddComponent<Recorder>("Added");
        // Runs between this component's Create and Enable, so "Builder.Enable" must be absent from
        // the journal, while the Recorder added one step earlier goes through its full sequence.
        SetEnabled(false);
    }
    void OnEnable() override { Recorder::Journal().emplace_back("Builder.Enable"); }
};

TEST(SceneObjectLifecycle, CreationHookMayAddComponentsAndDisableItself) {
    Recorder::Journal().clear();
    SceneWorld world;
    SceneObject::Create("o").AddComponent<Builder>();
    world.Frame();
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"Added.Create", "Added.Enable", "Added.Start",
                                        "Added.Update", "Added.LateUpdate"}));
}

// Deactivates its own object from its enable hook.
class SelfDeactivator : public Engine::Component {
protected:
    void OnEnable() override {
        Recorder::Journal().emplace_back("S.Enable");
        // Called from within the outer SetActive(true). The entry is written first so that the
        // journal reads S.Enable, then S.Disable.
        GetSceneObject().SetActive(false);
    }
    void OnDisable() override { Recorder::Journal().emplace_back("S.Disable"); }
};

TEST(SceneObjectLifecycle, EnableHookThatDeactivatesStopsTheWalkBelow) {
    Recorder::Journal().clear();
    SceneWorld world;
    SceneObject& p = SceneObject::Create("p");
    p.SetActive(false);
    p.AddComponent<SelfDeactivator>();
    SceneObject::Create("c", &p).AddComponent<Recorder>("C");
    // The tree was built inactive, so this one call walks p and then c. The hook on p turns the
    // tree off before the walk reaches c, and the inner call wins: both objects end up inactive
    // and C records nothing, not even Create.
    p.SetActive(true);
    EXPECT_FALSE(p.ActiveInHierarchy());
    EXPECT_FALSE(p.GetChild(0).ActiveInHierarchy());
    // The child was flagged active with its parent, then went inactive before its hooks ran.
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"S.Enable", "S.Disable"}));
}

}  // namespace
