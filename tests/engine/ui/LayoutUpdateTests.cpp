// When the canvases lay their interface out again: only after a change, once per change, from the
// top of the chain of groups the change is in; and a position set by code stays.

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Engine;
using QueloTest::UiWorld;

/// Asks the layout for a width and counts how often it is asked.
class WidthProbe final : public Component, public ILayoutElement {
public:
    float width = 50.0f;
    mutable int asked = 0;
    [[nodiscard]] float PreferredWidth() const override {
        ++asked;
        return width;
    }
};

/// Top edge of a rectangle in its parent's space.
float Top(const SceneObject& o) {
    const auto& rt = *o.GetComponent<RectTransform>();
    return rt.GetTransform().LocalPosition().y + rt.GetRect().YMax();
}

float Left(const SceneObject& o) {
    const auto& rt = *o.GetComponent<RectTransform>();
    return rt.GetTransform().LocalPosition().x + rt.GetRect().XMin();
}

/// A column 300 × 400 of rows 40 high, stacked from its top with 10 between them.
struct Column {
    explicit Column(UiWorld& ui, int count) : ui(ui) {
        object = &ui.Panel("panel_List", nullptr, {0, 0}, {300, 400}, false);
        group = &object->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->controlChildHeight = false;
        group->childForceExpandHeight = false;
        for (int i = 0; i < count; ++i) {
            Add();
        }
    }
    SceneObject& Add() {
        rows.push_back(&ui.Panel("row", object, {0, 0}, {300, 40}, false));
        return *rows.back();
    }
    UiWorld& ui;
    SceneObject* object = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<SceneObject*> rows;
};

TEST(LayoutUpdate, AChangeIsLaidOutOnceAndNothingElseIs) {
    UiWorld ui;
    SceneObject& row = ui.Panel("panel_Row", nullptr, {0, 0}, {400, 100}, false);
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.controlChildWidth = true;
    group.childForceExpandWidth = false;
    auto& a = ui.Panel("a", &row, {0, 0}, {10, 40}, false).AddComponent<WidthProbe>();
    auto& b = ui.Panel("b", &row, {0, 0}, {10, 40}, false).AddComponent<WidthProbe>();
    ui.Step();
    EXPECT_FLOAT_EQ(Left(b.GetSceneObject()), -200 + 50);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0U);

    // What one layout of the row asks its children.
    const int before = a.asked;
    LayoutRebuilder::Rebuild(*row.GetComponent<RectTransform>());
    const int perLayout = a.asked - before;
    ASSERT_GT(perLayout, 0);

    for (int i = 0; i < 3; ++i) {
        ui.Step();
    }
    EXPECT_EQ(a.asked, before + perLayout) << "frames without a change lay nothing out";

    // Several changes in one frame: one layout.
    group.spacing = 5;
    group.SetDirty();
    a.width = 70;
    row.GetComponent<RectTransform>()->SetSizeDelta({420, 100});
    for (int i = 0; i < 3; ++i) {
        ui.Step();
    }
    EXPECT_EQ(a.asked, before + 2 * perLayout);
    EXPECT_FLOAT_EQ(Left(b.GetSceneObject()), -210 + 70 + 5);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0U);

    // A change outside any group or fitter has no layout to redo.
    SceneObject& loose = ui.Panel("img_Loose", nullptr, {0, 0}, {10, 10});
    loose.GetComponent<RectTransform>()->SetSizeDelta({30, 30});
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0U);
}

