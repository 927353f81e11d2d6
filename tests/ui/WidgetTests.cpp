// Tabs, row lists, the scroll-bar fade and the small effects, on a headless interface.
#include "support/TestPaths.h"

#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiWorld.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/ScrollbarFade.h"
#include "ui/TabBar.h"
#include "ui/UiSounds.h"
#include "ui/VerticalList.h"
#include "world_view/effects/InterfaceEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using QueloHospitalMobile::UI::Tab;
using QueloHospitalMobile::UI::TabBar;
using QueloHospitalMobile::UI::UiSounds;
using QueloHospitalMobile::UI::VerticalList;
using QueloTest::UiWorld;

// Stands for an ordinary row, which a list measures by its rectangle.
class Row : public QueloHospitalMobile::UI::UIItem {};
class DoctorRow : public QueloHospitalMobile::UI::UIItem,
                  public QueloHospitalMobile::UI::IRealHeightRow {
public:
    // Differs on purpose from the 10 its rectangle gets in the test, so the resulting position
    // tells which of the two heights the list used.
    [[nodiscard]] float GetRealHeight() const override { return 100.0f; }
};
class ShopDialog : public QueloHospitalMobile::UI::Dialog {
protected:
    void InitializeCustom() override {}
};

class WidgetTest : public ::testing::Test {
protected:
    // The resource root and the component registrations come first, since prefabs and sprites are
    // read from the one and built from the other.
    void SetUp() override {
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        Engine::RegisterUiComponents();
        Engine::RegisterAnimComponents();
        QueloHospitalMobile::Hospital::UI::RegisterEffectComponents();
        sounds = UiSounds::Requested.Add([this](UiSounds::Sounds s, UiSounds::Action a) {
            // Other actions on a sound pass through the same event; only requests to play are
            // kept, so `played` can be compared as a whole list.
            if (a == UiSounds::Action::Play) {
                played.push_back(s);
            }
        });
    }

    template <class T>
    T& Widget(const std::string& name, SceneObject* parent, Vector2 size) {
        // Every call makes a new object, so two rows may share a name and still be different rows.
        // With a null parent the object stands alone until a list takes it in.
        return ui.Panel(name, parent, {0, 0}, size, false).AddComponent<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.Step();
        }
    }
    // Puts the shipped template's text into the test world under the same path, so that code which
    // asks for the prefab by path gets the real one.
    void UseShippedTemplate(const std::string& path) {
        std::ifstream in(QueloTest::ResourcesDir() / (path + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        ui.world.AddResource(path, text.str());
    }

    /// Three tabs side by side in a hidden bar; each shows `picture` before the bar is shown.
    std::vector<Tab*> TabsIn(SceneObject& barObject,
                             const std::shared_ptr<Engine::Sprite>& picture = nullptr) {
        std::vector<Tab*> tabs;
        for (int i = 0; i < 3; ++i) {
            // Centres at -200, 0 and 200. With the bar at height 300 the tests tap the tabs at
            // (-200, 300), (0, 300) and (200, 300).
            SceneObject& t = ui.Panel("btn_Tab" + std::to_string(i), &barObject,
                                      {-200.0f + 200.0f * static_cast<float>(i), 0}, {180, 70});
            if (picture) {
                t.GetComponent<Engine::Image>()->SetSprite(picture);
            }
            // Added before the tab, which looks for its button and logs an error when there is
            // none.
            t.AddComponent<Engine::Button>();
            tabs.push_back(&t.AddComponent<Tab>());
        }
        return tabs;
    }

    UiWorld ui;
    Engine::Connection sounds;
    std::vector<UiSounds::Sounds> played;
};

TEST_F(WidgetTest, TabsKeepOneActiveAndOnlyThePlayersPickIsAnnounced) {
    SceneObject& barObject = ui.Panel("panel_Tabs", nullptr, {0, 300}, {600, 80}, false);
    // Hidden while it is put together, so that the bar starts with its tabs already in place and
    // not with an empty object.
    barObject.SetActive(false);
    const std::vector<Tab*> tabs = TabsIn(barObject);
    ui.Panel("btn_Hidden", &barObject, {0, 0}, {10, 10}, false).SetActive(false);
    auto& bar = barObject.AddComponent<TabBar>();
    barObject.SetActive(true);
    std::vector<int> changes;
    Engine::Connection c = bar.OnIndexChanged.Add([&](int i) { changes.push_back(i); });
    // One digit for each tab, so "001" means that only the third is active. Comparing the whole
    // text also catches two active tabs or none.
    const auto active = [&] {
        std::string s;
        for (Tab* t : tabs) {
            s += t->IsActive() ? '1' : '0';
        }
        return s;
    };
    const auto sprite = [](const Tab* t) {
        return t->GetSceneObject().GetComponent<Engine::Image>()->GetSprite();
    };
    EXPECT_EQ(active(), "100");
    EXPECT_EQ(bar.Tabs().size(), 3u) << "inactive tabs are not the bar's";
    ASSERT_NE(sprite(tabs[0]), nullptr) << "painted active";

    // Two taps on one tab give one announcement: the second finds it active already.
    ui.Tap({200, 300});
    ui.Tap({200, 300});
    EXPECT_EQ(active(), "001");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_NE(sprite(tabs[0]), sprite(tabs[2]));
    EXPECT_NE(sprite(tabs[0]), nullptr);

    // An index set by code moves the active tab without raising the event. The tap on tab 1 that
    // follows is silent too, as the tab is already chosen; only the tap on tab 0 adds an entry.
    bar.SetIndex(1);
    EXPECT_EQ(active(), "010");
    ui.Tap({0, 300});
    EXPECT_EQ(changes, (std::vector<int>{2})) << "silent, and the tab is already active";
    ui.Tap({-200, 300});
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));

    // The medicine shop's tabs sound different.
    SceneObject& shopObject = ui.Panel("dialog_MedShop", nullptr, {0, 0}, {10, 10}, false);
    // The tabs do not lie below this dialog. Their sound changes from solid to moving merely
    // because the shop is open when they are activated, which the order of activate, open,
    // activate, close shows.
    auto& shop = shopObject.AddComponent<ShopDialog>();
    played.clear();
    tabs[1]->Activate();
    shop.Open();
    tabs[2]->Activate();
    shop.Close();
    EXPECT_EQ(played, (std::vector<UiSounds::Sounds>{
                          UiSounds::Sounds::SolidTabPressed, UiSounds::Sounds::PopupIn,
                          UiSounds::Sounds::MovingTabPressed, UiSounds::Sounds::PopupOut}));

    Engine::LogCapture log;
    ui.Panel("btn_Broken", nullptr, {0, 0}, {10, 10}, false).AddComponent<Tab>();
    EXPECT_TRUE(log.Contains("Unable to find Tab's button! btn_Broken"));
}

