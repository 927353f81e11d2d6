/*
 * Feeds JSON style sheets to StyleModule and checks what reaches the components of scene objects,
 * what is logged and what is thrown. Small helpers build the sheets from the inside out: values go
 * into components, components into entries, entries into a sheet. Members of the test component
 * Gauge become settable by name once ListGauge has put them in the StyleMembers registry, so the
 * fixture does that before each test. A value that can't be set becomes a warning and the rest go
 * on, while a bad sheet or an unknown style throws StyleException. The last tests reach the module
 * through ModuleManager and call the value parsers directly.
 */
#include "aux_modules/styles/StyleBehaviour.h"
#include "aux_modules/styles/StyleException.h"
#include "aux_modules/styles/StyleMembers.h"
#include "aux_modules/styles/StyleModule.h"
#include "aux_modules/styles/StyleRecords.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Modules::Styles;
using Orvane::Modules::Core::ModuleManager;

// A component with a member of every kind a style can set, and two it cannot.
class Gauge final : public Engine::Component {
public:
    enum class Mode { Plain, Fancy };

    std::string label;
    bool shown = false;
    int count = 0;
    float scale = 0;
    double ratio = 0;
    Engine::Vector2 offset;
    Engine::Vector3 position;
    Engine::Vector4 margins;
    Engine::Color tint;
    Mode mode = Mode::Plain;

    // The width is private, so a style can reach it only through the setter registered as a
    // property, not as a field.
    void SetWidth(float value) { width = value; }
    [[nodiscard]] float Width() const { return width; }

private:
    float width = 0;
};

// Runs before each test of the fixture, so the same type and names are registered repeatedly in
// one run. The names given here are what a sheet must use. "Mode" and "Int32" are type names for
// members that can't be set; "Mode" turns up in the warning text.
void ListGauge() {
    StyleMembers::Instance()
        .Register<Gauge>("Gauge")
        .Field("label", &Gauge::label)
        .Field("shown", &Gauge::shown)
        .Field("count", &Gauge::count)
        .Field("scale", &Gauge::scale)
        .Field("ratio", &Gauge::ratio)
        .Field("offset", &Gauge::offset)
        .Field("position", &Gauge::position)
        .Field("margins", &Gauge::margins)
        .Field("tint", &Gauge::tint)
        .Field("mode", &Gauge::mode, "Mode")
        .Property<float>("width", [](Gauge& g, float v) { g.SetWidth(v); })
        .Property<Gauge::Mode>(
            "modeProperty", [](Gauge& g, Gauge::Mode v) { g.mode = v; }, "Mode")
        .ReadOnlyProperty("total", MemberKind::Int, "Int32");
}

// Takes the entries as ready JSON text, so a caller with several must put the commas between them.
// Passing something else, such as "3", makes a deliberately malformed sheet.
std::string Sheet(const std::string& entries) {
    return "{\"Entries\":[" + entries + "]}";
}

// The value is quoted whatever its kind: count 3 becomes {"Name":"count","Value":"3"}. Nothing is
// escaped, so a quote or backslash in either argument would break the JSON.
std::string Value(const std::string& name, const std::string& value) {
    return "{\"Name\":\"" + name + "\",\"Value\":\"" + value + "\"}";
}

// The comma goes before every item but the first, so an empty list gives "Values":[] and no
// trailing comma appears.
std::string Component(const std::string& type, const std::vector<std::string>& values) {
    std::string text = "{\"Type\":\"" + type + "\",\"Values\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i > 0 ? "," : "") + values[i];
    }
    return text + "]}";
}

// Joins its components as Component joins its values. The name lands in "Identifier", the key by
// which a style is looked up.
std::string Entry(const std::string& name, const std::vector<std::string>& components) {
    std::string text = "{\"Identifier\":\"" + name + "\",\"Components\":[";
    for (std::size_t i = 0; i < components.size(); ++i) {
        text += (i > 0 ? "," : "") + components[i];
    }
    return text + "]}";
}

