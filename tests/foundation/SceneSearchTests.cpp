/*
 * Checks the helpers that search, describe and change a tree of scene objects. Each test builds a
 * small named tree in a fresh scene world, calls a helper and compares the object or component it
 * returns. Downward searches go level by level and leave out the start, upward searches go from
 * parent to parent, and path lookups begin at a top-level object. The later tests cover changes to
 * the tree: deferred clearing, layers, copied components and placing an object on the ground.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/SceneObjectExtension.h"
#include "foundation/TransformExtension.h"
#include "foundation/extensions/ComponentExtension.h"
#include "foundation/extensions/Hierarchy.h"
#include "foundation/extensions/SceneObjectExtension.h"
#include "foundation/extensions/TerrainExtensions.h"
#include "foundation/extensions/TransformExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Orvane::Extensions::Hierarchy;

// The text tells equally named hits apart. Both members are also the fields registered for the
// copy test.
class Label : public Engine::Component {
public:
    std::string text;
    int size = 12;
};

// Gives the searches a component to start from that is not itself a Label.
class Marker : public Engine::Component {};

class SceneSearchTest : public ::testing::Test {
protected:
    // Without a parent the object becomes a top-level one, which is where path lookups start.
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent);
    }
    // Returns the label and not its object, so callers can go on to change the component.
    Label& Labelled(const std::string& name, SceneObject* parent, const std::string& text) {
        Label& label = Make(name, parent).AddComponent<Label>();
        label.text = text;
        return label;
    }

    QueloTest::SceneWorld world;
};

TEST_F(SceneSearchTest, SearchBelowIsBreadthFirstAndSkipsTheStart) {
    SceneObject& root = Make("btn_Select");
    Marker& marker = root.AddComponent<Marker>();
    // The start has both the searched name and a Label, so a search that included it would return
    // "root".
    root.AddComponent<Label>().text = "root";
    SceneObject& first = Make("First", &root);
    SceneObject& second = Make("Second", &root);
    // Depth 3 under the first child, depth 2 under the second: the shallower one wins.
    SceneObject& deep = Make("Deeper", &first);
    // The deeper match is created first and lies under the first child, so both creation order and
    // a depth-first walk would favour the wrong one.
    Labelled("btn_Select", &deep, "depth 3");
    Labelled("btn_Select", &second, "depth 2");

    const Label* found =
        ComponentExtensions::GetComponentInAnchestorsByName<Label>(&marker, "btn_Select");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text, "depth 2");
    EXPECT_EQ(
        SceneObjectExtension::GetComponentInAnchestorsByName<Label>(&root, "btn_Select")->text,
        "depth 2");
    // Names are compared with case, so "Btn_Select" finds nothing and the result is null.
    EXPECT_EQ(ComponentExtensions::GetComponentInAnchestorsByName<Label>(&marker, "Btn_Select"),
              nullptr);
    // The full list comes in the same level order and also leaves out the start's own label.
    const auto all = ComponentExtensions::GetComponentsInAnchestors<Label>(&marker);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->text, "depth 2");
    EXPECT_EQ(all[1]->text, "depth 3");
}

TEST_F(SceneSearchTest, NameWithoutTheComponentDoesNotEndTheSearch) {
    SceneObject& root = Make("Dialog");
    Marker& marker = root.AddComponent<Marker>();
    SceneObject& bare = Make("txt_Title", &root);  // no label on this one
    // The outer "txt_Title" matches by name but has no Label, so the search must go on below it to
    // reach this one.
    Labelled("txt_Title", &bare, "inner");
    EXPECT_EQ(
        ComponentExtensions::GetComponentInAnchestorsByName<Label>(&marker, "txt_Title")->text,
        "inner");
}

TEST_F(SceneSearchTest, EqualDepthGoesToTheLowerChildIndex) {
    SceneObject& root = Make("Panel");
    Marker& marker = root.AddComponent<Marker>();
    SceneObject& left = Make("Left", &root);
    SceneObject& right = Make("Right", &root);
    // The right item is created before the left one, so only the order of the parents under the
    // root can make "left" win.
    Labelled("Item", &right, "right");
    Labelled("Item", &left, "left");
    EXPECT_EQ(ComponentExtensions::GetComponentInAnchestorsByName<Label>(&marker, "Item")->text,
              "left");
    // The search without a name follows the same order.
    EXPECT_EQ(ComponentExtensions::GetComponentInAnchestor<Label>(&marker)->text, "left");
}

TEST_F(SceneSearchTest, InactiveDescendantsAreFound) {
    SceneObject& root = Make("Panel");
    Marker& marker = root.AddComponent<Marker>();
    SceneObject& hidden = Make("Hidden", &root);
    // Switching off the parent makes the label's object inactive in the hierarchy too, and it
    // still has to be found.
    hidden.SetActive(false);
    Labelled("txt_Count", &hidden, "hidden");
    EXPECT_EQ(
        ComponentExtensions::GetComponentInAnchestorsByName<Label>(&marker, "txt_Count")->text,
        "hidden");
}

TEST_F(SceneSearchTest, EmptyAndMissingCases) {
    SceneObject& root = Make("Alone");
    Marker& marker = root.AddComponent<Marker>();
    EXPECT_TRUE(ComponentExtensions::GetComponentsInAnchestors<Label>(&marker).empty());
    EXPECT_EQ(ComponentExtensions::GetComponentInAnchestor<Label>(&marker), nullptr);
    // The only Marker is on the start itself and there is no parent, so the upward search ends
    // with null.
    EXPECT_EQ(ComponentExtensions::GetComponentInPredecessors<Marker>(&marker), nullptr);
    // Finding nothing is a normal result and gives null, but a null start is a caller's error and
    // throws.
    EXPECT_THROW((void)ComponentExtensions::GetComponentInAnchestor<Label>(nullptr),
                 std::invalid_argument);
    EXPECT_THROW((void)SceneObjectExtension::GetComponentInAnchestor<Label>(nullptr),
                 std::invalid_argument);
}

TEST_F(SceneSearchTest, SearchAboveSkipsTheOwnObject) {
    SceneObject& top = Make("UI");
    top.AddComponent<Label>().text = "top";
    SceneObject& middle = Make("HUD", &top);
    middle.AddComponent<Label>().text = "middle";
    SceneObject& leaf = Make("btn_Shop", &middle);
    Label& own = leaf.AddComponent<Label>();
    own.text = "own";
    // Three labels lie on the way up. The own one is skipped, and the nearest of the others wins
    // over "top".
    EXPECT_EQ(ComponentExtensions::GetComponentInPredecessors<Label>(&own)->text, "middle");
}

TEST_F(SceneSearchTest, PathTexts) {
    SceneObject& ui = Make("UI");
    SceneObject& hud = Make("HUD", &ui);
    SceneObject& shop = Make("btn_Shop", &hud);
    const std::vector<std::pair<const SceneObject*, const char*>> cases{
        {&ui, "UI"}, {&hud, "UI > HUD"}, {&shop, "UI > HUD > btn_Shop"}};
    for (const auto& [node, text] : cases) {
        EXPECT_EQ(Hierarchy::Create(*node), text);
    }
    // The direction matters: the object's own path has to be part of the given text. "UI > HUD" is
    // contained in the longer path, while the shop's path is not contained in "UI > HUD".
    EXPECT_TRUE(Hierarchy::IsPartOf(&hud, "UI > HUD > btn_Shop"));
    EXPECT_FALSE(Hierarchy::IsPartOf(&shop, "UI > HUD"));
    EXPECT_FALSE(Hierarchy::IsPartOf(&ui, ""));
    EXPECT_THROW((void)Hierarchy::IsPartOf(nullptr, "UI"), std::invalid_argument);
}

TEST_F(SceneSearchTest, FindByPath) {
    SceneObject& ui = Make("UI");
    SceneObject& hud = Make("HUD", &ui);
    SceneObject& shop = Make("btn_Shop", &hud);
    SceneObject& list = Make("List", &ui);
    Make("Item", &list);
    // The second "Item" makes the path below ambiguous.
    Make("Item", &list);

    EXPECT_EQ(Hierarchy::Find("UI > HUD > btn_Shop"), &shop);
    // Spaces around each name are ignored, but names must otherwise match.
    EXPECT_EQ(Hierarchy::Find("  UI  >  HUD >   btn_Shop "), &shop);
    EXPECT_EQ(Hierarchy::Find("UI"), nullptr);  // never the top-level object itself
    // A missing object below the root gives null, whereas a missing root, as with "Menu" below,
    // throws.
    EXPECT_EQ(Hierarchy::Find("UI > Nothing"), nullptr);
    EXPECT_EQ(Hierarchy::Find(""), nullptr);
    try {
        (void)Hierarchy::Find("Menu > HUD");
        ADD_FAILURE() << "expected a failure";
    } catch (const Hierarchy::HierarchyException& e) {
        EXPECT_STREQ(e.what(), "Unable to find root object named 'Menu'!");
    }
    try {
        (void)Hierarchy::Find("UI > List > Item");
        // Two matches count as an error rather than returning the first; the message gives the
        // number found and the path.
        ADD_FAILURE() << "expected a failure";
    } catch (const Hierarchy::HierarchyException& e) {
        EXPECT_STREQ(e.what(),
                     "Found an invalid amount of results! 2\n-> Hierarchy = UI > List > Item");
    }
}

TEST_F(SceneSearchTest, ClearIsDeferredToTheEndOfTheFrame) {
    SceneObject& list = Make("List");
    Make("a", &list);
    Make("b", &list);
    // The call returns the object it was given, so calls can be chained.
    EXPECT_EQ(&TransformExtension::Clear(list), &list);
    // The children are still attached right after the call. Code that refills the list in the same
    // frame must not rely on child indices or the count.
    EXPECT_EQ(list.ChildCount(), 2u);
    world.Frame();
    EXPECT_EQ(list.ChildCount(), 0u);
}

TEST_F(SceneSearchTest, ParentsAndChildren) {
    SceneObject& ui = Make("UI");
    SceneObject& hud = Make("HUD", &ui);
    SceneObject& shop = Make("btn_Shop", &hud);
    // The number is how many steps to go up: 0 is the object itself, 2 passes HUD and reaches UI,
    // and 3 runs past the top and gives null.
    EXPECT_EQ(TransformExtension::GetParent(shop, 0), &shop);
    EXPECT_EQ(TransformExtension::GetParent(shop, 2), &ui);
    EXPECT_EQ(TransformExtension::GetParent(shop, 3), nullptr);
    EXPECT_TRUE(TransformExtension::HasParent(shop, "HUD", true));
    // The object's own name counts as a match too. The last argument switches case-sensitive
    // comparison on or off.
    EXPECT_TRUE(TransformExtension::HasParent(shop, "btn_Shop", true));
    EXPECT_FALSE(TransformExtension::HasParent(shop, "hud", true));
    EXPECT_TRUE(TransformExtension::HasParent(shop, "hud", false));
    EXPECT_FALSE(TransformExtension::HasParent(shop, "Dialog", false));
    EXPECT_TRUE(Orvane::Extensions::TransformExtension::ContainsChild(ui, hud));
    // Only direct children count; the shop is a grandchild of UI.
    EXPECT_FALSE(Orvane::Extensions::TransformExtension::ContainsChild(ui, shop));
}

TEST_F(SceneSearchTest, LayerIsSetDownTheTree) {
    SceneObject& ui = Make("UI");
    SceneObject& hud = Make("HUD", &ui);
    SceneObject& shop = Make("btn_Shop", &hud);
    Orvane::Extensions::SceneObjectExtension::SetLayerRecursively(&ui, 5);
    EXPECT_EQ(ui.Layer(), 5);
    // The shop is two levels down, so the layer has to pass through HUD to reach it.
    EXPECT_EQ(shop.Layer(), 5);
    // A null object is accepted and does nothing, unlike in the searches, which throw.
    Orvane::Extensions::SceneObjectExtension::SetLayerRecursively(nullptr, 5);
}

TEST_F(SceneSearchTest, CopyComponentCopiesRegisteredMembers) {
    // Copying relies on the fields registered here. A new member of Label would need its own Field
    // entry before this test could expect it to be copied.
    Engine::ComponentRegistry::Instance()
        .Register<Label>("Tests.Label")
        .Field("text", &Label::text)
        .Field("size", &Label::size);
    SceneObject& source = Make("Source");
    Label& label = source.AddComponent<Label>();
    label.text = "copied";
    // The size differs from the default of 12, so a new component with nothing copied into it
    // would not pass.
    label.size = 30;
    SceneObject& target = Make("Target");
    Label* copy = Orvane::Extensions::ComponentExtension::CopyComponent<Label>(label, target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy, target.GetComponent<Label>());
    EXPECT_EQ(copy->text, "copied");
    EXPECT_EQ(copy->size, 30);
    // Asking for a Marker while passing a Label gives null instead of a component.
    EXPECT_EQ(Orvane::Extensions::ComponentExtension::CopyComponent<Marker>(label, target),
              nullptr);
}

TEST_F(SceneSearchTest, SnapToTerrainStandsOnTheGroundBelow) {
    // The ground's object stands at height 2 and its surface is 3 above that.
    SceneObject& ground = Make("Ground");
    ground.GetTransform().SetPosition({0, 2, 0});
    Engine::BoxCollider& terrain = ground.AddComponent<Engine::BoxCollider>();
    // The box is 3 high and centred 1.5 above its object, so it reaches from 0 to 3 locally and
    // from 2 to 5 in the world. The expected 5.025 is that top surface plus a gap of 0.025.
    terrain.SetCenter({0, 1.5f, 0});
    terrain.SetSize({10, 3, 10});
    struct Case {
        Engine::Vector3 from;
        float height;
    };
    // The box is 10 wide around the origin, so it covers -5 to 5 in x and z. The last start at x =
    // 20 has no ground above or below it and keeps its height of 9.
    const Case cases[] = {
        {{1, 9, -2}, 5.025f},   // above: comes down
        {{-4, 0, 4}, 5.025f},   // inside the ground: comes up
        {{-4, -7, 4}, 5.025f},  // below it: comes up
        {{20, 9, 0}, 9.0f},     // beside the ground: stays
    };
    for (const Case& c : cases) {
        SceneObject& node = Make("Walker");
        node.GetTransform().SetPosition(c.from);
        Orvane::Extensions::TerrainExtensions::SnapToTerrain(terrain, node);
        const Engine::Vector3 p = node.GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, c.height) << c.from.x << "," << c.from.y << "," << c.from.z;
        // Only the height may change, so x and z must come back as they were.
        EXPECT_FLOAT_EQ(p.x, c.from.x);
        EXPECT_FLOAT_EQ(p.z, c.from.z);
    }
}

}  // namespace
