/*
 * Checks that templates turn into independent objects, and that a failed copy leaves nothing in
 * the scene. The fixture registers Spinner and adds one template; tests load it, instantiate it
 * and compare the copies with the JSON. Loading only needs the resource to exist, while errors
 * inside its tree show when a copy is made. Some tests replace a resource or a registration
 * between copies, which works because set-up registers Spinner afresh each time.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using QueloTest::SceneWorld;

// The defaults differ from the values in the template, so a member that was never set shows up in
// the checks.
class Spinner : public Engine::Component {
public:
    float speed = 1.0f;
    std::string label;
    int clamped = 0;
};

class TemplateInstantiate : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ComponentRegistry::Instance()
            .Register<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("label", &Spinner::label)
            .Setter("clamped", [](Spinner& s, const nlohmann::ordered_json& v) {
                // Caps the value on its way in: the template's 50 is stored as min(50, 10) = 10,
                // which shows that the setter ran instead of a plain assignment.
                s.clamped = std::min(v.get<int>(), 10);
            });
        world.AddResource("Prefabs/Pin", R"({
            "name": "Pin", "layer": 5, "scale": [2, 2, 2],
            "components": [{"type": "Spinner", "speed": 2.5, "label": "pin", "clamped": 50}],
            "children": [{"name": "img_Icon", "position": [0, 1, 0],
                          "components": [{"type": "Spinner", "enabled": false}]}]})");
    }

    SceneWorld world;
};

TEST_F(TemplateInstantiate, CopiesAreNamedCloneAndIndependent) {
    const Engine::Template pin = world.scenes.LoadTemplate("Prefabs/Pin");
    EXPECT_EQ(pin.Name(), "Pin");
    SceneObject& parent = SceneObject::Create("Pins");
    // One copy is made through the manager under a parent and one through the free function
    // without a parent, and both have to give the same result.
    SceneObject& first = world.scenes.Instantiate(pin, &parent);
    SceneObject& second = Engine::Instantiate(pin);

    EXPECT_EQ(first.Name(), "Pin(Clone)");
    EXPECT_EQ(second.Name(), "Pin(Clone)");
    EXPECT_EQ(first.Parent(), &parent);
    EXPECT_EQ(second.Parent(), nullptr);
    ASSERT_NE(first.FindChild("img_Icon"), nullptr) << "children keep their own names";

    Spinner& spinner = *first.GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner.speed, 2.5f);
    EXPECT_EQ(spinner.label, "pin");
    EXPECT_EQ(spinner.clamped, 10);
    EXPECT_EQ(first.Layer(), 5);
    EXPECT_FALSE(first.FindChild("img_Icon")->GetComponent<Spinner>()->Enabled());
    // The icon's own y is 1 and its parent "Pin" has scale 2, so its position in the world is 1 *
    // 2 = 2.
    EXPECT_FLOAT_EQ(first.FindChild("img_Icon")->GetTransform().Position().y, 2.0f);

    // Changes the first copy only. The second copy and one made afterwards must still have 2.5 and
    // the old child name, so no copy writes back into the template.
    spinner.speed = 9.0f;
    first.FindChild("img_Icon")->SetName("changed");
    EXPECT_FLOAT_EQ(second.GetComponent<Spinner>()->speed, 2.5f);
    EXPECT_NE(second.FindChild("img_Icon"), nullptr);
    EXPECT_FLOAT_EQ(world.scenes.Instantiate(pin).GetComponent<Spinner>()->speed, 2.5f);
}

TEST_F(TemplateInstantiate, RegistryMembersReadBack) {
    // Looks the type up by its C++ type; the name it was registered under is checked from the
    // result.
    const auto* type = Engine::ComponentRegistry::Instance().Find(typeid(Spinner));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Spinner");
    SceneObject& copy = world.scenes.Instantiate(world.scenes.LoadTemplate("Prefabs/Pin"));
    const Engine::ComponentRegistry::Member* speed = type->FindMember("speed");
    ASSERT_NE(speed, nullptr);
    // The field is a float, but 2.5 has an exact binary form, so it compares equal to the JSON
    // double without a tolerance.
    EXPECT_EQ(speed->get(*copy.GetComponent<Spinner>()), nlohmann::ordered_json(2.5));
    EXPECT_FALSE(type->FindMember("clamped")->get) << "setter-only member has no reader";
}

TEST_F(TemplateInstantiate, MissingOrBrokenTemplateFailsAndLeavesNothing) {
    EXPECT_THROW((void)world.scenes.LoadTemplate("Prefabs/None"), Engine::SceneDataError);
    world.AddResource("Prefabs/Bad",
                      R"({"name": "Bad", "children": [{"name": "ok"}, {"name": 3}]})");
    // Loading succeeds although the second child's name is a number. The fault is reported only by
    // Instantiate, after the first child has proved valid.
    const Engine::Template bad = world.scenes.LoadTemplate("Prefabs/Bad");
    try {
        (void)world.scenes.Instantiate(bad);
        ADD_FAILURE() << "no error";
    } catch (const Engine::SceneDataError& e) {
        EXPECT_EQ(std::string(e.what()), "Prefabs/Bad: children[1]: \"name\" must be a text");
    }
    // Neither the root "Bad" nor its valid child may remain.
    EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
}

// A template's tree is checked once and later copies are built from what that found; that must
// not outlive what it was found from. A resource replaced under the same path is read anew, and
// a registration changed since the last copy (its members gone) is looked up again, so a member
// the type no longer has is refused rather than set through a stale one.
TEST_F(TemplateInstantiate, CopiesFollowTheirTreeAndTheRegistryAsTheyAreNow) {
    (void)world.scenes.Instantiate(world.scenes.LoadTemplate("Prefabs/Pin"));

    world.AddResource("Prefabs/Pin", R"({"name": "Pin",
        "components": [{"type": "Spinner", "speed": 4, "label": "new"}]})");
    // The path is loaded again after the change, so the new tree counts: speed 4 instead of 2.5,
    // and no icon child.
    SceneObject& replaced = world.scenes.Instantiate(world.scenes.LoadTemplate("Prefabs/Pin"));
    EXPECT_FLOAT_EQ(replaced.GetComponent<Spinner>()->speed, 4.0f);
    EXPECT_EQ(replaced.GetComponent<Spinner>()->label, "new");
    EXPECT_EQ(replaced.ChildCount(), 0u);

    const Engine::Template pin = world.scenes.LoadTemplate("Prefabs/Pin");
    // Registering the type again drops its earlier members. "speed" is now unknown, while the
    // template loaded just before still sets it.
    Engine::ComponentRegistry::Instance().Register<Spinner>("Spinner").Field("label",
                                                                             &Spinner::label);
    // Two copies made earlier are still in the scene, so the test compares with this count and not
    // with zero.
    const std::size_t roots = world.scenes.ActiveScene().RootCount();
    try {
        (void)world.scenes.Instantiate(pin);
        ADD_FAILURE() << "no error";
    } catch (const Engine::SceneDataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Prefabs/Pin: components[0]: 'Spinner' has no member \"speed\"");
    }
    EXPECT_EQ(world.scenes.ActiveScene().RootCount(), roots);

    Engine::ComponentRegistry::Instance()
        .Register<Spinner>("Spinner")
        .Field("label", &Spinner::label)
        .Field("speed", &Spinner::speed);
    // The same template value works again once "speed" is back, so the failed copy did not spoil
    // it.
    EXPECT_EQ(world.scenes.Instantiate(pin).GetComponent<Spinner>()->label, "new");
}

// A member whose setter refuses its value fails every copy the same way, and leaves nothing.
TEST_F(TemplateInstantiate, AFailingMemberFailsEveryCopy) {
    world.AddResource("Prefabs/Odd", R"({"name": "Odd", "children": [{"name": "part",
        "components": [{"type": "Spinner", "speed": "fast"}]}]})");
    const Engine::Template odd = world.scenes.LoadTemplate("Prefabs/Odd");
    // The second pass matters most: it would catch a result remembered from the first attempt that
    // skipped the failing member.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        try {
            (void)world.scenes.Instantiate(odd);
            ADD_FAILURE() << "no error";
        } catch (const Engine::SceneDataError& e) {
            // Searching backwards from position 0 can only match at the start, so this tests a
            // prefix. What follows it is the conversion error's own text.
            EXPECT_EQ(std::string(e.what()).rfind(
                          "Prefabs/Odd: children[0].components[0]: member \"speed\": ", 0),
                      0u)
                << e.what();
        }
        EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
    }
}

}  // namespace
