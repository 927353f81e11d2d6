/*
 * Exercises the object tree: sibling order, parenting, world poses, activity, layers, and the
 * search for objects and components. Most tests build a small tree in a fresh SceneWorld, change
 * it and compare names, indices or positions with written-out results. The later tests destroy,
 * move and add children in mixed order and check that the lists keep the order a caller expects.
 * Children leave the lists at the end of a frame, so those tests run one before they compare.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using QueloTest::SceneWorld;

// Rotations go through trigonometry in float, so an exact comparison would fail on rounding alone.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Reads the list through the public index access, so it shows the order that any caller would see.
std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        names.push_back(o.GetChild(i).Name());
    }
    return names;
}

TEST(SceneObjectHierarchy, SiblingOrder_Table) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& b)> move;
        std::vector<std::string> expected;
    };
    // Each move starts from a, b, c, d. The index is the place b has after the move, so 2 gives a,
    // c, b, d, and an index past the end means last.
    const std::vector<Case> cases = {
        {"first", [](SceneObject& b) { b.SetAsFirstSibling(); }, {"b", "a", "c", "d"}},
        {"last", [](SceneObject& b) { b.SetAsLastSibling(); }, {"a", "c", "d", "b"}},
        {"index 2", [](SceneObject& b) { b.SetSiblingIndex(2); }, {"a", "c", "b", "d"}},
        {"index past the end", [](SceneObject& b) { b.SetSiblingIndex(99); }, {"a", "c", "d", "b"}},
        {"same place", [](SceneObject& b) { b.SetSiblingIndex(1); }, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWorld world;
        SceneObject& root = SceneObject::Create("root");
        for (const char* n : {"a", "b", "c", "d"}) {
            SceneObject::Create(n, &root);
        }
        SceneObject& b = *root.FindChild("b");
        c.move(b);
        EXPECT_EQ(ChildNames(root), c.expected);
        // The index an object reports and its place in the parent's list must agree after each
        // move.
        EXPECT_EQ(&root.GetChild(b.SiblingIndex()), &b);
    }
}

TEST(SceneObjectHierarchy, SetParentKeepsWorldOrLocalPose_Table) {
    struct Case {
        bool keepWorldPose;
        Vector3 localPosition;
        Vector3 worldPosition;
    };
    // The new parent sits at (10, 0, 0), turned 90 degrees about y and scaled by 2.
    const Case cases[] = {
        {true, {0.0f, 0.5f, -4.5f}, {1.0f, 1.0f, 0.0f}},
        {false, {1.0f, 1.0f, 0.0f}, {10.0f, 2.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepWorldPose ? "keep world pose" : "keep local pose");
        SceneWorld world;
        SceneObject& parent = SceneObject::Create("parent");
        parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        SceneObject& child = SceneObject::Create("child");
        // Set while the child has no parent, so its local and world positions are both (1, 1, 0)
        // before the move.
        child.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});

        child.SetParent(&parent, c.keepWorldPose);

        EXPECT_EQ(child.Parent(), &parent);
        ExpectNear(child.GetTransform().Position(), c.worldPosition);
        // Whichever pose was kept, local and world agree with each other.
        ExpectNear(parent.GetTransform().TransformPoint(child.GetTransform().LocalPosition()),
                   child.GetTransform().Position());
        ExpectNear(child.GetTransform().LocalPosition(), c.localPosition);
        if (c.keepWorldPose) {
            // The parent's scale of 2 has to be cancelled by a local scale of one half, or the
            // child would double in size when attached.
            ExpectNear(child.GetTransform().LossyScale(), Vector3::One());
        }
    }
}

TEST(SceneObjectHierarchy, WorldPoseFollowsAMovedAncestor) {
    SceneWorld world;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    SceneObject& c = SceneObject::Create("c", &b);
    c.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    ExpectNear(c.GetTransform().Position(), {0.0f, 0.0f, 1.0f});  // caches the chain
    // The change is made two levels above c, after c's world pose was read. A cached pose that is
    // not marked stale down the whole chain would still give (0, 0, 1).
    a.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    ExpectNear(c.GetTransform().Position(), {5.0f, 0.0f, 1.0f});
    b.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // The turn of b swings c's offset from (0, 0, 1) to (1, 0, 0), which is added to the 5 from a.
    ExpectNear(c.GetTransform().Position(), {6.0f, 0.0f, 0.0f});
    ExpectNear(c.GetTransform().EulerAngles(), {0.0f, 90.0f, 0.0f});
    // Moving an object under another marks the moved subtree stale as well.
    SceneObject& d = SceneObject::Create("d");
    d.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // b keeps its local pose, so its 90-degree turn stays and the 5 from a drops out: (0, 3, 0) +
    // (1, 0, 0) = (1, 3, 0).
    b.SetParent(&d, false);
    ExpectNear(c.GetTransform().Position(), {1.0f, 3.0f, 0.0f});
}

TEST(SceneObjectHierarchy, SetParentRefusesACycle) {
    SceneWorld world;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    // Either call would close a loop, and walks up to the root or down through the children would
    // never end.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    // A refused call leaves the tree as it was.
    EXPECT_EQ(b.Parent(), &a);
}

TEST(SceneObjectHierarchy, ActivityFollowsTheParent) {
    SceneWorld world;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    SceneObject& loose = SceneObject::Create("loose");
    a.SetActive(false);
    // An object's own switch and its effective state are separate. Switching a off leaves b's own
    // switch on, so b becomes active again as soon as it hangs under an active parent, with no
    // SetActive call on b.
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    b.SetParent(&loose);
    EXPECT_TRUE(b.ActiveInHierarchy());
    b.SetParent(&a);
    EXPECT_FALSE(b.ActiveInHierarchy());
}

TEST(SceneObjectHierarchy, LayersAreZeroToThirtyOne) {
    SceneWorld world;
    SceneObject& o = SceneObject::Create("o");
    o.SetLayer(31);
    EXPECT_EQ(o.Layer(), 31);
    EXPECT_THROW(o.SetLayer(32), std::out_of_range);
    EXPECT_THROW(o.SetLayer(-1), std::out_of_range);
    // A rejected layer leaves the old value in place.
    EXPECT_EQ(o.Layer(), 31);
}

TEST(SceneObjectSearch, FindByNameAndPath) {
    SceneWorld world;
    SceneObject& ui = SceneObject::Create("UI");
    SceneObject& hud = SceneObject::Create("HUD", &ui);
    SceneObject& shop = SceneObject::Create("btn_Shop", &hud);
    SceneObject& hidden = SceneObject::Create("Hidden", &ui);
    SceneObject& inner = SceneObject::Create("btn_Inner", &hidden);
    hidden.SetActive(false);

    EXPECT_EQ(SceneObject::Find("btn_Shop"), &shop);
    EXPECT_EQ(SceneObject::Find("btn_Inner"), nullptr) << "global find wants active objects";
    // Names are matched by case.
    EXPECT_EQ(SceneObject::Find("Btn_Shop"), nullptr);
    EXPECT_EQ(ui.FindChild("HUD/btn_Shop"), &shop);
    EXPECT_EQ(ui.FindChild("Hidden/btn_Inner"), &inner) << "child paths see inactive objects";
    EXPECT_EQ(ui.FindChild("btn_Shop"), nullptr) << "a path starts at the direct children";
    EXPECT_EQ(ui.FindChild("HUD/nothing"), nullptr);
    EXPECT_TRUE(shop.IsChildOf(ui));
    EXPECT_FALSE(ui.IsChildOf(shop));
    // Root climbs through the inactive parent and stops at the topmost object.
    EXPECT_EQ(&inner.Root(), &ui);
}

// A plain interface outside the Component family, so a lookup by it cannot rely on the component
// class chain alone.
class IPanel {
public:
    virtual ~IPanel() = default;
};
class Widget : public Engine::Component {};
class Label final : public Widget {};
class Panel : public Widget, public IPanel {};

TEST(SceneObjectSearch, ComponentLookupByClassBaseAndInterface) {
    SceneWorld world;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& child = SceneObject::Create("child", &root);
    SceneObject& off = SceneObject::Create("off", &child);
    Label& label = child.AddComponent<Label>();
    Panel& panel = child.AddComponent<Panel>();
    Panel& offPanel = off.AddComponent<Panel>();
    off.SetActive(false);

    // Both components are Widgets; the one added first wins.
    EXPECT_EQ(child.GetComponent<Widget>(), &label);
    EXPECT_EQ(child.GetComponent<IPanel>(), &panel);
    EXPECT_EQ(child.GetComponent<Label>(), &label);
    EXPECT_EQ(root.GetComponent<Widget>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Panel>(), &panel);
    // The search climbs from an inactive object and finds the label on its parent.
    EXPECT_EQ(off.GetComponentInParent<Label>(), &label);

    std::vector<Panel*> panels;
    root.GetComponentsInChildren(panels);
    EXPECT_EQ(panels, (std::vector<Panel*>{&panel}));
    // Emptied between the calls, so that the second comparison holds only what the second call
    // found.
    panels.clear();
    // The flag adds components on inactive objects; without it the panel on off is left out above.
    root.GetComponentsInChildren(panels, true);
    EXPECT_EQ(panels, (std::vector<Panel*>{&panel, &offPanel}));
    std::vector<Widget*> widgets;
    child.GetComponents(widgets);
    EXPECT_EQ(widgets.size(), 2u);
}

// Derives from Panel and is final itself, which gives the table below a three-step chain: Badge,
// Panel, Widget.
class Badge final : public Panel {};
class Tag final : public Engine::Component {};

// A lookup by a class matches what was made as that class and, unless the class is final,
// what derives from it; never a sibling class, whatever the order of the components.
TEST(SceneObjectSearch, ComponentLookupByExactAndDerivedClass_Table) {
    SceneWorld world;
    SceneObject& badged = SceneObject::Create("badged");
    Badge& badge = badged.AddComponent<Badge>();
    Tag& tag = badged.AddComponent<Tag>();
    SceneObject& plain = SceneObject::Create("plain");
    Tag& plainTag = plain.AddComponent<Tag>();
    Panel& panel = plain.AddComponent<Panel>();
    Label& label = plain.AddComponent<Label>();

    struct Case {
        const char* lookup;
        // Untyped pointers let lookups of different classes share one table. They compare plain
        // addresses, so the IPanel row has to cast its expected value: the interface part of a
        // Badge may lie at another address than the Badge itself.
        const void* found;
        const void* expected;
    };
    // The second object holds its Transform, then Tag, Panel and Label. A Widget lookup passes
    // over the first two and stops at the Panel, while a Component lookup already matches the
    // Transform at index 0.
    const Case cases[] = {
        {"Badge as Badge", badged.GetComponent<Badge>(), &badge},
        {"Badge as Panel", badged.GetComponent<Panel>(), &badge},
        {"Badge as Widget", badged.GetComponent<Widget>(), &badge},
        {"Badge as IPanel", badged.GetComponent<IPanel>(), static_cast<IPanel*>(&badge)},
        {"Tag after a Badge", badged.GetComponent<Tag>(), &tag},
        {"no Label beside a Badge", badged.GetComponent<Label>(), nullptr},
        {"Panel as Panel, not its derived Badge", plain.GetComponent<Panel>(), &panel},
        {"no Badge beside a Panel", plain.GetComponent<Badge>(), nullptr},
        {"Label after a Panel", plain.GetComponent<Label>(), &label},
        {"const Label", plain.GetComponent<const Label>(), &label},
        {"first Widget in order", plain.GetComponent<Widget>(), &panel},
        {"Tag first", plain.GetComponent<Tag>(), &plainTag},
        {"Component: the Transform", plain.GetComponent<Engine::Component>(),
         &plain.GetComponentAt(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, c.expected) << c.lookup;
    }
    // Every component knows the class it was made as, the Transform each object starts with too.
    EXPECT_EQ(plain.GetTransform().ExactType(), Engine::ComponentTypeOf<Engine::Transform>());
    EXPECT_EQ(badge.ExactType(), Engine::ComponentTypeOf<Badge>());
    EXPECT_EQ(panel.ExactType(), Engine::ComponentTypeOf<Panel>());
    // A Badge is also a Panel, yet the exact type is the class passed to AddComponent, so the two
    // differ.
    EXPECT_NE(panel.ExactType(), badge.ExactType());
}

}  // namespace

namespace {

using Engine::SceneObject;
using QueloTest::SceneWorld;

/// Notes the names of its object's siblings when its object is destroyed.
class SiblingWatcher : public Engine::Component {
public:
    // Not owned. It has to be set before the object is destroyed and must outlive the world.
    std::vector<std::string>* seen = nullptr;

protected:
    void OnDestroy() override {
        // Dereferenced without a check, so a watcher belongs on objects that have a parent, not on
        // roots.
        SceneObject& parent = *GetSceneObject().Parent();
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            seen->push_back(parent.GetChild(i).Name());
        }
        // Closes one hook's list, so several destroys can share the same vector.
        seen->push_back("|");
    }
};

TEST(SceneObjectHierarchy, SiblingOrderAfterFreesMovesAndNewChildren) {
    std::vector<std::string> seen;  // outlives the world, whose shutdown runs the hooks too
    SceneWorld world;
    SceneObject& root = SceneObject::Create("root");
    SceneObject& other = SceneObject::Create("other");
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) {
        SceneObject::Create(n, &root).AddComponent<SiblingWatcher>().seen = &seen;
    }
    // Requested as b, f, d, not in list order, and the hooks run in the order of the requests. The
    // hook of f therefore misses only b, and that of d misses b and f.
    Engine::Destroy(root.FindChild("b"));
    Engine::Destroy(root.FindChild("f"));
    Engine::Destroy(root.FindChild("d"));
    world.Frame();
    // Each destroy hook sees the siblings freed before it already gone, itself still listed.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "|",  //
                                              "a", "c", "d", "e", "f", "g", "|",       //
                                              "a", "c", "d", "e", "g", "|"}));
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "c", "e", "g"}));
    // g is not destroyed during the test, so this reference stays good through all the moves
    // below.
    SceneObject& g = *root.FindChild("g");
    EXPECT_EQ(g.SiblingIndex(), 3u);

    // Moves out and in, a destroy at once and new children all keep the order as seen.
    root.FindChild("a")->SetParent(&other);
    Engine::DestroyImmediate(root.FindChild("c"));
    SceneObject::Create("h", &root);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"e", "g", "h"}));
    g.SetAsFirstSibling();
    // An object that comes back is appended as the last child; its former first place is not
    // restored.
    other.GetChild(0).SetParent(&root);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"g", "e", "h", "a"}));
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        EXPECT_EQ(root.GetChild(i).SiblingIndex(), i);
    }
    EXPECT_EQ(other.ChildCount(), 0u);

    // Roots the same way.
    Engine::Destroy(&other);
    // Created while other is still listed among the roots, so it starts behind it and moves up to
    // index 1 when the frame end removes other.
    SceneObject::Create("late root");
    world.Frame();
    std::vector<std::string> roots;
    for (std::size_t i = 0; i < world.scenes.ActiveScene().RootCount(); ++i) {
        roots.push_back(world.scenes.ActiveScene().GetRoot(i).Name());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"root", "late root"}));
    EXPECT_EQ(world.scenes.ActiveScene().GetRoot(1).SiblingIndex(), 1u);
}

}  // namespace

namespace {

using Engine::SceneObject;
using QueloTest::SceneWorld;

// The oldest child replaced frame after frame, and the newest: the cheap ends of the list.
TEST(SceneObjectHierarchy, ChildrenReplacedAtEitherEndKeepTheirOrder) {
    // Both runs start from 0, 1, 2, 3 and mirror each step in a plain vector. Replacing the oldest
    // gives 1, 2, 3, 4 after the first step; replacing the newest gives 0, 1, 2, 4.
    for (const bool oldest : {true, false}) {
        SCOPED_TRACE(oldest ? "oldest replaced" : "newest replaced");
        SceneWorld world;
        SceneObject& root = SceneObject::Create("root");
        std::vector<std::string> expected;
        for (int i = 0; i < 4; ++i) {
            expected.push_back(std::to_string(i));
            SceneObject::Create(expected.back(), &root);
        }
        for (int i = 4; i < 16; ++i) {
            // The count is 4 at the start of each round, so the newest sits at index 3 and never
            // coincides with the extra removal at index 1.
            const std::size_t at = oldest ? 0 : root.ChildCount() - 1;
            Engine::Destroy(&root.GetChild(at));
            if (i % 3 == 0) {
                // A gap in the middle too, closed when the list is next read.
                Engine::Destroy(&root.GetChild(1));
                // Index 1 has to be erased before the end entry: erasing index 0 first would shift
                // the list and drop the wrong name.
                expected.erase(expected.begin() + 1);
            }
            expected.erase(expected.begin() +
                           static_cast<std::ptrdiff_t>(oldest ? 0 : expected.size() - 1));
            world.Frame();
            expected.push_back(std::to_string(i));
            SceneObject::Create(expected.back(), &root);
            // Two children left in this round, so a second one is added to bring the count back to
            // 4. With the oldest replaced, round 6 turns 2, 3, 4, 5 into 4, 5, 6, 6b.
            if (i % 3 == 0) {
                expected.push_back(std::to_string(i) + "b");
                SceneObject::Create(expected.back(), &root);
            }
            // Stops the test at the first wrong order, since each later round builds on this list.
            ASSERT_EQ(ChildNames(root), expected);
            for (std::size_t k = 0; k < root.ChildCount(); ++k) {
                EXPECT_EQ(root.GetChild(k).SiblingIndex(), k);
            }
        }
    }
}

}  // namespace
