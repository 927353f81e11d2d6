/*
 * Puts LanguageRefresher components on text objects in the running game and checks what those
 * texts show. The text an object was designed with serves as its translation id; the refresher
 * replaces it on screen, and shows the text anew after SetLanguageId, Replace, Refresh or a change
 * of language. The fixture starts the game first and then swaps in a small sheet, so the loader, a
 * singleton, and the device language are shared between the tests and set up again for each one.
 */
#include "controller/GameSceneFixture.h"

#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::SystemLanguage;
using QueloHospitalMobile::Language::LanguageLoader;
using QueloHospitalMobile::Language::LanguageRefresher;

const char* kSheet =
    "languageId;en;de;fr;es;pl;nl;it;hu;ro\n"
    "hello_title;Hello;Hallo;;;;;;;\n"
    "two_lines;first<br/>second;;;;;;;;\n"
    "count_text;{0} of {1};{0} von {1};;;;;;;\n"
    "cure_text;Cure with <tool>;Heile mit <tool>;;;;;;;\n"
    "tool_pills;pills;Pillen;;;;;;;\n";

SystemLanguage deviceLanguage = SystemLanguage::English;

/// The running scene "Game", with the translations of a small sheet in place of the shipped
/// one, and a text object to put refreshers on.
class LanguageRefresherTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        deviceLanguage = SystemLanguage::English;
        LanguageLoader::SetSystemLanguageSource([] { return deviceLanguage; });
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
        // Has to come after the game's start, so that the small sheet takes the place of the
        // shipped one.
        LoadSheet();
    }

    void TearDown() override {
        // The source is static and would otherwise go on serving later tests with this callback.
        LanguageLoader::SetSystemLanguageSource({});
        GameSceneTest::TearDown();
    }

    static void LoadSheet() {
        auto& loader = LanguageLoader::Instance();
        // Drops the sheet loaded before; the new text takes effect with Initialize.
        loader.Reset();
        loader.SetRawData(kSheet);
        loader.Initialize();
    }

    /// An object showing `designText`, with a refresher added after its text.
    static LanguageRefresher& Labelled(const std::string& designText) {
        auto& object = Engine::SceneObject::Create("txt_Label");
        // The text must be there before the refresher, which reads its id from it and fails its
        // creation when the object has none.
        object.AddComponent<Engine::Text>().SetText(designText);
        return object.AddComponent<LanguageRefresher>();
    }

    static std::string Shown(const LanguageRefresher& refresher) {
        return refresher.GetSceneObject().GetComponent<Engine::Text>()->GetText();
    }
};

}  // namespace

TEST_F(LanguageRefresherTest, TranslatesTheDesignTextWhenEnabled) {
    struct Case {
        std::string design;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"hello_title", "Hello"},
        {"HELLO_TITLE", "Hello"},
        {"two_lines", "first\nsecond"},  // "<br/>" is a line break on screen
        {"no_such_text", "<no_such_text>"},
    };
    for (const auto& c : cases) {
        auto& refresher = Labelled(c.design);
        // An id taken from the design text is returned as written, "HELLO_TITLE" included. One
        // given through SetLanguageId comes back in lower case, as the next test shows.
        EXPECT_EQ(refresher.LanguageId(), c.design);
        EXPECT_EQ(Shown(refresher), c.shown) << c.design;
    }
}