// A dialog's tabs are hidden and shown with it: each tab's picture still says whether it is the
// chosen one, whichever tab was chosen while the dialog was open (the button's own states put
// back the picture it had first).
TEST_F(WidgetTest, EachTabLooksChosenOnlyWhileItIsAfterItsDialogIsClosedAndOpened) {
    auto& sprites = SpriteResources::Instance();
    const auto chosen = sprites.GetFromPath("Art/BackgroundTabActive");
    const auto other = sprites.GetFromPath("Art/BackgroundTabInactive");
    // If the two pictures were missing or the same, `looks` could not tell a chosen tab from
    // another, and the test would prove nothing.
    ASSERT_TRUE(chosen && other && chosen != other);
    SceneObject& barObject = ui.Panel("panel_Tabs", nullptr, {0, 300}, {600, 80}, false);
    barObject.SetActive(false);
    const std::vector<Tab*> tabs = TabsIn(barObject, other);  // as the dialogs' templates have it
    auto& bar = barObject.AddComponent<TabBar>();
    barObject.SetActive(true);
    const auto looks = [&] {
        std::string s;
        for (Tab* t : tabs) {
            const auto& shown = t->GetSceneObject().GetComponent<Engine::Image>()->GetSprite();
            // "C" is the chosen picture and "-" the other. Any third picture, or none, gives "?",
            // which matches no expected text.
            s += shown == chosen ? 'C' : shown == other ? '-' : '?';
        }
        return s;
    };
    EXPECT_EQ(looks(), "C--");
    // The bar starts on tab 0. The picks leave it, come back to it and leave it again, so a
    // picture restored from an earlier choice would show in at least one round.
    for (const int pick : {2, 1, 0, 2}) {
        SCOPED_TRACE(pick);
        bar.SetIndex(pick);
        // Hiding and showing the bar is what a dialog does to its tabs. A frame after each gives
        // the buttons time to put their own state's picture back, which must not win over the
        // choice.
        barObject.SetActive(false);  // the dialog closes
        Frames(1);
        barObject.SetActive(true);  // and opens again
        Frames(1);
        std::string expected = "---";
        expected[static_cast<std::size_t>(pick)] = 'C';
        EXPECT_EQ(looks(), expected);
    }
    // A tap on a tab (pressed, released) leaves it looking chosen.
    ui.Tap({0, 300});
    EXPECT_EQ(looks(), "-C-");
}