TEST(LayoutUpdate, APositionSetByCodeStays) {
    struct Case {
        const char* what;
        bool worldCanvas;
        bool world;  // set through the world position
    };
    const Case cases[] = {
        {"local, screen canvas", false, false},
        {"world, screen canvas", false, true},
        {"local, world canvas", true, false},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        if (c.worldCanvas) {
            ui.canvas->SetMode(Canvas::RenderMode::WorldSpace);
            ui.canvasObject->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
        }
        SceneObject& panel = ui.Panel("panel", nullptr, {0, 0}, {100, 50}, false);
        SceneObject& marker = ui.Panel("img_Marker", &panel, {5, 5}, {10, 10});
        auto& rt = *marker.GetComponent<RectTransform>();
        rt.SetAnchors({1, 1}, {1, 1});  // the panel's top-right corner: (50, 25) in its space
        ui.Step();
        if (c.world) {
            const Vector3 world = marker.GetTransform().Position();
            marker.GetTransform().SetPosition(world + Vector3{-20, 10, 0});
        } else {
            marker.GetTransform().SetLocalPosition({30, -12, 0});
        }
        const Vector3 put = marker.GetTransform().LocalPosition();
        for (int i = 0; i < 3; ++i) {
            ui.Step();
        }
        EXPECT_NEAR(marker.GetTransform().LocalPosition().x, put.x, 1e-4f) << c.what;
        EXPECT_NEAR(marker.GetTransform().LocalPosition().y, put.y, 1e-4f) << c.what;
        EXPECT_NEAR(rt.AnchoredPosition().x, put.x - 50, 1e-4f) << c.what;
        EXPECT_NEAR(rt.AnchoredPosition().y, put.y - 25, 1e-4f) << c.what;

        // It keeps its offset from its anchor when the panel grows.
        panel.GetComponent<RectTransform>()->SetSizeDelta({140, 50});
        ui.Step();
        EXPECT_NEAR(marker.GetTransform().LocalPosition().x, put.x + 20, 1e-4f) << c.what;
    }
}