TEST_F(LanguageRefresherTest, ValuesFillTheNumberedFields_AMismatchKeepsTheTextAndLogs) {
    auto& refresher = Labelled("hello_title");
    refresher.SetLanguageId("Count_Text", {"3", "5"});
    EXPECT_EQ(refresher.LanguageId(), "count_text");
    EXPECT_EQ(Shown(refresher), "3 of 5");

    // Capturing begins here, so that just the errors of the failing call are counted.
    Engine::LogCapture log;
    refresher.SetLanguageId("count_text", {"7"});  // "{1}" has no value
    EXPECT_EQ(Shown(refresher), "3 of 5");
    const auto errors = log.Texts(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // beginning of the message and leaves its end open.
    EXPECT_EQ(
        errors[0].rfind("Exception for: txt_Label\n- Loaded = {0} of {1}\n- Parameters = 7\n", 0),
        0u)
        << errors[0];

    // An empty id changes nothing, not even the values.
    refresher.SetLanguageId("", {"1", "2"});
    EXPECT_EQ(Shown(refresher), "3 of 5");
}

TEST_F(LanguageRefresherTest, ReplaceInsertsATranslationOrTheQuotedId) {
    auto& refresher = Labelled("cure_text");
    refresher.Replace("<tool>", "TOOL_PILLS");
    EXPECT_EQ(Shown(refresher), "Cure with pills");
    // The second call starts from the translation again and not from the shown text, in which no
    // "<tool>" is left to replace.
    refresher.Replace("<tool>", "tool_unknown");
    EXPECT_EQ(Shown(refresher), "Cure with \"tool_unknown\"");
}

TEST_F(LanguageRefresherTest, InactiveObjectsAreTranslatedToo) {
    auto& refresher = Labelled("hello_title");
    refresher.GetSceneObject().SetActive(false);
    // The text is written at once although the object is inactive, so it is already right when the
    // object is shown again.
    refresher.SetLanguageId("count_text", {"1", "2"});
    EXPECT_EQ(Shown(refresher), "1 of 2");
}

// Under an inactive parent the refresher's creation waits until the first showing, which is after
// SetLanguageId. Creation must then keep the id it was given and not take "hello_title" from the
// design text.
TEST_F(LanguageRefresherTest, AnIdGivenBeforeTheObjectIsFirstShownStaysItsId) {
    auto& parent = Engine::SceneObject::Create("dialog_Hidden");
    parent.SetActive(false);
    auto& object = Engine::SceneObject::Create("txt_Message", &parent);
    object.AddComponent<Engine::Text>().SetText("hello_title");
    auto& refresher = object.AddComponent<LanguageRefresher>();
    refresher.SetLanguageId("count_text", {"1", "2"});
    Frames(1);
    parent.SetActive(true);  // its first showing creates the refresher
    Frames(1);
    EXPECT_EQ(refresher.LanguageId(), "count_text");
    EXPECT_EQ(Shown(refresher), "1 of 2");
}

TEST_F(LanguageRefresherTest, ALanguageChangeRefreshesLiveRefreshersOnly) {
    auto& kept = Labelled("hello_title");
    auto& gone = Labelled("hello_title");
    // The destroyed refresher was listening too. The language change below must pass it by, since
    // its object is gone by then.
    Engine::SceneManager::Current().Destroy(gone.GetSceneObject());
    Frames(1);
    deviceLanguage = SystemLanguage::German;
    // Asks the language source again and, as the language differs, has the refreshers show their
    // texts anew.
    LanguageLoader::Instance().CheckLanguage();
    EXPECT_EQ(Shown(kept), "Hallo");
}

TEST_F(LanguageRefresherTest, BeforeTheTranslationsLoadTheTextIsEmptyUntilTheNextRefresh) {
    LanguageLoader::Instance().Reset();
    auto& refresher = Labelled("hello_title");
    EXPECT_EQ(Shown(refresher), "");
    LoadSheet();
    // Loading a sheet does not by itself update texts that are already shown; that takes a
    // refresh.
    EXPECT_EQ(Shown(refresher), "");
    refresher.Refresh();
    EXPECT_EQ(Shown(refresher), "Hello");
}

TEST_F(LanguageRefresherTest, AnObjectWithoutTextFailsItsCreation) {
    Engine::LogCapture log;
    auto& object = Engine::SceneObject::Create("img_Icon");
    // The failure does not reach the caller as an exception but is logged with the name of the
    // object.
    object.AddComponent<LanguageRefresher>();
    EXPECT_TRUE(log.Contains("No Text component for img_Icon (LanguageRefresher)"));
}

// Runs without the fixture, so a sheet is loaded but no game controller exists. Neither enabling
// the refresher nor setting an id may change the text then.
TEST(LanguageRefresher, WithoutAGameControllerTheDesignTextStays) {
    Engine::SceneManager scenes;
    LanguageLoader::Instance().Reset();
    LanguageLoader::Instance().SetRawData(kSheet);
    LanguageLoader::Instance().Initialize();
    auto& object = Engine::SceneObject::Create("txt_Label");
    object.AddComponent<Engine::Text>().SetText("hello_title");
    auto& refresher = object.AddComponent<LanguageRefresher>();
    refresher.SetLanguageId("count_text", {"1", "2"});
    EXPECT_EQ(object.GetComponent<Engine::Text>()->GetText(), "hello_title");
}

TEST(LanguageRefresher, LinearizeFlattensNestedValues) {
    using V = LanguageRefresher::NestedValue;
    // A value is a text, its children and a flag that marks a list. A list adds its children, in
    // order and to any depth, and no text of its own: "b" and "c" come out of two levels, and the
    // empty list adds nothing.
    const std::vector<V> values = {
        V{"a", {}, false},
        V{"", {V{"b", {}, false}, V{"", {V{"c", {}, false}}, true}}, true},
        V{"", {}, true},
        V{"d", {}, false},
    };
    EXPECT_EQ(LanguageRefresher::Linearize(values), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(LanguageRefresher::Linearize({}).empty());
}