TEST_F(WidgetTest, AVerticalListStacksItsRowsFromTheTop) {
    auto& list = Widget<VerticalList>("list", nullptr, {400, 0});
    int changes = 0;
    Engine::Connection c =
        list.OnContentChanged.Add([&](QueloHospitalMobile::UI::UIItem&) { ++changes; });
    // Nothing to remove, so no change is reported.
    list.Clear();
    EXPECT_EQ(changes, 0) << "an empty list stays quiet";
    std::vector<QueloHospitalMobile::UI::UIItem*> rows;
    for (const float h : {100.0f, 50.0f, 80.0f}) {
        rows.push_back(&Widget<Row>("row", nullptr, {400, h}));
        list.Add(*rows.back());
    }
    list.Add(*rows[0]);
    EXPECT_EQ(changes, 3) << "a row added twice is ignored";
    EXPECT_EQ(rows[0]->GetSceneObject().Parent(), &list.GetSceneObject());
    // Positions are row centres below a margin of 10: 10 + 50 = 60, 10 + 100 + 25 = 135, 10 + 150
    // + 40 = 200.
    EXPECT_EQ(rows[0]->Position(), Vector2(0, -60));
    EXPECT_EQ(rows[1]->Position(), Vector2(0, -135));
    EXPECT_EQ(rows[2]->Position(), Vector2(0, -200));
    // 100 + 50 + 80, without the margin. The list's own position is its centre, so -115 puts the
    // top of a list 230 high at 0.
    EXPECT_FLOAT_EQ(list.Height(), 230);
    EXPECT_EQ(list.Position(), Vector2(5, -115));

    auto& doctor = Widget<DoctorRow>("row_Doctor", nullptr, {400, 10});
    list.Add(doctor);
    // The three rows and the margin end at 240. The doctor row counts 100 + 25 = 125, so its
    // centre lies 62.5 further down and the list grows from 230 to 355.
    EXPECT_EQ(doctor.Position(), Vector2(0, -(240 + 62.5f))) << "a doctor row counts 25 more";
    EXPECT_FLOAT_EQ(list.Height(), 355);

    auto& stranger = Widget<Row>("row", nullptr, {400, 10});
    // Three rows and the doctor make four changes. A row that is not in the list is neither
    // removed nor reported.
    list.Remove(stranger);
    EXPECT_EQ(changes, 4);
    const Engine::Ref<DoctorRow> removed(&doctor);
    list.Remove(doctor);
    ui.Step();
    EXPECT_FALSE(removed) << "a removed row's object goes";
    // Removing the doctor was the fifth change. Clearing the three rows left is reported once, not
    // once for each row, which makes six.
    list.Clear();
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FLOAT_EQ(list.Height(), 0);
}

