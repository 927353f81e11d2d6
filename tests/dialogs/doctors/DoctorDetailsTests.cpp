// The doctor's property widgets and the detail panel of the doctor dialogs, in the played game:
// names, templates, what a widget shows (a preview too), and which widgets a panel keeps.
#include "DoctorsFixture.h"

#include "characters/doctors/Attribute.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/doctors/DoctorDetailPanel.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::Doctors::Attribute;
using NonPlayerCharacter::Doctors::IDoctorProperty;
using NonPlayerCharacter::Doctors::Specification;
namespace UI = QueloHospitalMobile::UI;

// Runs the doctor's property widgets and the detail panel inside the played scene and reads the
// results back from the object tree. SetUp finds the HUD, which serves as the parent of what the
// tests build, and the static helpers turn a root component and a part's name into an object, a
// component, a sprite name or a child count. The tests make doctors, pass their properties to the
// factory or a whole doctor to the panel, and compare the parts with the data. Frames are run
// where the tree is counted after a change.
class DoctorDetailsInTheGame : public QueloTest::DoctorsScene {
protected:
    void SetUp() override {
        DoctorsScene::SetUp();
        // A fatal assertion inside the base set-up only leaves that function, so without this
        // check the HUD would be searched for in a half-built scene.
        ASSERT_FALSE(HasFatalFailure());
        canvas = Engine::SceneObject::Find("HUD");
        ASSERT_NE(canvas, nullptr);
    }
    // Searches for a Transform because that yields the object whatever other components it has.
    // The tests use it for parts that lie below the root, so the lookup must reach downwards. A
    // name that is not found gives null.
    static Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
        auto* t =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return t != nullptr ? &t->GetSceneObject() : nullptr;
    }
    // Null means either that no object has the name or that the object lacks the component; a
    // failing check does not tell which.
    template <class T>
    static T* Part(const Engine::Component& root, std::string_view name) {
        Engine::SceneObject* object = Named(root, name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    static std::string SpriteOf(const Engine::Component& root, std::string_view name) {
        auto* image = Part<Engine::Image>(root, name);
        return image != nullptr && image->GetSprite() ? image->GetSprite()->Name() : "<none>";
    }
    /// A panel as the doctor dialogs carry it: portrait, the two widget places and the note.
    UI::DoctorDetailPanel& MakePanel() {
        auto& object = Engine::SceneObject::Create("panel_DoctorDetails", canvas);
        object.AddComponent<Engine::RectTransform>();
        for (const char* name : {"panel_Attributes", "panel_Specifications"}) {
            Engine::SceneObject::Create(name, &object).AddComponent<Engine::RectTransform>();
        }
        auto& note = Engine::SceneObject::Create("txt_NoSpecifications", &object);
        note.AddComponent<Engine::RectTransform>();
        note.AddComponent<Engine::Text>();
        auto& portrait = Engine::SceneObject::Create("img_DoctorPortrait", &object);
        portrait.AddComponent<Engine::RectTransform>();
        // Starts switched off so that the later check for an enabled portrait proves that Setup
        // switched it on.
        portrait.AddComponent<Engine::Image>().SetEnabled(false);
        // The panel component goes on last, when the named parts already hang below its object.
        return object.AddComponent<UI::DoctorDetailPanel>();
    }
    // A place that does not exist also counts as 0, so a zero here does not prove that the place
    // is there.
    static std::size_t ChildrenOf(const Engine::Component& root, std::string_view name) {
        Engine::SceneObject* object = Named(root, name);
        return object != nullptr ? object->ChildCount() : 0U;
    }

    // Points to an object of the scene and is not owned here; null until SetUp has found it.
    Engine::SceneObject* canvas = nullptr;
};

// Each template carries the widget and the four parts it shows a property with.
TEST_F(DoctorDetailsInTheGame, EveryPropertyTemplateHasItsParts) {
    for (const char* path : {UI::DoctorPropertyFactory::attributeTemplate,
                             UI::DoctorPropertyFactory::specificationTemplate}) {
        SCOPED_TRACE(path);
        const auto prefab = PrefabResources::Instance().Get(path);
        ASSERT_TRUE(prefab.Valid());
        auto& made = Engine::Instantiate(prefab, canvas);
        auto* widget = made.GetComponent<UI::DoctorProperty>();
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(Part<Engine::Image>(*widget, "img_Icon"), nullptr);
        EXPECT_NE(Part<Engine::Image>(*widget, "img_Background"), nullptr);
        auto* fill = Part<Engine::Image>(*widget, "img_Fill");
        ASSERT_NE(fill, nullptr);
        // The level is shown through the fill amount, which the table test below reads, so the
        // template's image has to be of the filled kind.
        EXPECT_EQ(fill->GetType(), Engine::Image::Type::Filled);
        EXPECT_NE(Part<Engine::Text>(*widget, "txt_Level"), nullptr);
        Engine::Destroy(&made);
    }
}

// The factory picks the template by the property's class, names the widget after the class and
// the type in camel case and shows the level, or a full bar and "+1" as a preview.
TEST_F(DoctorDetailsInTheGame, TheFactoryNamesAndFillsEachKindOfProperty_Table) {
    // Supplies the real stamina attribute; the other properties are locals that belong to no
    // doctor.
    const auto doctor = LobbyDoctor({{"general_medical_practice", 2}});
    Attribute* stamina = doctor->Attributes().Get(NonPlayerCharacter::Doctors::Attributes::Stamina);
    ASSERT_NE(stamina, nullptr);
    stamina->SetLevel(1);
    // No level is set, so the widget is expected to show "0" and an empty bar, while the
    // lower-case type must still give the same widget name as the doctor's own attribute.
    Attribute lowerCase;
    lowerCase.SetType("stamina");
    Specification twoWords("general_medical_practice", 3);
    // Level 0 on purpose: its preview must read "+1" with a full bar, just like the preview of
    // stamina at level 1, so a preview does not depend on the level.
    Specification oneWord("psychotherapy", 0);

    struct Case {
        const char* what;
        const IDoctorProperty* property;
        bool preview;
        const char* name;
        bool attributeTemplate;
        const char* level;
        float fill;
        const char* icon;  // the sprite the icon shows
    };
    // The fill has to lie strictly between the ends. At 1 the plain widget would look like its
    // preview, and at 0 like the attribute without a level.
    const float staminaFill = stamina->NormalizedLevel();
    ASSERT_GT(staminaFill, 0.0f);
    ASSERT_LT(staminaFill, 1.0f);
    const Case cases[] = {
        {"an attribute", stamina, false, "panel_AttributeStamina", true, "1", staminaFill,
         "icon_AttributeStamina"},
        {"its preview", stamina, true, "panel_AttributeStamina", true, "+1", 1.0f,
         "icon_AttributeStamina"},
        {"a lower-case type", &lowerCase, false, "panel_AttributeStamina", true, "0", 0.0f,
         "icon_AttributeStamina"},
        {"a two-word room", &twoWords, false, "panel_SpecificationGeneralMedicalPractice", false,
         "3", twoWords.NormalizedLevel(), "icon_general_medical_practice"},
        {"a level-0 preview", &oneWord, true, "panel_SpecificationPsychotherapy", false, "+1", 1.0f,
         "icon_psychotherapy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UI::DoctorPropertyFactory::GetName(c.property), c.name);
        UI::DoctorProperty* widget =
            UI::DoctorPropertyFactory::Create(c.property, c.preview, canvas);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->GetSceneObject().Name(), c.name);
        EXPECT_EQ(widget->GetSceneObject().GetTransform().Parent(), &canvas->GetTransform());
        // The widget refers to the very object it was given, not to a copy. The local properties
        // outlive each widget, which is destroyed at the end of its pass.
        EXPECT_EQ(widget->Property(), c.property);
        auto* text = Part<Engine::Text>(*widget, "txt_Level");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), c.level);
        auto* fill = Part<Engine::Image>(*widget, "img_Fill");
        ASSERT_NE(fill, nullptr);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
        // Only a part of the sprite's name is compared, so the name may carry more text around the
        // icon's.
        EXPECT_NE(SpriteOf(*widget, "img_Icon").find(c.icon), std::string::npos)
            << SpriteOf(*widget, "img_Icon");
        // The attribute cases are all stamina, so one background name is enough for them; the
        // specialisations share a single background.
        const char* background =
            c.attributeTemplate ? "background_AttributeStamina" : "background_Specification";
        EXPECT_NE(SpriteOf(*widget, "img_Background").find(background), std::string::npos)
            << SpriteOf(*widget, "img_Background");
        Engine::Destroy(&widget->GetSceneObject());
    }
    // Without a property: the specialisation template, nothing shown.
    EXPECT_EQ(UI::DoctorPropertyFactory::GetName(nullptr), "panel_Specification");
    UI::DoctorProperty* empty = UI::DoctorPropertyFactory::Create(nullptr, false, canvas);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Property(), nullptr);
    EXPECT_EQ(Part<Engine::Text>(*empty, "txt_Level")->GetText(), "0");
}

