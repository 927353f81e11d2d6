/*
 * Exercises the widgets both through their setters and through simulated taps and drags that pass
 * through the whole event system of a headless world. Listeners append what they receive to a
 * vector, and comparing that whole vector catches a missing, repeated or misplaced call as well as
 * a wrong value. Text breaking needs no world and runs on fixed metrics. The last test follows
 * canvases from creation to the end of the frame in which they are destroyed, since destroying an
 * object does not free it at once.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The name of a call and its argument, as "a0". Built by appending: GCC 12's flow analysis
/// warns, wrongly, about a literal added in front of a string in optimised builds.
std::string Call(const char* name, int argument) {
    std::string text(name);
    text += std::to_string(argument);
    return text;
}

using namespace Engine;
using QueloTest::UiWorld;

TEST(UiEvent, ListenersRunInOrderAndDeadOwnersAreSkipped) {
    UiWorld ui;
    SceneObject& owner = SceneObject::Create("Owner");
    Button& ownerComponent = owner.AddComponent<Button>();
    UiEvent<int> e;
    std::vector<std::string> calls;
    e.AddListener([&](int v) { calls.push_back(Call("a", v)); });
    // Bound to a component, this listener lives no longer than its owner; the other two stay until
    // they are removed.
    e.AddListener(ownerComponent, [&](int v) { calls.push_back(Call("owned", v)); });
    const auto id = e.AddListener([&](int v) { calls.push_back(Call("c", v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "owned1", "c1"}));

    // No frame is stepped before the next Invoke, so the owned listener has to fall silent from
    // Destroy on, not only once the object is freed.
    Destroy(&owner);
    e.RemoveListener(id);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, std::vector<std::string>{"a2"});
    e.RemoveAllListeners();
    EXPECT_EQ(e.ListenerCount(), 0u);
    // Invoking an event without listeners is allowed and does nothing: the one entry left is "a2".
    e.Invoke(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Toggle, TapFlipsAndNotifiesButSettingSilentlyDoesNot) {
    UiWorld ui;
    SceneObject& box = ui.Panel("checkbox_Tutorial", nullptr, {0, 0}, {40, 40});
    SceneObject& mark = ui.Panel("img_Check", &box, {0, 0}, {30, 30});
    auto& toggle = box.AddComponent<Toggle>();
    toggle.SetCheckMark(mark.GetComponent<Image>());
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The toggle starts off, and attaching the mark is enough to hide it, without a frame in
    // between.
    EXPECT_FALSE(mark.GetComponent<Image>()->Enabled());
    ui.Tap({0, 0});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.GetComponent<Image>()->Enabled());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.GetComponent<Image>()->Enabled());
    toggle.SetIsOn(false);  // no change, no call
    // One entry from three changes of state or attempts at one: the tap reports true, the silent
    // change reports nothing, and the last call finds the toggle already off.
    EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST(Slider, ValuesAreClampedRoundedAndShownByTheFill) {
    UiWorld ui;
    SceneObject& bar = ui.Panel("slider_Volume", nullptr, {0, 0}, {200, 20});
    SceneObject& fill = ui.Panel("img_Fill", &bar, {0, 0}, {0, 0});
    auto& fillRect = *fill.GetComponent<RectTransform>();
    // Stretched anchors with a zero size delta make the fill exactly as large as its share of the
    // bar, so moving the right anchor alone resizes it: 2.5 of 10 puts it at 0.25, which is 50 of
    // the bar's 200 px.
    fillRect.SetAnchors({0, 0}, {1, 1});
    auto& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetRange(0, 10);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.SetValue(2.5f);
    EXPECT_FLOAT_EQ(fillRect.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fillRect.GetRect().width, 50);
    slider.SetValue(99);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    // Listeners get the value as stored, not as asked for: 99 arrives as 10 and 3.4 as 3.
    // Switching to whole numbers at 10 changes nothing and so adds no call.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 3}));
    // A tap at three quarters of its width sets three quarters of the range.
    ui.Tap({50, 0});
    // The bar reaches from -100 to 100 around the centre, so a tap at 50 lies 150 / 200 = 0.75
    // along it, which is 7.5 in the range of 0 to 10.
    EXPECT_FLOAT_EQ(slider.Value(), 8);  // 7.5 rounded
}

TEST(InputField, TypingRespectsTheLimitAndReturnSubmits) {
    UiWorld ui;
    SceneObject& field = ui.Panel("input_Coupon", nullptr, {0, 0}, {300, 40});
    SceneObject& label = ui.Panel("txt_Text", &field, {0, 0}, {300, 40}, false);
    auto& shown = label.AddComponent<Text>();
    SceneObject& hint = ui.Panel("txt_Hint", &field, {0, 0}, {300, 40}, false);
    auto& placeholder = hint.AddComponent<Text>();
    auto& input = field.AddComponent<InputField>();
    input.SetTextComponent(&shown);
    input.SetPlaceholder(&placeholder);
    // The limit counts characters, not bytes.
    input.SetCharacterLimit(6);
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
    input.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    input.onEndEdit.AddListener([&](const std::string& t) { submitted.push_back(t); });

    // Typing into a field without focus is dropped and, as the list of changes shows later, not
    // reported either.
    input.ProcessTyping("ignored", false);  // not focused yet
    EXPECT_EQ(input.GetText(), "");
    ui.Tap({0, 0});
    ASSERT_TRUE(input.IsFocused());
    // The literal is split because a hex escape takes every hex digit that follows: the C, D and E
    // would otherwise be read as part of \xA9.
    input.ProcessTyping(
        "AB\xC3\xA9"
        "CDEFG",
        false);  // é is one character of two bytes
    // "AB", the accented letter and "CDE" make six characters in seven bytes; F and G are over the
    // limit and are cut off, while the part that fits is kept.
    EXPECT_EQ(input.GetText(),
              "AB\xC3\xA9"
              "CDE");
    EXPECT_EQ(shown.GetText(), input.GetText());
    EXPECT_FALSE(placeholder.Enabled());
    // Four backspaces take E, D, C and then the accented letter with both its bytes; removing only
    // one byte would leave broken UTF-8 behind "AB".
    input.ProcessTyping("\b\b\b\b", false);
    EXPECT_EQ(input.GetText(), "AB");
    // The return is not added to the text: it submits what stands there, including the 9 from the
    // same call, and takes the focus away.
    input.ProcessTyping("9\r", false);
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"AB9"});
    // One change is reported per call of ProcessTyping, however many characters it adds or
    // removes.
    EXPECT_EQ(changes, (std::vector<std::string>{"AB\xC3\xA9"
                                                 "CDE",
                                                 "AB", "AB9"}));

    // Typing through the input layer reaches it too.
    ui.Tap({0, 0});
    // These are the steps of UiWorld::Step() done by hand, because the text has to go in after
    // NewFrame() and before the world's frame; Step() leaves no room between the two.
    Input::State().NewFrame();
    Input::State().Text("xy");
    ui.world.Frame();
    // Focusing the field again keeps its text, and typing goes on at the end.
    EXPECT_EQ(input.GetText(), "AB9xy");

    input.SetInteractable(false);
    // The focus from the earlier tap is given up first, so that the check below speaks only about
    // the new tap.
    input.DeactivateInputField();
    ui.Tap({0, 0});
    EXPECT_FALSE(input.IsFocused());
}

TEST(Dropdown, TapsStepThroughTheOptions) {
    UiWorld ui;
    SceneObject& box = ui.Panel("dropdown_Modes", nullptr, {0, 0}, {200, 40});
    SceneObject& caption = ui.Panel("txt_Label", &box, {0, 0}, {200, 40}, false);
    auto& label = caption.AddComponent<Text>();
    auto& dropdown = box.AddComponent<Dropdown>();
    dropdown.SetCaptionText(&label);
    dropdown.AddOptions({"Balancing", "Develop"});
    // Set before the listener is added; the caption follows even a silent change.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(label.GetText(), "Develop");
    std::vector<int> seen;
    dropdown.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    ui.Tap({0, 0});
    ui.Tap({0, 0});
    // From option 1 of two, the first tap wraps round to 0 and the second goes on to 1.
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    // With two options, an index of 7 must not be stored; the value stays at the last one, 1.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.Value(), 1);
}

TEST(EventTrigger, ReportsPressesClicksAndDrags) {
    UiWorld ui;
    SceneObject& pad = ui.Panel("panel_Pad", nullptr, {0, 0}, {300, 300});
    auto& trigger = pad.AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    for (auto* e : {&trigger.pointerDown, &trigger.pointerUp, &trigger.pointerClick,
                    &trigger.beginDrag, &trigger.endDrag}) {
        // The event's pointer is captured by value, since the loop variable is gone by the time
        // the listener runs. Comparing it with the trigger's members tells which event fired.
        e->AddListener([&seen, e, &trigger](PointerEventData&) {
            seen.push_back(e == &trigger.pointerDown    ? "down"
                           : e == &trigger.pointerUp    ? "up"
                           : e == &trigger.pointerClick ? "click"
                           : e == &trigger.beginDrag    ? "begin"
                                                        : "end");
        });
    }
    ui.Tap({0, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
    seen.clear();
    ui.input.Drag(UiWorld::Screen({0, 0}), UiWorld::Screen({100, 0}), 4);
    ui.Play();
    // The drag is its own: the press is let go only at the end, and a drag is no click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

TEST(Text, LinesBreakAtNewlinesAndSpacesBeforeTheWidth) {
    const FixedFontMetrics metrics;  // 10 per character at size 20
    struct Case {
        const char* text;
        // In pixels; zero means no limit, so only newlines break the text.
        float width;
        std::vector<std::string> lines;
    };
    // At 10 px a character "Hire a doctor" is 130 px wide: a width of 130 still fits, while 100
    // breaks after "Hire a" and drops the space. A word wider than the limit, here 240 px against
    // 100, stays whole on its own line. Empty text gives one empty line, blank lines are kept, and
    // a carriage return before a newline vanishes.
    const Case cases[] = {
        {"Hire a doctor", 0, {"Hire a doctor"}},
        {"Hire a doctor", 130, {"Hire a doctor"}},
        {"Hire a doctor", 100, {"Hire a", "doctor"}},
        {"Hire\na doctor", 1000, {"Hire", "a doctor"}},
        {"Pneumonoultramicroscopic disease", 100, {"Pneumonoultramicroscopic", "disease"}},
        {"", 100, {""}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"Oh no!\r\n\r\nCall us.", 1000, {"Oh no!", "", "Call us."}},
    };
    // Shared by all rows, so BreakLines has to replace what the previous row left there rather
    // than add to it.
    std::vector<std::string> out;
    for (const Case& c : cases) {
        Text::BreakLines(c.text, metrics, 20, c.width, out);
        EXPECT_EQ(out, c.lines) << c.text << " @" << c.width;
    }
}

TEST(CanvasGroup, AlphaMultipliesAndFlagsAndDownTheTree) {
    UiWorld ui;
    SceneObject& outer = ui.Panel("outer", nullptr, {0, 0}, {10, 10}, false);
    SceneObject& inner = ui.Panel("inner", &outer, {0, 0}, {10, 10}, false);
    SceneObject& leaf = ui.Panel("leaf", &inner, {0, 0}, {10, 10});
    auto& a = outer.AddComponent<CanvasGroup>();
    auto& b = inner.AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    b.SetAlpha(0.4f);
    // 0.5 x 0.4: the leaf has no group of its own and takes the product of those above it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
    a.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    // Cuts the walk up the tree at the inner group, so the outer one's ban and its 0.5 no longer
    // reach the leaf.
    b.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
    b.SetEnabled(false);  // a switched-off group counts for nothing
    // With the inner group off, its 0.4 is gone and so is its wish to ignore parents: the outer
    // 0.5 counts again.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    // Alpha is clamped to 1 when it is set.
    a.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(a.Alpha(), 1.0f);
}

}  // namespace

namespace {

using namespace Engine;
using QueloTest::UiWorld;

// The list of every canvas made holds each canvas on an object, inactive, disabled or live, in
// the order they were added, until the canvas is freed; its live list only the live ones.
TEST(Canvas, MadeListsEveryCanvasUntilItIsFreed) {
    UiWorld ui;
    // The world has already made a canvas of its own, so the checks look only at what is added
    // after this snapshot.
    const std::vector<Canvas*> before = Canvas::Made();
    SceneObject& live = SceneObject::Create("live");
    Canvas& first = live.AddComponent<Canvas>();
    SceneObject& off = SceneObject::Create("off");
    // Switched off before the canvas is added, so this canvas is listed as made without ever
    // having been on an active object.
    off.SetActive(false);
    Canvas& inactive = off.AddComponent<Canvas>();
    SceneObject& below = SceneObject::Create("below", &live);
    Canvas& disabled = below.AddComponent<Canvas>();
    disabled.SetEnabled(false);
    // Keeps the order of Made(), which lets the comparisons below check the order as well as the
    // contents.
    const auto added = [&] {
        std::vector<Canvas*> found;
        for (Canvas* c : Canvas::Made()) {
            if (std::find(before.begin(), before.end(), c) == before.end()) {
                found.push_back(c);
            }
        }
        return found;
    };
    const auto isLive = [](const Canvas* c) {
        return std::find(Canvas::All().begin(), Canvas::All().end(), c) != Canvas::All().end();
    };
    EXPECT_EQ(added(), (std::vector<Canvas*>{&first, &inactive, &disabled}));
    EXPECT_TRUE(isLive(&first));
    EXPECT_FALSE(isLive(&inactive));
    EXPECT_FALSE(isLive(&disabled));

    // Destroy only marks the object; the step that follows ends the frame and frees it, and only
    // then does its canvas leave the list.
    Destroy(&below);
    EXPECT_EQ(added(), (std::vector<Canvas*>{&first, &inactive, &disabled}))
        << "listed until freed at the end of the frame";
    ui.Step();
    EXPECT_EQ(added(), (std::vector<Canvas*>{&first, &inactive}));
    // An inactive object is freed at the end of the frame just like a live one.
    Destroy(&off);
    Destroy(&live);
    ui.Step();
    EXPECT_TRUE(added().empty());
}

}  // namespace