// Rows a list makes only as they come into view: in their order, each once, the list as long as
// with every row made, and scrolling neither jumps nor leaves a row in view unmade. A view 300
// high over rows 100 high: 6 rows reach down to one view's height below its bottom edge.
TEST_F(WidgetTest, AVerticalListMakesItsWaitingRowsAsTheyComeIntoView) {
    SceneObject& view = ui.Panel("panel_Scroll", nullptr, {0, 0}, {400, 300});
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    auto& list = Widget<VerticalList>("list", &view, {400, 0});
    scroll.SetContent(list.RectTransform());
    std::vector<std::string> made;
    const auto maker = [&](int index, float height) {
        // Index and height are taken by value because this function's parameters are gone by the
        // time the list calls the maker. Every call is noted in `made`, even one that yields no
        // row, so a second attempt would be seen.
        return [&, index, height]() -> QueloHospitalMobile::UI::UIItem* {
            made.push_back("row" + std::to_string(index));
            if (height <= 0.0f) {
                return nullptr;  // a row that cannot be made is left out
            }
            return &Widget<Row>("row" + std::to_string(index), nullptr, {400, height});
        };
    };
    // Reads the objects actually below the list, in child order, and passes over those already on
    // their way out. That checks the result without relying on the list's own count.
    const auto names = [&list] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.GetSceneObject().ChildCount(); ++i) {
            const auto& child = list.GetSceneObject().GetChild(i);
            if (child.IsAlive()) {
                out.push_back(child.Name());
            }
        }
        return out;
    };
    const auto upTo = [](int last) {
        std::vector<std::string> out;
        for (int i = 0; i <= last; ++i) {
            out.push_back("row" + std::to_string(i));
        }
        return out;
    };
    {
        // The batch lasts as long as this named object, so all rows are queued before it closes.
        // Without a name it would be a temporary and end on the same line.
        const QueloHospitalMobile::UI::RowList::Batch fill(list);
        for (int i = 0; i < 20; ++i) {
            list.AddLater("row", maker(i, 100.0f));
        }
    }
    scroll.SetNormalizedPosition({0, 1});
    ui.Step();
    // The view reaches 300 down and one more view's height makes 600. Row 5 begins at 10 + 500 =
    // 510 and is made, row 6 at 610 is not; 20 - 6 = 14 stay waiting.
    EXPECT_EQ(names(), upTo(5));
    EXPECT_EQ(list.WaitingCount(), 14u);
    EXPECT_FLOAT_EQ(list.Height(), 2000) << "as long as with every row made";
    for (int i = 0; i <= 5; ++i) {
        // Made rows stand where they would in a complete list: row 3 has its centre at -(10 + 300
        // + 50) = -360.
        EXPECT_FLOAT_EQ(list.GetSceneObject().GetChild(i).GetComponent<Row>()->Position().y,
                        -(10 + 100 * i + 50))
            << i;
    }

    scroll.SetNormalizedPosition({0, 0.5f});  // the middle: rows 9 to 11 in view
    const Vector2 scrolled = list.Position();
    ui.Step();
    EXPECT_EQ(list.Position(), scrolled) << "making rows does not scroll";
    // Half of the 2000 - 300 that can be scrolled is 850, and the view and one more height reach
    // to 1450. Row 14 begins at 1410, row 15 at 1510. The rows above are made as well, so that the
    // order has no gaps.
    EXPECT_EQ(names(), upTo(14));
    scroll.SetNormalizedPosition({0, 0});
    ui.Step();
    EXPECT_EQ(names(), upTo(19));
    EXPECT_EQ(made, upTo(19)) << "each row made once, in order";
    EXPECT_FLOAT_EQ(list.Height(), 2000);

    // A row added while others wait comes after them; a clear drops those still waiting.
    list.Clear();
    made.clear();
    {
        const QueloHospitalMobile::UI::RowList::Batch fill(list);
        list.AddLater("row", maker(0, 100.0f));
        // A height of 0 makes the maker return null. The row is dropped for good: it is missing
        // from the names below and is not left waiting either.
        list.AddLater("row", maker(1, 0.0f));
        for (int i = 2; i < 12; ++i) {
            list.AddLater("row", maker(i, 100.0f));
        }
        list.Add(Widget<Row>("row_Added", nullptr, {400, 100}));
    }
    ui.Step();
    EXPECT_EQ(list.WaitingCount(), 0u);
    std::vector<std::string> expected = upTo(11);
    expected.erase(expected.begin() + 1);
    expected.push_back("row_Added");
    EXPECT_EQ(names(), expected) << "row1 left out";
    list.Clear();
    made.clear();
    for (int i = 0; i < 12; ++i) {
        list.AddLater("row", maker(i, 100.0f));
    }
    // Outside a batch some rows may be made while they are being added, so the count is taken
    // after the loop and only what comes later is judged.
    const std::size_t before = made.size();
    list.Clear();
    ui.Step();
    EXPECT_EQ(made.size(), before) << "none made after the clear";
    EXPECT_EQ(list.WaitingCount(), 0u);
}

