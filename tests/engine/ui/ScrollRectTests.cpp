/*
 * Drives a vertical scroll view with simulated drags, a wheel turn and direct calls, and checks
 * where its content ends up. ListView builds the view, its content and one clickable row; the
 * scroll tests differ in movement type and input. Drag queues input frames, which Play or repeated
 * Step calls then run, so nothing moves until one of them is called. The content's anchored y
 * serves as the scroll position: 0 shows the top and 600, content minus view, shows the bottom,
 * while the normalised position runs the other way from 1 to 0.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;
using QueloTest::UiWorld;

/// A 300 × 400 view at the canvas centre with a 1000 high content anchored at its top.
struct ListView {
    // The button's listener captures this object's address, so a ListView must stay where it was
    // built, neither copied nor moved, for as long as the button can be clicked. It also keeps a
    // reference-free set of pointers into the world's scene, so the world has to outlive its use.
    explicit ListView(UiWorld& ui, ScrollRect::MovementType type) {
        view = &ui.Panel("panel_Scroll", nullptr, {0, 0}, {300, 400});
        view->AddComponent<RectMask2D>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = type;
        SceneObject& c = ui.Panel("panel_Content", view, {0, 0}, {300, 1000}, false);
        content = c.GetComponent<RectTransform>();
        // Anchors and pivot on the top edge make the anchored y read as the distance scrolled: it
        // is 0 at the top and grows as the content moves up. With another pivot the 0 and 600 in
        // the tests would not hold.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // A width of 0 here means no difference from the stretched anchors, so the content is as
        // wide as the view.
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        SceneObject& row = ui.Panel("btn_Row", &c, {0, 0}, {200, 80});
        auto& rowRect = *row.GetComponent<RectTransform>();
        rowRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rowRect.SetAnchoredPosition({0, -40});  // the first row, at the top of the view
        button = &row.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    float Y() const { return content->AnchoredPosition().y; }

    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// Offset is the shift that brings the content back to a valid place, and 0 if it already covers
// the view. With its top at 300 in a view ending at 400 it has to move 100; content shorter than
// the view is aligned to one end, the upper one if the last argument is true.
TEST(ScrollPhysics, OffsetsRubberAndNormalisedPositions) {
    // View 0..400; content 1000 long.
    EXPECT_FLOAT_EQ(ScrollPhysics::Offset(0, 400, -600, 400, true), 0);
    EXPECT_FLOAT_EQ(ScrollPhysics::Offset(0, 400, -700, 300, true), 100);   // pulled past its top
    EXPECT_FLOAT_EQ(ScrollPhysics::Offset(0, 400, 50, 1050, true), -50);    // past its bottom
    EXPECT_FLOAT_EQ(ScrollPhysics::Offset(0, 400, 250, 350, true), 50);     // short: to the top
    EXPECT_FLOAT_EQ(ScrollPhysics::Offset(0, 400, 250, 350, false), -250);  // short: to the left

    EXPECT_FLOAT_EQ(ScrollPhysics::RubberDelta(0, 400), 0);
    const float small = ScrollPhysics::RubberDelta(100, 400);
    const float large = ScrollPhysics::RubberDelta(1000, 400);
    EXPECT_GT(small, 0);
    EXPECT_LT(small, 100);
    EXPECT_LT(large - small, 900) << "pulling further gives less and less";
    EXPECT_LT(large, 400);
    // The resistance is symmetrical: pulling the other way gives the same amount with the opposite
    // sign.
    EXPECT_FLOAT_EQ(ScrollPhysics::RubberDelta(-100, 400), -small);

    // The value is the length hidden below the view over the hidden total, here 600 / 600. For
    // 0.25 the content's lower end belongs at -150, so from -600 the shift is 450.
    EXPECT_FLOAT_EQ(ScrollPhysics::Normalized(0, 400, -600, 400), 1);  // top showing
    EXPECT_FLOAT_EQ(ScrollPhysics::Normalized(0, 400, 0, 1000), 0);    // bottom showing
    EXPECT_FLOAT_EQ(ScrollPhysics::Normalized(0, 400, -300, 700), 0.5f);
    EXPECT_FLOAT_EQ(ScrollPhysics::ShiftForNormalized(0.25f, 0, 400, -600, 400), 450);
}

TEST(ScrollRect, ClampedDragStopsAtTheEnds) {
    UiWorld ui;
    ListView list(ui, ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1);
    // Dragging down at the top does nothing; dragging up 900 stops after 600.
    ui.input.Drag(UiWorld::Screen({0, 0}), UiWorld::Screen({0, -150}), 5);
    ui.Play();
    EXPECT_FLOAT_EQ(list.Y(), 0);
    // One drag has to stay inside the 400 high view, so it covers 380 at most; three of them ask
    // for more than the 600 there is to scroll.
    ui.input.Drag(UiWorld::Screen({0, -190}), UiWorld::Screen({0, 190}), 4);
    ui.input.Drag(UiWorld::Screen({0, -190}), UiWorld::Screen({0, 190}), 4);
    ui.input.Drag(UiWorld::Screen({0, -190}), UiWorld::Screen({0, 190}), 4);
    ui.Play();
    for (int i = 0; i < 60; ++i) {
        ui.Step();  // any fling dies out against the end
        // Checked after every frame, so even a brief overshoot would fail, not just a wrong
        // resting place.
        EXPECT_LE(list.Y(), 600 + 1e-3f);
    }
    EXPECT_NEAR(list.Y(), 600, 1e-3f);
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-5f);
    // The wheel moves it back up, still clamped.
    Input::State().NewFrame();
    // The pointer is placed over the view before the wheel turns, and both are handled by the
    // single Process call below.
    Input::State().MouseMove(UiWorld::Screen({0, 0}));
    Input::State().MouseWheel({0, 100});
    ui.events->Process();
    EXPECT_NEAR(list.Y(), 0, 1e-3f);
}

TEST(ScrollRect, ElasticEdgeStretchesThenSpringsBack) {
    UiWorld ui;
    ListView list(ui, ScrollRect::MovementType::Elastic);
    ui.input.Drag(UiWorld::Screen({0, 0}), UiWorld::Screen({0, -200}), 5);
    float deepest = 0;
    // Stepped frame by frame instead of with Play, because the furthest stretch exists only during
    // the drag and has sprung back by the end.
    while (ui.input.PendingFrames() > 0) {
        ui.Step();
        deepest = std::min(deepest, list.Y());
    }
    EXPECT_LT(deepest, -10) << "it follows the finger past the top";
    EXPECT_GT(deepest, -200) << "but less than the finger moved";
    for (int i = 0; i < 30; ++i) {
        ui.Step();
    }
    // The tolerance is wide because the spring approaches the edge gradually.
    EXPECT_NEAR(list.Y(), 0, 0.5f) << "one second later it is back at the top";
}

// Releasing a moving drag leaves the content with a velocity that decays over the following
// frames. It has to reach zero rather than just become small, and the frame after that must not
// move the content at all.
TEST(ScrollRect, FlingSlowsDownAndStops) {
    UiWorld ui;
    ListView list(ui, ScrollRect::MovementType::Elastic);
    ui.input.Drag(UiWorld::Screen({0, -100}), UiWorld::Screen({0, 60}), 4);
    ui.Play();
    const float released = list.Y();
    EXPECT_GT(list.scroll->Velocity().y, 0);
    ui.Step();
    const float afterOne = list.Y();
    EXPECT_GT(afterOne, released) << "it keeps going";
    for (int i = 0; i < 200; ++i) {
        ui.Step();
    }
    EXPECT_FLOAT_EQ(list.scroll->Velocity().y, 0);
    const float rest = list.Y();
    ui.Step();
    EXPECT_FLOAT_EQ(list.Y(), rest);
    // Wherever the fling ends, the content has to rest within its range of 0 to 600, give or take
    // the spring's last fraction.
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, 600 + 0.5f);
}

TEST(ScrollRect, ShortMoveOnARowClicksItLongDragScrolls) {
    UiWorld ui;
    ListView list(ui, ScrollRect::MovementType::Elastic);
    // The centre of the first row: the view's top edge is at 200 and the row is 80 high.
    const Vector2 row = UiWorld::Screen({0, 200 - 40});
    ui.input.Drag(row, row + Vector2{0, 6}, 2);  // under the drag threshold
    ui.Play();
    EXPECT_EQ(list.clicks, 1);
    EXPECT_FLOAT_EQ(list.Y(), 0);

    ui.input.Drag(row - Vector2{0, 100}, row + Vector2{0, 60}, 4);
    ui.input.Drag(row, row + Vector2{0, 100}, 5);
    ui.Play();
    EXPECT_EQ(list.clicks, 1) << "a drag that starts on a row scrolls instead of clicking";
    EXPECT_GT(list.Y(), 100);
}

TEST(ScrollRect, ContentOutsideTheViewportIsNotHit) {
    UiWorld ui;
    SceneObject& backdrop = ui.Panel("img_Backdrop", nullptr, {0, 0}, {600, 800});
    ListView list(ui, ScrollRect::MovementType::Clamped);
    // The later sibling is drawn on top and is hit first, so the backdrop answers only where
    // nothing in the view does.
    backdrop.SetSiblingIndex(0);  // drawn first, under the view
    SceneObject& lower = ui.Panel("btn_Lower", &list.content->GetSceneObject(), {0, 0}, {200, 80});
    auto& lowerRect = *lower.GetComponent<RectTransform>();
    lowerRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    lowerRect.SetAnchoredPosition({0, -480});  // 40 below the bottom of the view
    // The button's centre, at y = -280; its upper edge is at -240, below the view's edge at -200.
    const Vector2 point = UiWorld::Screen({0, 200 - 480});
    EXPECT_EQ(ui.events->Raycast(point), &backdrop) << "clipped by the viewport";
    // With the mask off the same point reaches the button, which shows that the mask alone kept it
    // from being hit.
    list.view->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(ui.events->Raycast(point), &lower);
    list.view->GetComponent<RectMask2D>()->SetEnabled(true);
    list.content->SetAnchoredPosition({0, 100});  // moved by code: now inside the view
    // The button has moved up by 100 with the content, so its centre is now at -180, inside the
    // view. No frame is stepped in between: the hit test uses the current positions.
    EXPECT_EQ(ui.events->Raycast(point + Vector2{0, 100}), &lower);
}

TEST(ScrollRect, NormalisedPositionAndScrollbarFollowEachOther) {
    UiWorld ui;
    ListView list(ui, ScrollRect::MovementType::Elastic);
    SceneObject& barObject = ui.Panel("scrollbar", nullptr, {160, 0}, {10, 400});
    auto& bar = barObject.AddComponent<Scrollbar>();
    // The handle has no size of its own, so its anchors alone decide how much of the bar it
    // covers.
    SceneObject& handle = ui.Panel("handle", &barObject, {0, 0}, {0, 0});
    bar.SetHandleRect(handle.GetComponent<RectTransform>());
    // Attaching the bar fills in its value and handle size at once; the size is the visible share,
    // 400 / 1000.
    list.scroll->SetVerticalScrollbar(&bar);
    EXPECT_FLOAT_EQ(bar.Value(), 1) << "1 is the top";
    EXPECT_NEAR(bar.HandleSize(), 0.4f, 1e-5f);

    list.scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter up from the bottom is three quarters down from the top: 0.75 × 600 = 450.
    EXPECT_NEAR(list.Y(), 450, 1e-3f);
    EXPECT_NEAR(bar.Value(), 0.25f, 1e-5f);
    // The other direction: setting the bar moves the content without a frame in between, to (1 -
    // 0.5) × 600.
    bar.SetValue(0.5f);
    EXPECT_NEAR(list.Y(), 300, 1e-3f);
    // The handle covers 40 % of the bar, placed by the value.
    const auto& h = *handle.GetComponent<RectTransform>();
    // The handle travels over the 0.6 it does not cover, so its lower end is at 0.5 × 0.6 = 0.3
    // and its upper end 0.4 above that.
    EXPECT_NEAR(h.AnchorMin().y, 0.3f, 1e-5f);
    EXPECT_NEAR(h.AnchorMax().y, 0.7f, 1e-5f);
}

}  // namespace