// A copy of a template is placed where its file says once it shows, also the parts the file
// keeps hidden, which are placed by their rectangles as they are when first shown: a corner
// marker 10 right and 5 down from the top-left corner of its panel.
TEST(LayoutUpdate, ATemplatesCopyIsPlacedAsItsFileSaysWhenShown) {
    UiWorld ui;
    RegisterUiComponents();
    ui.world.AddResource("Prefabs/Panel", R"({"name": "panel",
        "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}],
        "children": [
            {"name": "img_Corner", "components": [{"type": "RectTransform",
                "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [10, -5],
                "sizeDelta": [20, 20]}]},
            {"name": "panel_Hidden", "active": false, "components": [{"type": "RectTransform",
                "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": [{"name": "img_Corner", "components": [{"type": "RectTransform",
                "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [10, -5],
                "sizeDelta": [20, 20]}]}]}]})");
    SceneObject& panel =
        ui.world.scenes.Instantiate(ui.world.scenes.LoadTemplate("Prefabs/Panel"), ui.canvasObject);
    const auto at = [](const SceneObject* o) {
        const Vector3 p = o->GetTransform().LocalPosition();
        return Vector2{p.x, p.y};
    };
    EXPECT_EQ(at(panel.FindChild("img_Corner")), (Vector2{-90, 45}));

    panel.GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    EXPECT_EQ(at(panel.FindChild("img_Corner")), (Vector2{-190, 95}));
    SceneObject& hidden = *panel.FindChild("panel_Hidden");
    hidden.GetComponent<RectTransform>()->SetSizeDelta({-100, -50});  // 300 × 150, centred
    hidden.SetActive(true);
    EXPECT_EQ(at(hidden.FindChild("img_Corner")), (Vector2{-140, 70}));
    hidden.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    EXPECT_EQ(at(hidden.FindChild("img_Corner")), (Vector2{-190, 95}));
}

// A rectangle's size, worked out from its parents', follows every change above it: a stretched
// grandchild 10 narrower than its stretched parent, which is 20 narrower than the panel, moved
// to another panel and back, its parent's own margin changed, the grandchild's own anchors.
TEST(LayoutUpdate, AStretchedRectangleFollowsEveryChangeAboveIt) {
    UiWorld ui;
    SceneObject& panel = ui.Panel("panel", nullptr, {0, 0}, {200, 100}, false);
    SceneObject& other = ui.Panel("panel_Other", nullptr, {0, 0}, {400, 50}, false);
    SceneObject& parent = ui.Panel("parent", &panel, {0, 0}, {-20, -20}, false);
    SceneObject& child = ui.Panel("child", &parent, {0, 0}, {-10, -10}, false);
    for (SceneObject* o : {&parent, &child}) {
        o->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    }
    auto& rect = *child.GetComponent<RectTransform>();
    const auto width = [&rect] { return rect.GetRect().width; };
    EXPECT_FLOAT_EQ(width(), 170);
    struct Step {
        const char* what;
        std::function<void()> change;
        float width;
    };
    const Step steps[] = {
        {"the panel grows",
         [&] {
             panel.GetComponent<RectTransform>()->SetSizeDelta({300, 100});
         },
         270},
        {"its parent's margin",
         [&] {
             parent.GetComponent<RectTransform>()->SetSizeDelta({-40, -20});
         },
         250},
        {"its parent moved to another panel", [&] { parent.SetParent(&other, false); }, 350},
        {"and back", [&] { parent.SetParent(&panel, false); }, 250},
        {"its own anchors",
         [&] {
             rect.SetAnchors({0, 0}, {0.5f, 1});
         },
         120},
        {"the panel again",
         [&] {
             panel.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
         },
         20},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_FLOAT_EQ(width(), step.width) << step.what;
        ui.Step();
        EXPECT_FLOAT_EQ(width(), step.width) << step.what << ", a frame later";
    }
}

TEST(LayoutUpdate, AGroupPlacesItsChildrenAgainWhenTheyChange) {
    // Row tops from the column's top (200): 0, -50, -100, ...
    struct Case {
        const char* what;
        void (*change)(Column&);
        std::vector<float> tops;  // of the rows still shown, in order
    };
    const Case cases[] = {
        {"a row deactivated", [](Column& c) { c.rows[1]->SetActive(false); }, {200, 150}},
        {"a row destroyed",
         [](Column& c) {
             Destroy(c.rows[1]);
             c.rows.erase(c.rows.begin() + 1);  // freed at the end of the frame
         },
         {200, 150}},
        {"a row added", [](Column& c) { c.Add(); }, {200, 150, 100, 50}},
        {"a row taller",
         [](Column& c) {
             c.rows[0]->GetComponent<RectTransform>()->SetSizeDelta({300, 60});
         },
         {200, 130, 80}},
        {"the last row put first",
         [](Column& c) { c.rows[2]->SetAsFirstSibling(); },
         {150, 100, 200}},
        {"a row moved to another parent",
         [](Column& c) { c.rows[0]->SetParent(c.ui.canvasObject, false); },
         {200, 150}},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        Column column(ui, 3);
        ui.Step();
        ASSERT_FLOAT_EQ(Top(*column.rows[2]), 100) << c.what;
        c.change(column);
        ui.Step();
        ui.Step();
        std::vector<float> tops;
        for (SceneObject* row : column.rows) {
            if (row->IsAlive() && row->ActiveInHierarchy() && row->Parent() == column.object) {
                tops.push_back(Top(*row));
            }
        }
        EXPECT_EQ(tops, c.tops) << c.what;
    }

    // Shown again, the row takes its place back.
    UiWorld ui;
    Column column(ui, 3);
    column.rows[1]->SetActive(false);
    ui.Step();
    EXPECT_FLOAT_EQ(Top(*column.rows[2]), 150);
    column.rows[1]->SetActive(true);
    ui.Step();
    EXPECT_FLOAT_EQ(Top(*column.rows[2]), 100);
}

TEST(LayoutUpdate, AChangeDeepInNestedGroupsLaysOutFromTheOuterGroup) {
    UiWorld ui;
    Column column(ui, 0);
    column.group->controlChildHeight = true;
    // Two rows, each a row group of two cells that ask for a height.
    std::vector<LayoutElement*> cells;
    for (int i = 0; i < 2; ++i) {
        SceneObject& row = column.Add();
        auto& inner = row.AddComponent<HorizontalLayoutGroup>();
        inner.controlChildHeight = true;
        inner.childForceExpandHeight = false;
        for (int k = 0; k < 2; ++k) {
            auto& cell =
                ui.Panel("cell", &row, {0, 0}, {50, 10}, false).AddComponent<LayoutElement>();
            cell.preferredHeight = 40;
            cells.push_back(&cell);
        }
    }
    ui.Step();
    EXPECT_FLOAT_EQ(Top(*column.rows[1]), 200 - 40 - 10);

    // The second cell of the first row asks for more: the first row grows, the second moves.
    cells[1]->preferredHeight = 70;
    cells[1]->SetDirty();
    ui.Step();
    EXPECT_FLOAT_EQ(column.rows[0]->GetComponent<RectTransform>()->GetRect().height, 70);
    EXPECT_FLOAT_EQ(Top(*column.rows[1]), 200 - 70 - 10);

    // A group added later lays out at once; once taken off, its children stay where they are.
    SceneObject& strip = ui.Panel("panel_Strip", nullptr, {0, 0}, {200, 20}, false);
    SceneObject& first = ui.Panel("a", &strip, {0, 0}, {40, 20}, false);
    SceneObject& second = ui.Panel("b", &strip, {0, 0}, {40, 20}, false);
    ui.Step();
    EXPECT_FLOAT_EQ(Left(second), -20);
    auto& added = strip.AddComponent<HorizontalLayoutGroup>();
    added.childForceExpandWidth = false;
    ui.Step();
    EXPECT_FLOAT_EQ(Left(first), -100);
    EXPECT_FLOAT_EQ(Left(second), -60);
    Destroy(&added);
    ui.Step();
    second.GetComponent<RectTransform>()->SetSizeDelta({60, 20});
    ui.Step();
    EXPECT_FLOAT_EQ(Left(second), -70) << "it grows about its centre, no group moves it";
}

}  // namespace

