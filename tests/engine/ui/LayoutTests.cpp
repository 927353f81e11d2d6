/*
 * Checks the numbers the interface layout arrives at: rectangles from anchors, pivot and size, the
 * canvas scale, the stacking of children in groups, and fitters that size a rectangle from its
 * content or a wanted ratio. Tests that need a scene build their own UiWorld, add panels and
 * components, then run the layout by hand through LayoutRebuilder::Rebuild or
 * Canvas::ForceUpdateCanvases, so no frame is stepped. Components are configured before that call,
 * because the expectations read the rectangles right after it. The plain rectangle tests read
 * their results without such a call, and the scale formula and stacking arithmetic are called
 * directly on numbers.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/LayoutCalculator.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Engine;
using QueloTest::UiWorld;

// Compares each axis on its own within 0.001, so rounding in the float arithmetic does not fail a
// test; the text in what names the table row that failed.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

/// The centre of a rectangle in its parent's space.
Vector2 CentreInParent(const RectTransform& rt) {
    // The local position is where the pivot lies in the parent's space, and the rect is measured
    // from that pivot, so their sum is the centre. Rotation and scale are not applied, so this
    // holds only for unrotated, unscaled rectangles.
    const Vector3 p = rt.GetTransform().LocalPosition();
    return Vector2{p.x, p.y} + rt.GetRect().Center();
}

// Size is the anchor span times the parent's size plus sizeDelta, and the rect starts at minus
// pivot times size. For the stretched case that gives 400 - 20 = 380 by 200 - 10 = 190, starting
// at (-190, -95). For the bottom strip the anchors lie at y = -100, and an anchored y of 10 puts
// the pivot at -90.
TEST(RectTransform, RectFromAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expectedRect;         // own space
        Vector2 expectedLocalPos;  // pivot in the parent's space
    };
    // The parent is 400 × 200 with its pivot at its centre: its rect is (-200, -100, 400, 200).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0}},
        {"top-left pivot at the top-left anchor",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {80, 40},
         {0, -40, 80, 40},
         {-195, 95}},
        {"full width strip at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 30},
         {-200, 0, 400, 30},
         {0, -90}},
    };
    // A new world for each case keeps one row's parent and child from influencing the next.
    for (const Case& c : cases) {
        UiWorld ui;
        SceneObject& parent = ui.Panel("Parent", nullptr, {0, 0}, {400, 200}, false);
        SceneObject& child = ui.Panel("Child", &parent, {0, 0}, {100, 100}, false);
        auto& rt = *child.GetComponent<RectTransform>();
        // The four setters replace all the values the rectangle is worked out from, so the 100 ×
        // 100 given to Panel leaves no trace in the result.
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt.GetRect(), c.expectedRect) << c.what;
        ExpectNear(rt.GetTransform().LocalPosition().XY(), c.expectedLocalPos, c.what);
    }
}

// Offsets are the distances of the rectangle's corners from their anchors. With the anchors on the
// parent's corners, the child spans x from -190 to 170 and y from -80 to 60, hence a size of 360 ×
// 140 and a centre at (-10, -10).
TEST(RectTransform, OffsetsAndSizeWithCurrentAnchors) {
    UiWorld ui;
    SceneObject& parent = ui.Panel("Parent", nullptr, {0, 0}, {400, 200}, false);
    auto& rt = *ui.Panel("Child", &parent, {0, 0}, {0, 0}, false).GetComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.GetRect().Size(), (Vector2{360, 140}));
    ExpectNear(rt.OffsetMin(), {10, 20});
    ExpectNear(rt.OffsetMax(), {-30, -40});
    ExpectNear(CentreInParent(rt), {-10, -10});

    // The anchors span the parent's 400, so a width of 100 is kept as a sizeDelta of -300. That is
    // why the width becomes 800 - 300 = 500 once the parent is widened below.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.GetRect().width, 100);
    EXPECT_EQ(rt.AnchorMin(), (Vector2{0, 0}));  // anchors untouched

    // Children follow a parent that is resized.
    auto& parentRect = *parent.GetComponent<RectTransform>();
    parentRect.SetSizeDelta({800, 200});
    EXPECT_FLOAT_EQ(rt.GetRect().width, 100 + 400);
}

// The two ratios, screen to reference, are mixed as logarithms, so halving one side and doubling
// the other cancel out: 300 / 600 = 0.5 and 1600 / 800 = 2 at match 0.5 give 1, where a plain
// average would give 1.25. Match 0 takes the width's ratio alone and match 1 the height's. A
// screen with no width has no usable logarithm, and the expected scale is then 1.
TEST(CanvasScaler, ScaleWithScreenSizeBlendsInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    const Vector2 reference{600, 800};
    const Case cases[] = {
        {{1200, 1600}, 0.0f, 2.0f}, {{1200, 1600}, 1.0f, 2.0f},           {{1200, 800}, 0.0f, 2.0f},
        {{1200, 800}, 1.0f, 1.0f},  {{1200, 800}, 0.5f, std::sqrt(2.0f)}, {{300, 1600}, 0.5f, 1.0f},
        {{0, 800}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, reference, c.match), c.expected,
                    1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(Canvas, ScreenOverlayFollowsScreenSizeAndScaler) {
    UiWorld ui;
    auto& scaler = ui.canvasObject->AddComponent<CanvasScaler>();
    scaler.SetMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({300, 400});
    // Match 1 scales by height alone: 800 pixels over a reference of 400 gives 2, and the root
    // rectangle becomes the 600 × 800 screen divided by that scale.
    scaler.SetMatchWidthOrHeight(1.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 2.0f);
    const auto& root = *ui.canvasObject->GetComponent<RectTransform>();
    EXPECT_EQ(root.GetRect().Size(), (Vector2{300, 400}));
    // A button 50 units right of the centre is 100 pixels right of the screen's centre.
    SceneObject& b = ui.Panel("btn", nullptr, {50, 0}, {20, 20});
    // The ray takes screen pixels. The screen's centre is (300, 400) and the button's 20 units
    // cover 40 pixels, so x from 380 to 420 hits it.
    EXPECT_EQ(ui.events->Raycast({400, 400}), &b);

    // Changed at run time, the next update uses the new match.
    scaler.SetMatchWidthOrHeight(0.0f);
    // The new width gives 900 / 300 = 3 while the height would still give 2, so a result of 3
    // shows that both the new size and the new match were used.
    Screen::SetSize(900, 800);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 3.0f);
}

/// Rows of fixed heights in a vertical group, as a dialog's list is built.
TEST(LayoutGroup, VerticalListStacksRowsFromTheTop) {
    UiWorld ui;
    SceneObject& list = ui.Panel("panel_List", nullptr, {0, 0}, {300, 400}, false);
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the rows lose 10 on both sides and start 20 below the
    // top edge.
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    // With the width controlled and expanded, the rows' own width of 10 is overwritten by 300 - 10
    // - 10 = 280. Their heights are left alone, so the values in the table below decide the
    // stacking.
    group.controlChildWidth = true;
    group.childForceExpandWidth = true;
    group.controlChildHeight = false;
    const float heights[] = {100, 50, 80};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        rows.push_back(ui.Panel("row", &list, {0, 0}, {10, h}).GetComponent<RectTransform>());
    }
    // A row placed by code stays where it is put.
    SceneObject& badge = ui.Panel("img_Badge", &list, {123, 45}, {10, 10});
    // An ignored child is neither moved nor counted, so the preferred height checked at the end,
    // 260, contains no share for the badge and no extra spacing.
    badge.AddComponent<LayoutElement>().ignoreLayout = true;
    LayoutRebuilder::Rebuild(*list.GetComponent<RectTransform>());

    // The list's rect spans y from 200 (top) to -200; rows go down from 200 - 20.
    ExpectNear(CentreInParent(*rows[0]), {0, 180 - 50});
    // A row's centre lies half its own height below its top edge: the second starts at 180 - 105 =
    // 75 and is 50 high, so its centre is at 50.
    ExpectNear(CentreInParent(*rows[1]), {0, 180 - 100 - 5 - 25});
    ExpectNear(CentreInParent(*rows[2]), {0, 180 - 100 - 5 - 50 - 5 - 40});
    for (const RectTransform* r : rows) {
        EXPECT_FLOAT_EQ(r->GetRect().width, 280);
    }
    ExpectNear(badge.GetComponent<RectTransform>()->AnchoredPosition(), {123, 45});
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 20 + 100 + 5 + 50 + 5 + 80);
}

// Spare room is used in one of two ways. If the group does not control widths, the children keep
// theirs and the alignment shifts the whole block by 0, half or all of the 250. If it does, the
// flexible weights consume the spare, 62.5 and 187.5, and nothing is left for the alignment to
// shift, so the first child starts at 0 even with MiddleRight.
TEST(LayoutGroup, AlignmentAndFlexibleShares) {
    struct Case {
        LayoutGroup::Alignment alignment;
        bool control;
        float expectedFirstLeft;  // left edge of the first child, from the group's left edge
        float expectedFirstWidth;
    };
    // Two children asking 100 and 50 in a row 400 wide: 250 spare.
    const Case cases[] = {
        {LayoutGroup::Alignment::MiddleLeft, false, 0, 100},
        {LayoutGroup::Alignment::MiddleCenter, false, 125, 100},
        {LayoutGroup::Alignment::MiddleRight, false, 250, 100},
        // Controlled and flexible 1 : 3: the first gets a quarter of the spare.
        {LayoutGroup::Alignment::MiddleRight, true, 0, 100 + 62.5f},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        SceneObject& row = ui.Panel("panel_Row", nullptr, {0, 0}, {400, 100}, false);
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.childAlignment = c.alignment;
        group.controlChildWidth = c.control;
        group.childForceExpandWidth = false;
        SceneObject& a = ui.Panel("a", &row, {0, 0}, {100, 40});
        SceneObject& b = ui.Panel("b", &row, {0, 0}, {50, 40});
        auto& ea = a.AddComponent<LayoutElement>();
        ea.preferredWidth = 100;
        ea.flexibleWidth = 1;
        auto& eb = b.AddComponent<LayoutElement>();
        eb.preferredWidth = 50;
        eb.flexibleWidth = 3;
        LayoutRebuilder::Rebuild(*row.GetComponent<RectTransform>());
        const auto& ra = *a.GetComponent<RectTransform>();
        // The group's pivot is at its centre, so its left edge is at -200 in the space the
        // children are placed in.
        EXPECT_NEAR(CentreInParent(ra).x - ra.GetRect().width / 2, -200 + c.expectedFirstLeft,
                    1e-3f);
        EXPECT_NEAR(ra.GetRect().width, c.expectedFirstWidth, 1e-3f);
        EXPECT_NEAR(CentreInParent(ra).y, 0, 1e-3f) << "middle row";
    }
}

// The entries are minimum, preferred and flexible size. When the room falls between the two sums,
// every child gets the same fraction of its own range: (60 - 40) / (100 - 40) is a third, giving
// 10 + 13.33 and 30 + 6.67, which add up to 60 again.
TEST(LayoutCalculator, StackShrinksBetweenMinAndPreferredWhenShort) {
    const LayoutSizes children[] = {{10, 50, 0}, {30, 50, 0}};
    LayoutSlot out[2];
    // 60 available lies a third of the way from the sum of mins (40) to that of preferreds (100).
    LayoutCalculator::Stack(children, 60, 0, true, false, 0, out);
    EXPECT_NEAR(out[0].size, 10 + 40.0f / 3, 1e-4f);
    EXPECT_NEAR(out[1].size, 30 + 20.0f / 3, 1e-4f);
    EXPECT_NEAR(out[1].position, out[0].size, 1e-4f);
    // With 20 available, less than the 40 the minimums need, the children keep their minimums and
    // run past the end rather than shrink further.
    LayoutCalculator::Stack(children, 20, 0, true, false, 0, out);
    EXPECT_FLOAT_EQ(out[0].size, 10);
    EXPECT_FLOAT_EQ(out[1].size, 30);
}

/// A row of labels whose width follows their text.
TEST(ContentSizeFitter, HorizontalRowFitsItsPreferredWidth) {
    // The label widths below are exact numbers only with these metrics, so they are chosen before
    // any text is measured.
    FontMetrics::Set(nullptr);  // fixed metrics: 0.5 × size per character
    UiWorld ui;
    SceneObject& row = ui.Panel("panel_Tags", nullptr, {0, 0}, {10, 40}, false);
    auto& rt = *row.GetComponent<RectTransform>();
    // With the pivot on the left edge the row grows to the right only, and its left edge stays at
    // x = 0 in its own space. The labels' left edges can therefore be compared with plain
    // distances from that edge.
    rt.SetPivot({0, 0.5f});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.padding = {4, 6, 0, 0};
    group.spacing = 10;
    // The labels are created with no width; the group has to write the width each text prefers.
    group.controlChildWidth = true;
    group.childForceExpandWidth = false;
    auto& fitter = row.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    const char* words[] = {"Flu", "Cough", "Fever"};
    std::vector<RectTransform*> labels;
    for (const char* w : words) {
        SceneObject& label = ui.Panel("txt_Tag", &row, {0, 0}, {0, 40}, false);
        auto& text = label.AddComponent<Text>();
        text.SetFontSize(20);  // 10 per character
        text.SetText(w);
        labels.push_back(label.GetComponent<RectTransform>());
    }
    // The rebuild starts at the canvas, above the row, and reaches the fitter and the group
    // beneath it in one call.
    LayoutRebuilder::Rebuild(*ui.canvasObject->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rt.GetRect().width, 4 + 30 + 10 + 50 + 10 + 50 + 6);
    const float lefts[] = {4, 4 + 30 + 10, 4 + 30 + 10 + 50 + 10};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const RectTransform& l = *labels[i];
        EXPECT_NEAR(CentreInParent(l).x - l.GetRect().width / 2, lefts[i], 1e-3f) << i;
    }
    // More text makes the row grow on the next layout pass.
    labels[0]->GetSceneObject().GetComponent<Text>()->SetText("Influenza");
    // Nine characters at 10 each make the first label 90 wide, so the row goes from 160 to 220.
    LayoutRebuilder::Rebuild(*ui.canvasObject->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rt.GetRect().width, 4 + 90 + 10 + 50 + 10 + 50 + 6);
}

// The first two modes keep one side of the child's 120 × 60 and derive the other. The parent modes
// ignore that size: fitting takes the largest square inside 400 × 200, which is 200, and
// enveloping the smallest that covers it, which is 400.
TEST(AspectRatioFitter, ModesSetTheOtherSide) {
    struct Case {
        AspectRatioFitter::AspectMode mode;
        Vector2 expected;
    };
    // Parent 400 × 200, child 120 × 60, square wanted.
    const Case cases[] = {
        {AspectRatioFitter::AspectMode::WidthControlsHeight, {120, 120}},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, {60, 60}},
        {AspectRatioFitter::AspectMode::FitInParent, {200, 200}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, {400, 400}},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        SceneObject& parent = ui.Panel("Parent", nullptr, {0, 0}, {400, 200}, false);
        SceneObject& child = ui.Panel("Child", &parent, {0, 0}, {120, 60}, false);
        auto& fitter = child.AddComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = 1.0f;
        // The parent holds no layout group; the fitter is on the child, one level below the
        // rectangle that is passed in.
        LayoutRebuilder::Rebuild(*parent.GetComponent<RectTransform>());
        EXPECT_EQ(child.GetComponent<RectTransform>()->GetRect().Size(), c.expected);
    }
}

}  // namespace