// A player scrolled down a list: a row folded open (the list laid out again), a row added and
// one removed leave the list's top where the player scrolled it; a list emptied and filled
// again shows its top.
TEST_F(WidgetTest, AVerticalListKeepsItsScrolledPlaceWhenItsRowsChange) {
    SceneObject& view = ui.Panel("panel_Scroll", nullptr, {0, 0}, {400, 300});
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    auto& list = Widget<VerticalList>("list", &view, {400, 0});
    scroll.SetContent(list.RectTransform());
    std::vector<Row*> rows;
    const auto fill = [&] {
        rows.clear();
        // The batch ends when the lambda returns, so the checks after `fill` see the finished
        // layout.
        const QueloHospitalMobile::UI::RowList::Batch batch(list);
        for (int i = 0; i < 10; ++i) {
            rows.push_back(&Widget<Row>("row" + std::to_string(i), nullptr, {400, 100}));
            list.Add(*rows.back());
        }
    };
    // Where the list's top stands in the view, as the layout leaves it (the scroll view moves
    // it only in the frames after).
    const auto top = [&list] { return list.Position().y + list.Height() / 2.0f; };
    fill();
    // Ten rows are 1000 high, so a centre at -500 puts the top at 0.
    EXPECT_FLOAT_EQ(top(), 0) << "a new list shows its top";
    // Halfway down the 1000 - 300 that can be scrolled, so the top should stand near 350. The
    // limit of 200 only makes sure that a jump back to the top would be noticed.
    scroll.SetNormalizedPosition({0, 0.5f});
    ui.Step();
    const float scrolled = top();
    ASSERT_GT(scrolled, 200.0f) << "the list is scrolled down";

    rows[6]->RectTransform()->SetSizeDelta({400, 250});
    // Resizing a row does not tell the list. Raising the event by hand, as a row that folds open
    // has to, makes it lay out again: 1000 + 150 = 1150.
    list.OnContentChanged.Raise(*rows[6]);
    EXPECT_FLOAT_EQ(list.Height(), 1150);
    EXPECT_FLOAT_EQ(top(), scrolled) << "a row folded open";
    list.Add(Widget<Row>("row_Added", nullptr, {400, 100}));
    EXPECT_FLOAT_EQ(top(), scrolled) << "a row added";
    // The removed row lay above the view. The list gets shorter, yet its top must not move; row 1
    // takes the first place, at -(10 + 50).
    list.Remove(*rows[0]);
    EXPECT_FLOAT_EQ(top(), scrolled) << "a row removed";
    EXPECT_FLOAT_EQ(rows[1]->Position().y, -60) << "the rows below it moved up";

    list.Clear();
    // An emptied list forgets the scrolled place, so refilling starts from the top again.
    fill();
    EXPECT_FLOAT_EQ(top(), 0) << "filled again from empty";
}

TEST_F(WidgetTest, AHorizontalListPlacesItsRowsSideBySide) {
    auto& list = Widget<QueloHospitalMobile::UI::HorizontalList>("list", nullptr, {0, 120});
    auto& a = Widget<Row>("row", nullptr, {100, 120});
    auto& b = Widget<Row>("row", nullptr, {60, 40});
    list.Add(a);
    list.Add(b);
    // No margin here: the centres are 50 and 100 + 30 = 130. Each row hangs from the top edge by
    // half its own height, so -60 for 120 and -20 for 40, and only the width grows.
    EXPECT_EQ(a.Position(), Vector2(50, -60));
    EXPECT_EQ(b.Position(), Vector2(130, -20));
    EXPECT_FLOAT_EQ(list.Width(), 160);
    EXPECT_FLOAT_EQ(list.Height(), 120);
    const Engine::Ref<Row> first(&a);
    list.Clear();
    // Checked without a step in between, so clearing destroys the rows at once and does not leave
    // them to the end of the frame.
    EXPECT_FALSE(first) << "cleared at once";
    EXPECT_FLOAT_EQ(list.Width(), 0);
}

TEST_F(WidgetTest, SnappingScrollsTheRowIntoViewOnce) {
    auto& list = Widget<VerticalList>("list", nullptr, {400, 0});
    std::vector<Row*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(&Widget<Row>("row", nullptr, {400, 100}));
        list.Add(*rows.back());
    }
    SceneObject& animated =
        ui.Panel("img_BackgroundAnimated", &rows[2]->GetSceneObject(), {0, 0}, {10, 10});
    animated.SetActive(false);
    list.SnapToItem(*rows[2]);
    // Row 2 of 4 lies at half of the 400, so y = 400 * (0.5 - 0.5) + 50 = 50. For row 0 the same
    // sum gives -150.
    EXPECT_EQ(list.Position(), Vector2(5, 50));
    EXPECT_TRUE(rows[2]->IsFocused());
    EXPECT_TRUE(animated.ActiveSelf());
    // Moves the list away by hand, so that the next snap would show if it scrolled. The row still
    // has the focus, so it does not; snapping to another row takes the focus from it and scrolls
    // again.
    list.SetPosition({5, 0});
    list.SnapToItem(*rows[2]);
    EXPECT_EQ(list.Position(), Vector2(5, 0)) << "already focused";
    list.SnapToItem(*rows[0]);
    EXPECT_FALSE(rows[2]->IsFocused());
    EXPECT_EQ(list.Position(), Vector2(5, 400 * (0 - 0.5f) + 50));
}

