/*
 * Loads the demo dialog scene through the real resource loader and drives it frame by frame
 * without a window. DemoDialog owns the scene manager, the log capture and the input simulator;
 * tests queue gestures on the simulator, and Play runs frames until they are used up. Layout is
 * checked through world corners and scroll positions, behaviour through button listeners, and
 * drawing through RecordingDraw2D, which turns draw calls into a list whose order can be compared.
 * Input and Time are shared by the whole process, so the fixture resets input at both ends of its
 * life and Time at the end.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

/// Keeps what the interface draws, in order.
class RecordingDraw2D final : public Draw2D {
public:
    // One draw call. Fields that a kind has no value for stay empty, so a clip has no colour and
    // an unclip has nothing but its kind.
    struct Op {
        std::string kind;
        Rect bounds;
        Color color;
        std::string text;
    };
    void FillRect(const Rect& rect, Color color) override {
        ops.push_back({"fill", rect, color, {}});
    }
    void DrawTexture(const Texture&, const Rect& rect, const Rect&, Color tint) override {
        ops.push_back({"texture", rect, tint, {}});
    }
    // Reduces the four corners to their axis-aligned bounding box, so a rotated quad is recorded
    // larger than its true shape. Texture and texture coordinates are dropped.
    void DrawQuad(const std::array<Vector2, 4>& c, const Texture*, const std::array<Vector2, 4>&,
                  Color tint) override {
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vector2& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        ops.push_back({"quad", {x0, y0, x1 - x0, y1 - y0}, tint, {}});
    }
    // Text is recorded as a point with zero width and height. The view is copied into a string
    // because the recording may outlive the characters it refers to.
    void DrawText(const Font&, int, std::string_view text, Vector2 topLeft, Color color) override {
        ops.push_back({"text", {topLeft.x, topLeft.y, 0, 0}, color, std::string(text)});
    }
    void PushClip(const Rect& rect) override { ops.push_back({"clip", rect, {}, {}}); }
    void PopClip() override { ops.push_back({"unclip", {}, {}, {}}); }

    // Gives the index of the first exact match, or ops.size() when there is none. Callers must
    // rule out that value before comparing positions, since a missing text would otherwise look as
    // if it were drawn last.
    [[nodiscard]] std::size_t IndexOfText(std::string_view text) const {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == "text" && ops[i].text == text) {
                return i;
            }
        }
        return ops.size();
    }
    std::vector<Op> ops;
};

/// The demo dialog scene as the game ships it, on a 600 × 800 screen without a window.
struct DemoDialog {
    // Component types are registered and the screen size is set before the scene loads, because
    // loading creates components by type and layout depends on the screen. The closing Frame gives
    // updates and layout one pass, so tests start from a settled scene.
    DemoDialog() {
        RegisterRenderComponents();
        RegisterUiComponents();
        Screen::SetSize(600, 800);
        scenes.LoadScene("DemoDialog");
        Frame();
    }
    // Restores the process-wide input and time, so that a later test does not inherit held buttons
    // or a frame count.
    ~DemoDialog() {
        Input::State().Reset();
        Time::Reset();
    }
    // Runs one 1/30 s frame in a fixed order: time and input first, so updates see this frame's
    // values, then updates, routines and late updates, and the canvas rebuild after them so it
    // picks up what they changed.
    void Frame() {
        Time::BeginFrame(1.0f / 30.0f, 1.0f / 30.0f);
        Input::State().NewFrame();
        time += 1.0 / 30.0;
        scenes.BeginFrame(time, time);
        scenes.RunUpdates();
        scenes.RunRoutines();
        scenes.RunLateUpdates();
        Canvas::ForceUpdateCanvases();
        scenes.RunEndOfFrame();
        scenes.EndFrame();
    }
    // Runs a frame for as long as the simulator has input pending, then one more so that the
    // effects of the last event can settle. With nothing queued it still runs one frame.
    void Play() {
        while (input.PendingFrames() > 0) {
            Frame();
        }
        Frame();
    }
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated. The object must have a RectTransform.
    static Vector2 CentreOnScreen(const SceneObject& o) {
        const auto c = o.GetComponent<RectTransform>()->GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    // Members are initialised in the order of their declaration, so standing first makes this
    // reset the shared input before the simulator and the scene manager exist. Moving it below
    // them would change that.
    struct FreshInput {
        FreshInput() { Input::State().Reset(); }
    } freshInput;
    // Declared ahead of the scene manager so that it is already capturing when the constructor
    // body loads the scene, and is destroyed after the manager.
    LogCapture log;
    SceneManager scenes{[](std::string_view path) { return Resources::LoadJson(path); }};
    InputSimulator input{Input::State()};
    double time = 0.0;
};

TEST(DemoDialogScene, LoadsWithItsPartsLaidOut) {
    DemoDialog demo;
    EXPECT_EQ(demo.log.Count(LogType::Error), 0u);
    EXPECT_EQ(demo.log.Count(LogType::Exception), 0u);
    SceneObject* window = SceneObject::Find("panel_Window");
    ASSERT_NE(window, nullptr);
    for (const char* name : {"txt_Message", "btn_Close", "btn_Hire", "panel_Scroll"}) {
        EXPECT_NE(window->FindChild(name), nullptr) << name;
    }
    EXPECT_NE(window->FindChild("panel_Header/txt_Title"), nullptr);
    // Rows stack down from the top of the content, 56 high with 6 between them.
    SceneObject* content = window->FindChild("panel_Scroll/panel_Content");
    ASSERT_NE(content, nullptr);
    const float first = DemoDialog::CentreOnScreen(content->GetChild(0)).y;
    const float second = DemoDialog::CentreOnScreen(content->GetChild(1)).y;
    // One row height plus one gap: 56 + 6 = 62. The difference is positive because y grows upwards
    // and the first row is the higher one.
    EXPECT_NEAR(first - second, 62.0f, 0.01f);
    // Ten rows, nine gaps and a padding of 8 at both ends: 8 + 560 + 54 + 8 = 630.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->GetRect().height, 8 + 10 * 56 + 9 * 6 + 8,
                0.01f);
    auto* scroll = window->FindChild("panel_Scroll")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Content(), content->GetComponent<RectTransform>());
    // A normalized position of 1 is the top of the list, and the scrollbar has to agree with it.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    ASSERT_NE(scroll->VerticalScrollbar(), nullptr);
    EXPECT_NEAR(scroll->VerticalScrollbar()->Value(), 1.0f, 1e-4f);
}

TEST(DemoDialogScene, ButtonsClickAndTheListScrolls) {
    DemoDialog demo;
    SceneObject* hire = SceneObject::Find("btn_Hire");
    SceneObject* close = SceneObject::Find("btn_Close");
    ASSERT_NE(hire, nullptr);
    ASSERT_NE(close, nullptr);
    std::vector<std::string> clicked;
    hire->GetComponent<Button>()->onClick.AddListener([&] { clicked.push_back("hire"); });
    close->GetComponent<Button>()->onClick.AddListener([&] { clicked.push_back("close"); });
    // Both taps are queued before any frame runs; Play then delivers them in order, which is why
    // the recorded clicks can be compared as a sequence.
    demo.input.Tap(DemoDialog::CentreOnScreen(*hire));
    demo.input.Tap(DemoDialog::CentreOnScreen(*close));
    demo.Play();
    EXPECT_EQ(clicked, (std::vector<std::string>{"hire", "close"}));

    auto* scroll = SceneObject::Find("panel_Scroll")->GetComponent<ScrollRect>();
    const Vector2 middle = DemoDialog::CentreOnScreen(*SceneObject::Find("panel_Scroll"));
    // Drags upwards by 200 units in 6 steps. The content follows the pointer, which brings lower
    // rows into view and moves the position down from 1.
    demo.input.Drag(middle - Vector2{0, 100}, middle + Vector2{0, 100}, 6);
    demo.Play();
    // Two seconds of frames let any movement left after the release die down, so the lower bound
    // is tested on the resting position and not in the middle of an overshoot.
    for (int i = 0; i < 60; ++i) {
        demo.Frame();
    }
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.9f);
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-4f);
}

TEST(DemoDialogScene, DrawsInSiblingOrderInsideTheListClip) {
    DemoDialog demo;
    RecordingDraw2D target;
    UiRenderer::DrawScreenCanvases(target);
    // Stops the test here when nothing was drawn, as front() on an empty vector is undefined.
    ASSERT_FALSE(target.ops.empty());
    // The backdrop first, dimmed by its alpha; the title over the header; the buttons last.
    EXPECT_EQ(target.ops.front().kind, "quad");
    EXPECT_NEAR(target.ops.front().color.a, 0.55f, 1e-4f);
    const std::size_t title = target.IndexOfText("Doctors' lounge");
    const std::size_t row = target.IndexOfText("Dr. Ada Brenner");
    const std::size_t hire = target.IndexOfText("Hire");
    ASSERT_LT(title, target.ops.size());
    ASSERT_LT(row, target.ops.size());
    ASSERT_LT(hire, target.ops.size());
    EXPECT_LT(title, row);
    EXPECT_LT(row, hire);
    // The rows are drawn between the viewport's clip and its release.
    std::size_t clip = 0;
    // The loop keeps the last clip and the last unclip. With the list as the one clipped area,
    // these are its pair, and the button drawn after the release shows that the clip does not
    // leak.
    std::size_t unclip = 0;
    for (std::size_t i = 0; i < target.ops.size(); ++i) {
        if (target.ops[i].kind == "clip") {
            clip = i;
        } else if (target.ops[i].kind == "unclip") {
            unclip = i;
        }
    }
    EXPECT_LT(clip, row);
    EXPECT_GT(unclip, row);
    EXPECT_LT(unclip, hire);
}

}  // namespace