namespace {

using namespace Engine;
using QueloTest::UiWorld;

// A child remembers whether its parent holds a group; whatever happens to the group after the
// child was first shown, the child's next change is laid out as the group is now.
TEST(LayoutUpdate, AChildsChangeFollowsWhatBecameOfTheGroupAboveIt_Table) {
    struct Case {
        const char* what;
        bool groupFirst;  // the strip has its group when its children are first shown
        void (*change)(SceneObject& strip);
        float secondLeft;  // after the first child grows from 40 to 60 wide
    };
    const Case cases[] = {
        {"added later", false,
         [](SceneObject& s) {
             s.AddComponent<HorizontalLayoutGroup>().childForceExpandWidth = false;
         },
         -40},
        {"disabled", true,
         [](SceneObject& s) { s.GetComponent<HorizontalLayoutGroup>()->SetEnabled(false); }, -60},
        {"disabled and enabled again", true,
         [](SceneObject& s) {
             s.GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
             s.GetComponent<HorizontalLayoutGroup>()->SetEnabled(true);
         },
         -40},
        {"destroyed", true,
         [](SceneObject& s) { Destroy(s.GetComponent<HorizontalLayoutGroup>()); }, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld ui;
        SceneObject& strip = ui.Panel("panel_Strip", nullptr, {0, 0}, {200, 20}, false);
        if (c.groupFirst) {
            strip.AddComponent<HorizontalLayoutGroup>().childForceExpandWidth = false;
        }
        SceneObject& first = ui.Panel("a", &strip, {0, 0}, {40, 20}, false);
        SceneObject& second = ui.Panel("b", &strip, {0, 0}, {40, 20}, false);
        ui.Step();
        c.change(strip);
        ui.Step();
        ASSERT_FLOAT_EQ(Left(second), -60);
        first.GetComponent<RectTransform>()->SetSizeDelta({60, 20});
        ui.Step();
        EXPECT_FLOAT_EQ(Left(second), c.secondLeft);
    }
}

}  // namespace