TEST_F(WidgetTest, TheScrollBarFadesWithTouchesAndTheShadowsWithTheContentBeyond) {
    SceneObject& view = ui.Panel("panel_Scroll", nullptr, {0, 0}, {400, 400});
    // Built while hidden, so that the fade finds the bar and both shadows when the view is first
    // shown.
    view.SetActive(false);
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    SceneObject& barObject = ui.Panel("scrollbar_Vertical", &view, {190, 0}, {20, 400});
    auto& bar = barObject.AddComponent<Engine::Scrollbar>();
    auto& barGroup = barObject.AddComponent<Engine::CanvasGroup>();
    scroll.SetVerticalScrollbar(&bar);
    auto& top =
        ui.Panel("img_BlendTop", &view, {0, 190}, {400, 20}).AddComponent<Engine::CanvasGroup>();
    auto& bottom = ui.Panel("img_BlendBottom", &view, {0, -190}, {400, 20})
                       .AddComponent<Engine::CanvasGroup>();
    view.AddComponent<QueloHospitalMobile::UI::ScrollbarFade>();
    view.SetActive(true);
    EXPECT_EQ(barGroup.Alpha(), 0.0f);
    bar.SetValueWithoutNotify(1.0f);  // at the top: nothing above

    ui.input.Tap(UiWorld::Screen({0, 0}), 8);
    std::vector<float> alphas;
    for (int i = 0; i < 80; ++i) {
        ui.Step();
        alphas.push_back(barGroup.Alpha());
    }
    // A quarter more each frame: full after four frames, then held there.
    EXPECT_EQ(std::vector<float>(alphas.begin(), alphas.begin() + 5),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    // The search starts behind the fade-in, whose values below 1 would be taken for the release.
    // The fade-out is counted from its first frame below 1 up to and including the first at
    // exactly 0.
    const auto released =
        std::find_if(alphas.begin() + 4, alphas.end(), [](float a) { return a < 1; });
    const auto hidden = std::find(alphas.begin(), alphas.end(), 0.0f);
    ASSERT_NE(hidden, alphas.end());
    const auto frames = hidden - released + 1;
    EXPECT_EQ(frames, 50);
    // The shadows fade too, so they are read only after some frames. Value 1 is the top of the
    // content and 0 its bottom; moving the bar to the other end swaps which shadow shows.
    Frames(12);
    EXPECT_EQ(top.Alpha(), 0.0f) << "nothing above the top";
    EXPECT_EQ(bottom.Alpha(), 1.0f) << "more below";
    bar.SetValueWithoutNotify(0.0f);
    Frames(12);
    EXPECT_EQ(top.Alpha(), 1.0f);
    EXPECT_EQ(bottom.Alpha(), 0.0f);
}

TEST_F(WidgetTest, OnlyTheStarBurstIsMadeAndItRemovesItselfAtItsEnd) {
    UseShippedTemplate("Prefabs/UI/Effects/effect_Star");
    using Types = EffectFactory::Types;
    // These kinds give null in both forms of the call and request no sound. The null parent does
    // no harm to them, while the star refuses it with an exception that names the argument.
    for (const Types t : {Types::Sparkle, Types::Progressbar, Types::StarSimple}) {
        EXPECT_EQ(EffectFactory::Create(t, nullptr), nullptr);
        EXPECT_EQ(EffectFactory::Create(t, nullptr, {1, 1, 1}, {0, 0, 0}), nullptr);
    }
    EXPECT_TRUE(played.empty());
    try {
        (void)EffectFactory::Create(Types::Star, nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "parent");
    }
    auto* parent =
        ui.Panel("btn_Collect", nullptr, {0, 0}, {100, 100}).GetComponent<Engine::RectTransform>();
    SceneObject* star = EffectFactory::Create(Types::Star, parent, {2, 2, 1}, {10, 0, 0});
    // Without scale and position the star keeps scale 1. Two stars made in the same moment lead to
    // a single sound request, as the list below shows.
    SceneObject* second = EffectFactory::Create(Types::Star, parent);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(star->Parent(), &parent->GetSceneObject());
    EXPECT_EQ(star->GetTransform().LocalScale(), Engine::Vector3(2, 2, 1));
    EXPECT_EQ(star->GetTransform().LocalPosition().x, 10.0f);
    EXPECT_EQ(second->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(played, (std::vector<UiSounds::Sounds>{UiSounds::Sounds::StarAnim}));
    // The plain pointer must not be used once the star has destroyed itself; the reference turns
    // false instead and can still be asked.
    const Engine::Ref<SceneObject> alive(star);
    Frames(25);
    EXPECT_FALSE(alive) << "gone once its animation ended";
}

TEST_F(WidgetTest, AWiggleSwingsFromRestToTheLeftAndReturnsToRest) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    auto& host = Widget<Row>("btn_Achievement", nullptr, {50, 50});
    Engine::Transform& t = host.GetTransform();
    const auto z = [&] {
        float a = t.LocalRotation().EulerAngles().z;
        // Euler angles come back between 0 and 360, so a swing to the right would read as 357.
        // Taking 360 off makes it -3 and lets the checks compare signs.
        return a > 180 ? a - 360 : a;
    };
    bool wiggling = true;
    // The routine runs up to its first wait at once, so the angle has already moved before the
    // first step. It asks the condition again while running, through a reference to `wiggling`,
    // which therefore has to outlive it.
    host.StartRoutine(EffectFactory::WiggleWiggleWiggle(&t, [&] { return wiggling; }));
    // One fixed step past the rest angle, on the way from -3 to +3 degrees.
    const float first = z();
    EXPECT_GT(first, 0.0f) << "the first swing starts at rest";
    EXPECT_LT(first, 3.0f);
    ui.Step();
    EXPECT_GT(z(), first) << "and goes left";
    Frames(60);
    // Ending the condition does not stop the swing on the spot. It runs out within the frames
    // below and ends at exactly 0, not merely near it.
    wiggling = false;
    Frames(45);
    EXPECT_EQ(z(), 0.0f);

    // Never wiggling: it only turns from where it stands back to 0 over one swing.
    t.SetLocalEulerAngles({0, 0, 10});
    host.StartRoutine(EffectFactory::WiggleWiggleWiggle(&t, [] { return false; }));
    ui.Step();
    EXPECT_LT(z(), 10.0f);
    EXPECT_GT(z(), 5.0f);
    Frames(45);
    EXPECT_EQ(z(), 0.0f);
}

TEST_F(WidgetTest, SparksReplayElsewhereOrVanishAfterOneLife) {
    using QueloHospitalMobile::UI::Spark;
    using QueloHospitalMobile::UI::SparkleItem;
    // A fixed seed makes places, sizes and lifetimes the same in each run; the checks still only
    // use ranges.
    Engine::Random::Seed(3);
    auto* area = ui.Panel("panel_Effect", nullptr, {0, 0}, {300, 100}, false)
                     .GetComponent<Engine::RectTransform>();
    // The second argument decides about replaying: the small spark starts again after each life,
    // the large one is gone after its first.
    Spark& small = Spark::Create(area, true, {0.5f, 0.5f, 0.5f});
    Spark& large = Spark::Create(area, false, {1, 1, 1});
    EXPECT_EQ(small.Origin(), Engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_GE(large.LifetimeMax(), 0.72f);
    EXPECT_LE(large.LifetimeMax(), 0.84f);
    EXPECT_NE(small.GetSceneObject().Name(), large.GetSceneObject().Name());
    const Engine::Ref<Spark> once(&large);
    std::set<std::pair<float, float>> places;
    std::set<float> sides;
    int atRest = 0;  // frames between growing and shrinking, at exactly its own scale
    for (int i = 0; i < 90; ++i) {
        const auto p = small.Position();
        places.emplace(p.x, p.y);
        sides.insert(small.RectTransform()->SizeDelta().x);
        // Half of the area's 300 by 100, so a spark's centre stays inside it.
        EXPECT_LE(std::abs(p.x), 150.0f);
        EXPECT_LE(std::abs(p.y), 50.0f);
        ui.Step();
        // Compared exactly on purpose: between growing and shrinking the spark stands at its own
        // scale, not close to it.
        atRest += small.Scale() == Engine::Vector3(0.5f, 0.5f, 0.5f) ? 1 : 0;
    }
    EXPECT_GT(atRest, 20);
    EXPECT_FALSE(once) << "a spark that does not replay lives one cycle";
    EXPECT_GE(places.size(), 3u) << "a new place every cycle";
    EXPECT_GE(sides.size(), 2u) << "and a new size";
    for (const float side : sides) {
        // Sizes are drawn between 37 and 63 and multiplied by the spark's scale of 0.5, which
        // gives 18.5 to 31.5.
        EXPECT_GE(side, 0.5f * 37.0f);
        EXPECT_LE(side, 0.5f * 63.0f);
    }

    SparkleItem& inPlace = SparkleItem::Create(area, false, true, 1.0f);
    inPlace.SetPosition({12, 7});
    Frames(45);
    EXPECT_TRUE(Engine::Ref<SparkleItem>(&inPlace));
    // In contrast to `Spark`, this item starts again where it was put. After 45 frames its
    // lifetime reads below 1, so it has been reset and not simply counted on.
    EXPECT_EQ(inPlace.Position(), Vector2(12, 7));
    EXPECT_LT(inPlace.Lifetime(), 1.0f) << "replayed";
}

TEST_F(WidgetTest, TheProgressBarEffectKeepsFourSparksOnlyUnderASlider) {
    using QueloHospitalMobile::Hospital::UI::ProgressbarEffect;
    Engine::LogCapture log;
    auto& lonely = Widget<ProgressbarEffect>("effect", nullptr, {10, 10});
    ui.Step();
    // Without a slider above it the effect logs and makes no sparks, but it stays usable as a
    // component.
    EXPECT_TRUE(log.Contains("unable to evalute parent"));
    EXPECT_EQ(lonely.SparkCount(), 0u);

    SceneObject& sliderObject = ui.Panel("slider_Progress", nullptr, {0, 0}, {300, 30});
    sliderObject.AddComponent<Engine::Slider>();
    ui.Panel("panel_Effect", &sliderObject, {100, 0}, {10, 30});
    SceneObject& handle = ui.Panel("handle", &sliderObject, {0, 0}, {20, 20}, false);
    auto& effect = handle.AddComponent<ProgressbarEffect>();
    ui.Step();
    EXPECT_EQ(effect.SparkCount(), 4u);
    EXPECT_EQ(handle.ChildCount(), 4u);
    SceneObject& firstSpark = handle.GetChild(0);
    const Engine::Ref<SceneObject> spark(&firstSpark);
    // Out of the handle's children, this spark would survive the handle's destruction. That it
    // goes all the same shows that the effect destroys the sparks it made and does not rely on the
    // hierarchy.
    firstSpark.SetParent(nullptr);  // kept elsewhere: still the effect's
    Engine::Destroy(&handle);
    ui.Step();
    EXPECT_FALSE(spark) << "its sparks go with it";
}

TEST_F(WidgetTest, OfferStarsAreMadeOnceAndTurnUntilDestroyed) {
    using QueloHospitalMobile::Hospital::UI::FirstGoPackageStars;
    Engine::Random::Seed(11);
    // The number of stars is random, so several runs check the range from 6 to 10, each with one
    // child for every star.
    for (int run = 0; run < 5; ++run) {
        auto& stars = Widget<FirstGoPackageStars>("panel_Stars", nullptr, {300, 200});
        EXPECT_GE(stars.StarCount(), 6u);
        EXPECT_LE(stars.StarCount(), 10u);
        EXPECT_EQ(stars.GetSceneObject().ChildCount(), stars.StarCount());
        if (run == 0) {
            // Taken before the first child is destroyed, because the indices move up afterwards.
            // There are at least six stars, so child 1 exists.
            Engine::Transform& kept = stars.GetSceneObject().GetChild(1).GetTransform();
            Engine::Destroy(&stars.GetSceneObject().GetChild(0));
            ui.Step();
            ui.Step();
            EXPECT_EQ(stars.StarCount(), stars.GetSceneObject().ChildCount())
                << "the gone star is dropped";
            // Two steps have passed and the star stands at 2 degrees, so it turns by one degree a
            // step.
            EXPECT_NEAR(kept.LocalRotation().EulerAngles().z, 2.0f, 1e-3f);
        }
    }
    SceneObject& full = ui.Panel("panel_Full", nullptr, {0, 0}, {300, 200}, false);
    full.SetActive(false);
    // A star that is already there keeps the component from making its own, so its count stays 0.
    // The panel is hidden meanwhile, so the component starts only when this child is in place.
    SceneObject::Create("img_Star(0)", &full);
    auto& none = full.AddComponent<FirstGoPackageStars>();
    full.SetActive(true);
    EXPECT_EQ(none.StarCount(), 0u);
}

}  // namespace