class StyleTest : public ::testing::Test {
protected:
    void SetUp() override { ListGauge(); }
    // Registered modules outlive the test object, so a module left behind would be found by the
    // StyleBehaviour of a later test.
    void TearDown() override { ModuleManager::UnregisterAllModules(); }

    // The warnings logged so far, in order.
    [[nodiscard]] std::vector<std::string> Warnings() const {
        return log.Texts(Engine::LogType::Warning);
    }

    // Declared before the scenes, so capturing starts before they are built and ends after they
    // are gone.
    Engine::LogCapture log;
    Engine::SceneManager scenes;
};

TEST_F(StyleTest, ATitleStyleSetsTheTextsSizeAndColour) {
    StyleModule module(Sheet(
        Entry("Title", {Component("Text", {Value("fontSize", "24"), Value("color", "#ff000080")}),
                        Component("Gauge", {Value("count", "3")})})));
    Engine::SceneObject& title = Engine::SceneObject::Create("txt_Title");
    auto& text = title.AddComponent<Engine::Text>();
    auto& image = title.AddComponent<Engine::Image>();
    // Gives the image a colour unlike the style's, so a style value written to the wrong component
    // would show.
    image.SetColor(Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    module.ApplyStyleOnSceneObject("Title", title, false);
    EXPECT_EQ(text.FontSize(), 24);
    // Channels are their two digits over 255, so "ff" is full and "80" is 128/255.
    EXPECT_EQ(text.GetColor().r, 1.0f);
    EXPECT_EQ(text.GetColor().g, 0.0f);
    EXPECT_EQ(text.GetColor().b, 0.0f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 128.0f / 255.0f);
    // A kind in the style but not on the object, and one on the object but not in the style.
    EXPECT_EQ(image.GetColor().r, 0.1f);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(StyleTest, EveryKindOfMemberConverts) {
    // Spaces matter only for text: the label keeps them, while the bool, number and vector values
    // are read despite them. Bools ignore case, a sign may lead a number, and a vector may come
    // with or without brackets.
    StyleModule module(Sheet(Entry(
        "All", {Component("Gauge", {Value("label", " spaced "), Value("shown", " tRUE "),
                                    Value("count", " -7"), Value("scale", "1.5"),
                                    Value("ratio", "0.25"), Value("offset", "(1.5, 2)"),
                                    Value("position", "(1,2,3)"), Value("margins", "1, 2, 3, 4"),
                                    Value("tint", "00FF0033"), Value("width", "+8")})})));
    Engine::SceneObject& object = Engine::SceneObject::Create("Gauge");
    auto& gauge = object.AddComponent<Gauge>();
    module.ApplyStyleOnSceneObject("All", object, true);
    EXPECT_EQ(gauge.label, " spaced ");
    EXPECT_TRUE(gauge.shown);
    EXPECT_EQ(gauge.count, -7);
    // 1.5 and 0.25 are exact in binary, so plain equality works here.
    EXPECT_EQ(gauge.scale, 1.5f);
    EXPECT_EQ(gauge.ratio, 0.25);
    EXPECT_EQ(gauge.offset.x, 1.5f);
    EXPECT_EQ(gauge.offset.y, 2.0f);
    EXPECT_EQ(gauge.position.z, 3.0f);
    EXPECT_EQ(gauge.margins.w, 4.0f);
    EXPECT_EQ(gauge.tint.g, 1.0f);
    // The last pair is "33", which is 51, and 51/255 is 0.2. That division may round, hence the
    // tolerant comparison.
    EXPECT_FLOAT_EQ(gauge.tint.a, 0.2f);
    EXPECT_EQ(gauge.Width(), 8.0f);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(StyleTest, AValueThatCannotBeSetIsLoggedAndTheRestApplied) {
    struct Case {
        const char* name;
        const char* value;
        const char* error;
    };
    // Each row pairs a member and a bad value with a piece of the expected warning. The first ten
    // fail on the value or kind, "total" on being read-only, and "colour" on not being registered.
    // 99999999999 is a whole number but exceeds the 2147483647 a 32-bit int can hold. The vector
    // messages quote the text with its brackets already removed.
    const Case cases[] = {
        {"tint", "#ff0000", "fewer than eight digits"},
        {"tint", "#ff00zz00", "no hexadecimal digit"},
        {"position", "(1,2)", "Invalid Vector3 string! 1,2"},
        {"offset", "(1,2,3)", "Invalid Vector2 string! 1,2,3"},
        {"count", "2.5", "is not a whole number"},
        {"count", "99999999999", "too large"},
        {"shown", "yes", "neither True nor False"},
        {"scale", "one", "is not a number"},
        {"mode", "Fancy", "unsupported field type! Mode"},
        {"modeProperty", "Fancy", "unsupported property type! Mode"},
        {"total", "3", "has no setter"},
        {"colour", "#ffffffff", "Unknown field or property! colour in Gauge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" = ") + c.value);
        // A new capture for each row, so the single warning expected below belongs to this row
        // alone.
        Engine::LogCapture caught;
        // The label comes after the bad value, so it is set only if the failure did not end the
        // component's loop.
        StyleModule module(Sheet(
            Entry("S", {Component("Gauge", {Value(c.name, c.value), Value("label", "after")})})));
        Engine::SceneObject& object = Engine::SceneObject::Create("obj_Gauge");
        auto& gauge = object.AddComponent<Gauge>();
        // A start colour that no row asks for. Had "#ff0000" been applied in part, red would be 1
        // instead of 0.5.
        gauge.tint = Engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
        module.ApplyStyleOnSceneObject("S", object, false);
        const std::vector<std::string> warnings = caught.Texts(Engine::LogType::Warning);
        // An assertion rather than an expectation, because the lines below index the first warning
        // and must not run on an empty list.
        ASSERT_EQ(warnings.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the warning begins with this text.
        EXPECT_EQ(warnings[0].rfind(std::string("Unable to set '") + c.name + "' of Gauge", 0), 0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find("obj_Gauge\n"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.error), std::string::npos) << warnings[0];
        EXPECT_EQ(gauge.tint.r, 0.5f);
        EXPECT_EQ(gauge.label, "after");
    }
}

TEST_F(StyleTest, MissingSheetsAndStylesFail) {
    Engine::SceneObject& object = Engine::SceneObject::Create("panel_Plain");
    // A blank text or a JSON null is accepted by the constructor; the error comes only when a
    // style is applied.
    for (const char* blank : {"", "  ", "null"}) {
        StyleModule empty(blank);
        try {
            empty.ApplyStyleOnSceneObject("Title", object, false);
            ADD_FAILURE() << "no sheet";
        } catch (const StyleException& e) {
            EXPECT_STREQ(e.what(), "Styles haven't been loaded!");
        }
    }
    StyleModule module(Sheet(Entry("Title", {})));
    try {
        module.ApplyStyleOnSceneObject("Heading", object, false);
        ADD_FAILURE() << "no such style";
    } catch (const StyleException& e) {
        EXPECT_STREQ(e.what(), "Style 'Heading'couldn't be found! panel_Plain");
    }
    // Each text breaks the sheet at a different level: unfinished JSON, an array at the top, a
    // number for the entries, an array for a component, a number for an identifier, and a number
    // where a value must be a string. Unlike a blank sheet, these fail in the constructor.
    for (const std::string& bad :
         {std::string("{"), std::string("[]"), Sheet("3"), Sheet(Entry("A", {"[]"})),
          std::string("{\"Entries\":[{\"Identifier\":5}]}"),
          Sheet(Entry("A", {Component("Text", {"{\"Name\":\"fontSize\",\"Value\":24}"})}))}) {
        SCOPED_TRACE(bad);
        // The braces matter: as a statement, StyleModule(bad) would declare a new variable named
        // bad instead of building a module from the text.
        EXPECT_THROW(StyleModule{bad}, StyleException);
    }
}

TEST_F(StyleTest, RecordsRefuseDuplicatesMadeInCodeButKeepThoseRead) {
    StyleComponent component{"Text", {}};
    // StyleValue stores text whatever it is given, in the form a sheet would hold: 24 becomes
    // "24", true becomes "True", and the vector becomes "(1.5, 2)".
    component.Add(StyleValue("fontSize", 24));
    component.Add(StyleValue("visible", true));
    component.Add(StyleValue("offset", Engine::Vector2(1.5f, 2)));
    EXPECT_EQ(component.Get("fontSize")->Value, "24");
    EXPECT_EQ(component.Get("visible")->Value, "True");
    EXPECT_EQ(component.Get("offset")->Value, "(1.5, 2)");
    EXPECT_EQ(component.Get("missing"), nullptr);
    try {
        component.Add(StyleValue("fontSize", 12));
        ADD_FAILURE() << "fontSize is there";
    } catch (const StyleException& e) {
        EXPECT_STREQ(e.what(), "Component has already a 'fontSize' value!");
    }
    StyleEntry entry{"Title", {}};
    entry.Add(component);
    try {
        entry.Add(StyleComponent{"Text", {}});
        ADD_FAILURE() << "Text is there";
    } catch (const StyleException& e) {
        EXPECT_STREQ(e.what(), "Entry has already a 'Text' component!");
    }
    // Still three values: the refused component with the same type neither replaced nor emptied
    // the first.
    EXPECT_EQ(entry.GetComponent("Text")->Values.size(), 3u);

    // Reading keeps duplicates at all three levels: two entries "T", two components "Text" and two
    // values "fontSize".
    const StyleContainer read = StyleContainer::Load(
        Sheet(Entry("T", {Component("Text", {Value("fontSize", "10"), Value("fontSize", "20")}),
                          Component("Text", {})}) +
              "," + Entry("T", {})));
    ASSERT_EQ(read.Entries.size(), 2u);
    // Comparing addresses shows that a lookup returns the first match. The second "T" is empty, so
    // its contents would differ as well.
    EXPECT_EQ(read.Get("T"), &read.Entries[0]);
    EXPECT_EQ(read.Get("T")->Components.size(), 2u);
    EXPECT_EQ(read.Get("T")->GetComponent("Text")->Get("fontSize")->Value, "10");

    // Lookup and applying treat duplicates differently: Get finds the first value, "10", while
    // applying writes 10 and then 20.
    StyleModule module(
        Sheet(Entry("T", {Component("Text", {Value("fontSize", "10"), Value("fontSize", "20")})})));
    Engine::SceneObject& object = Engine::SceneObject::Create("txt_Twice");
    auto& text = object.AddComponent<Engine::Text>();
    module.ApplyStyleOnSceneObject("T", object, false);
    EXPECT_EQ(text.FontSize(), 20);  // each value in turn: the later one is written last
}

// Counts the refreshes its creation makes.
class CountingBehaviour final : public StyleBehaviour {
public:
    // Counts, then hands on to the base class so that the style is still applied. The count of 1
    // right after creation needs the call to come after construction, since a virtual call from
    // the base constructor would not reach this override.
    void RefreshStyle() override {
        ++refreshes;
        StyleBehaviour::RefreshStyle();
    }
    int refreshes = 0;
};

TEST_F(StyleTest, StyleBehaviourAppliesThroughTheRegistry) {
    // The sheet really holds a style named "default", so the unchanged size further down can't be
    // explained by a missing entry.
    const std::string sheet =
        Sheet(Entry("default", {Component("Text", {Value("fontSize", "30")})}) + "," +
              Entry("Big", {Component("Text", {Value("fontSize", "40")})}));
    Engine::SceneObject& object = Engine::SceneObject::Create("txt_Styled");
    auto& text = object.AddComponent<Engine::Text>();
    text.SetFontSize(12);

    // No module registered: nothing changes, nothing is logged.
    auto& counting = object.AddComponent<CountingBehaviour>();
    EXPECT_EQ(counting.refreshes, 1);
    counting.StyleName = "Big";
    counting.RefreshStyle();
    EXPECT_EQ(text.FontSize(), 12);
    EXPECT_TRUE(log.Lines().empty());

    // Registered under the interface type, which is also the key used to unregister it below.
    ModuleManager::RegisterModule<IStyleModule>(std::make_shared<StyleModule>(sheet));
    auto& behaviour = object.AddComponent<StyleBehaviour>();
    EXPECT_EQ(text.FontSize(), 12);  // "default" applies nothing, even with such a style
    behaviour.StyleName = "Big";
    behaviour.RefreshStyle();
    EXPECT_EQ(text.FontSize(), 40);
    // The module throws StyleException for an unknown name. The behaviour must not let that out,
    // and the size from the previous style stays.
    behaviour.StyleName = "Missing";
    behaviour.RefreshStyle();  // swallowed
    EXPECT_EQ(text.FontSize(), 40);

    // Unregistered: the behaviour finds no module again rather than a stale one.
    ModuleManager::UnregisterModule<IStyleModule>();
    // Back to 12 first, because the 40 left by "Big" would otherwise look the same as a style
    // applied by a stale module.
    text.SetFontSize(12);
    behaviour.StyleName = "Big";
    behaviour.RefreshStyle();
    EXPECT_EQ(text.FontSize(), 12);
    EXPECT_TRUE(log.Texts(Engine::LogType::Warning).empty());
}

TEST(StyleValues, ColoursAndVectors) {
    struct Case {
        const char* text;
        float r, g, b, a;
    };
    // Every '#' is dropped wherever it stands, and the digits left are read in pairs:
    // "#1#2#3#4#5#6#7#8" becomes 12, 34, 56, 78, so red is 18/255. Case makes no difference.
    const Case cases[] = {
        {"#ff000080", 1.0f, 0.0f, 0.0f, 128 / 255.0f},
        {"FF000080", 1.0f, 0.0f, 0.0f, 128 / 255.0f},
        {"#00ff00ff99", 0.0f, 1.0f, 0.0f, 1.0f},  // past the eighth digit nothing is read
        {"#1#2#3#4#5#6#7#8", 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Engine::Color colour = ParseColor(c.text);
        EXPECT_FLOAT_EQ(colour.r, c.r);
        EXPECT_FLOAT_EQ(colour.g, c.g);
        EXPECT_FLOAT_EQ(colour.b, c.b);
        EXPECT_FLOAT_EQ(colour.a, c.a);
    }
    // Called directly, the parser lets its exception out; when a style is applied, the same short
    // text ends as a warning.
    EXPECT_THROW(static_cast<void>(ParseColor("#ff0000")), std::out_of_range);
    EXPECT_THROW(static_cast<void>(ParseColor("")), std::out_of_range);
    // Brackets are dropped anywhere, not just at the ends, so this reads as "1.5, 2".
    EXPECT_EQ(ParseVector2("((1.5), 2)").x, 1.5f);
    EXPECT_EQ(ParseVector4("(1, 2, 3, -4)").w, -4.0f);
    EXPECT_THROW(static_cast<void>(ParseVector3("(1,2,3,4)")), StyleException);
    // The comma still yields two parts, so the count is right and the failure comes from reading
    // the empty second one as a number. A wrong count, as in the line above, gives StyleException
    // instead.
    EXPECT_THROW(static_cast<void>(ParseVector2("(1,)")), std::invalid_argument);
}

}  // namespace