// The panel shows the portrait and one widget per attribute and specialisation; set up again it
// keeps its widgets, for another doctor it drops the first one's, and switched off it drops all.
TEST_F(DoctorDetailsInTheGame, TheDetailPanelKeepsItsWidgetsPerDoctor) {
    const auto a = LobbyDoctor({{"general_medical_practice", 2}, {"psychotherapy", 1}});
    const auto b = LobbyDoctor();
    UI::DoctorDetailPanel& panel = MakePanel();
    panel.Setup(*a);
    // Taken from the first doctor and used for the second as well. With three attributes and two
    // specialisations the panel holds 3 + 2 = 5 widgets, then 3 for the doctor without any.
    const std::size_t attributes = static_cast<std::size_t>(a->Attributes().Count());
    ASSERT_EQ(attributes, 3U);
    EXPECT_EQ(panel.WidgetCount(), attributes + 2);
    EXPECT_EQ(ChildrenOf(panel, "panel_Attributes"), attributes);
    EXPECT_EQ(ChildrenOf(panel, "panel_Specifications"), 2U);
    EXPECT_FALSE(Named(panel, "txt_NoSpecifications")->ActiveSelf());
    auto* portrait = Part<Engine::Image>(panel, "img_DoctorPortrait");
    EXPECT_TRUE(portrait->Enabled());
    // The portrait must not catch taps meant for what lies beneath it.
    EXPECT_FALSE(portrait->RaycastTarget());
    EXPECT_NE(portrait->GetSprite(), nullptr);

    // The same doctor again, a level higher: the same widgets, showing the new level.
    const auto* practice = a->Specifications().Get("general_medical_practice");
    // Widgets are looked up by the property's address. The shared pointer to the first doctor
    // keeps that address valid even after the panel has moved on to the second.
    UI::DoctorProperty* before = panel.WidgetOf(practice);
    ASSERT_NE(before, nullptr);
    // Changes the level on the same object, so the lookup key stays and only the shown text has to
    // follow.
    a->Specifications().Get("general_medical_practice")->SetLevel(3);
    panel.Setup(*a);
    Frames(1);
    EXPECT_EQ(panel.WidgetOf(practice), before);
    EXPECT_EQ(Part<Engine::Text>(*before, "txt_Level")->GetText(), "3");
    EXPECT_EQ(ChildrenOf(panel, "panel_Attributes"), attributes);
    EXPECT_EQ(ChildrenOf(panel, "panel_Specifications"), 2U);

    // Another doctor, without specialisations: only his attributes, and the note.
    panel.Setup(*b);
    // One frame passes before the children are counted, so that a removal left to the frame's end
    // has taken place.
    Frames(1);
    EXPECT_EQ(panel.WidgetCount(), attributes);
    EXPECT_EQ(panel.WidgetOf(practice), nullptr);
    EXPECT_EQ(ChildrenOf(panel, "panel_Attributes"), attributes);
    EXPECT_EQ(ChildrenOf(panel, "panel_Specifications"), 0U);
    EXPECT_TRUE(Named(panel, "txt_NoSpecifications")->ActiveSelf());

    panel.GetSceneObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(panel.WidgetCount(), 0U);
    EXPECT_EQ(ChildrenOf(panel, "panel_Attributes"), 0U);
    // The panel has to be active again before Setup; the count then returns from 0 to 3 without a
    // frame in between.
    panel.GetSceneObject().SetActive(true);
    panel.Setup(*b);
    EXPECT_EQ(panel.WidgetCount(), attributes) << "built afresh after the panel was off";
}

}  // namespace
