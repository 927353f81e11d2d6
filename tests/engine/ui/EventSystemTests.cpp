/*
 * Checks which object a pointer reaches and which handler then gets the click. UiWorld supplies a
 * canvas, an event system and simulated input; DialogScene adds a backdrop that listens through a
 * ClickProbe, a window without a handler and a button. A tap goes to the topmost raycast target
 * under the point and from there up the parents to the first handler able to take it, so the
 * button's counter and the probe's list together tell where it ended. Points passed to Tap are
 * measured from the screen centre with y upwards, and UiWorld::Screen converts them for direct
 * calls.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using QueloTest::ClickProbe;
using QueloTest::UiWorld;

/// A full-screen backdrop that hears clicks, with a window and a button on the window.
struct DialogScene {
    // The window spans x -200 to 200 and y -150 to 150; the button spans x 40 to 160 and y -130 to
    // -70. The points tapped in the tests follow from these ranges, so changing a size here means
    // checking them again.
    explicit DialogScene(UiWorld& ui) {
        backdrop = &ui.Panel("dialog_Settings", nullptr, {0, 0}, {600, 800});
        probe = &backdrop->AddComponent<ClickProbe>();
        window = &ui.Panel("panel_Window", backdrop, {0, 0}, {400, 300});
        SceneObject& b = ui.Panel("btn_Ok", window, {100, -100}, {120, 60});
        button = &b.AddComponent<Button>();
        clicks = 0;
        // The listener holds this, so the scene must stay where it was built; a copied or moved
        // DialogScene would leave it counting on the old object.
        button->onClick.AddListener([this] { ++clicks; });
    }
    SceneObject* backdrop = nullptr;
    SceneObject* window = nullptr;
    ClickProbe* probe = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST(EventSystem, TapAtButtonCentreClicksOnce) {
    UiWorld ui;
    DialogScene scene(ui);
    ui.Tap({100, -100});
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_TRUE(scene.probe->hits.empty()) << "the button took the tap";
    // A tap just outside the button's edge is no click of it.
    ui.Tap({100 + 61, -100});
    // x = 161 is one unit past the button's right edge at 160. The tap lands on the window, so the
    // count stays at 1.
    EXPECT_EQ(scene.clicks, 1);
}

TEST(EventSystem, BackdropTapReportsTheObjectHit) {
    UiWorld ui;
    DialogScene scene(ui);
    ui.Tap({0, 350});   // backdrop only
    ui.Tap({-150, 0});  // the window, which has no handler: the backdrop hears it
    // The probe sits on the backdrop in both cases, but it records the object under the pointer
    // and not the one that handled the click.
    EXPECT_EQ(scene.probe->hits, (std::vector<std::string>{"dialog_Settings", "panel_Window"}));
    EXPECT_EQ(scene.clicks, 0);
}

TEST(EventSystem, PressAndReleaseMustMeetOnTheSameHandler) {
    UiWorld ui;
    DialogScene scene(ui);
    // Down on the button, up on the backdrop: neither is clicked.
    ui.input.Drag(UiWorld::Screen({100, -100}), UiWorld::Screen({0, 350}), 3);
    ui.Play();
    // The backdrop is an ancestor of the button and lies under the release point, yet it is not
    // clicked either: press and release resolved to different handlers.
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_TRUE(scene.probe->hits.empty());
}

TEST(EventSystem, CanvasGroupRaycastBlockingDecidesWhetherATapGetsThrough) {
    // The first two flags belong to the overlay's own group and outerBlocks to the group on its
    // parent. A tap is expected to reach either the button below or the overlay's probe, so one
    // expected count is 1 and the other 0.
    struct Case {
        bool blocks;
        bool ignoreParents;
        bool outerBlocks;
        int expectedClicks;
        std::size_t expectedOverlayHits;
    };
    const Case cases[] = {
        {true, false, true, 0, 1},
        {false, false, true, 1, 0},
        // An inner group cannot block again what an outer group lets through...
        {true, false, false, 1, 0},
        // ...unless it ignores the groups above it.
        {true, true, false, 0, 1},
    };
    // World and scene are built anew for every case, so counts start at zero and no group settings
    // carry over.
    for (const Case& c : cases) {
        UiWorld ui;
        DialogScene scene(ui);
        SceneObject& outer = ui.Panel("panel_Outer", nullptr, {0, 0}, {600, 800}, false);
        outer.AddComponent<CanvasGroup>().SetBlocksRaycasts(c.outerBlocks);
        SceneObject& overlay = ui.Panel("panel_Overlay", &outer, {0, 0}, {600, 800});
        auto& group = overlay.AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(c.blocks);
        group.SetIgnoreParentGroups(c.ignoreParents);
        auto& probe = overlay.AddComponent<ClickProbe>();
        ui.Tap({100, -100});
        EXPECT_EQ(scene.clicks, c.expectedClicks) << c.blocks << c.ignoreParents << c.outerBlocks;
        EXPECT_EQ(probe.hits.size(), c.expectedOverlayHits);
    }
}

TEST(EventSystem, NonInteractableButtonStillConsumesTheTap) {
    // The button can be switched off directly or through a group on its parent window; both have
    // to show in IsInteractable and behave alike.
    for (const bool viaGroup : {false, true}) {
        UiWorld ui;
        DialogScene scene(ui);
        if (viaGroup) {
            scene.window->AddComponent<CanvasGroup>().SetInteractable(false);
        } else {
            scene.button->SetInteractable(false);
        }
        EXPECT_FALSE(scene.button->IsInteractable());
        ui.Tap({100, -100});
        EXPECT_EQ(scene.clicks, 0);
        EXPECT_TRUE(scene.probe->hits.empty()) << "the backdrop must not hear it";
    }
}

TEST(EventSystem, DisabledHandlerLetsTheClickBubbleUp) {
    UiWorld ui;
    DialogScene scene(ui);
    // Disabling the component differs from making it non-interactable: a disabled button is no
    // handler any more, so the click climbs to the backdrop. The button's graphic is still hit,
    // hence the name btn_Ok.
    scene.button->SetEnabled(false);
    ui.Tap({100, -100});
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_EQ(scene.probe->hits, std::vector<std::string>{"btn_Ok"});
}

TEST(EventSystem, HitTestsFollowRotationScaleAndMirroring) {
    struct Case {
        const char* what;
        Vector3 euler;
        Vector3 scale;
        Vector2 point;  // from the panel's centre
        bool hit;
    };
    // The panel reaches 50 units from its centre. Turned by 45 degrees, its tips lie at about
    // 70.7, so (0, 65) is inside, while (45, 45) is about 63.6 away along a direction where the
    // edge is now at 50. Scale 2 moves the edge to 100, past 90; scale 0.5 pulls it in to 25,
    // short of 40. A zero scale leaves no area to hit, even at the centre.
    const Case cases[] = {
        {"plain corner region", {0, 0, 0}, {1, 1, 1}, {45, 45}, true},
        {"rotated 45: the old corner is outside", {0, 0, 45}, {1, 1, 1}, {45, 45}, false},
        {"rotated 45: the new tip is inside", {0, 0, 45}, {1, 1, 1}, {0, 65}, true},
        {"scaled 2: twice as far still hits", {0, 0, 0}, {2, 2, 1}, {90, 0}, true},
        {"scaled 0.5", {0, 0, 0}, {0.5f, 0.5f, 1}, {40, 0}, false},
        {"mirrored about the vertical axis", {0, 180, 0}, {1, 1, 1}, {-45, 45}, true},
        {"flat scale", {0, 0, 0}, {0, 1, 1}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        SceneObject& panel = ui.Panel("img_Target", nullptr, {50, 50}, {100, 100});
        auto& probe = panel.AddComponent<ClickProbe>();
        panel.GetTransform().SetLocalEulerAngles(c.euler);
        panel.GetTransform().SetLocalScale(c.scale);
        // The offset is added to the panel's own position, so it stays relative to the point the
        // panel turns and scales about.
        ui.Tap(Vector2{50, 50} + c.point);
        EXPECT_EQ(probe.hits.size(), c.hit ? 1u : 0u) << c.what;
    }
}

TEST(EventSystem, TopmostGraphicWinsAcrossCanvasesAndSiblings) {
    UiWorld ui;
    SceneObject& first = ui.Panel("img_First", nullptr, {0, 0}, {200, 200});
    SceneObject& second = ui.Panel("img_Second", nullptr, {0, 0}, {200, 200});
    EXPECT_EQ(ui.events->Raycast(UiWorld::Screen({0, 0})), &second) << "later sibling on top";
    second.SetActive(false);
    EXPECT_EQ(ui.events->Raycast(UiWorld::Screen({0, 0})), &first);
    second.SetActive(true);

    // A second overlay canvas with a higher sort order lies over the first canvas.
    SceneObject& hudObject = SceneObject::Create("HUD");
    hudObject.AddComponent<RectTransform>();
    Canvas& hud = hudObject.AddComponent<Canvas>();
    hud.SetSortingOrder(5);
    SceneObject& counter = ui.Panel("img_Counter", &hudObject, {0, 0}, {50, 50});
    EXPECT_EQ(ui.events->Raycast(UiWorld::Screen({0, 0})), &counter);
    // Below the first canvas's order the counter no longer covers anything, and the later sibling
    // wins again.
    hud.SetSortingOrder(-5);
    EXPECT_EQ(ui.events->Raycast(UiWorld::Screen({0, 0})), &second);

    // Graphics that are not raycast targets are passed through.
    second.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(ui.events->Raycast(UiWorld::Screen({0, 0})), &first);
    // x = 250 lies beyond the panels' edge at 100, and an empty spot yields null.
    EXPECT_EQ(ui.events->Raycast(UiWorld::Screen({250, 0})), nullptr);
}

TEST(EventSystem, PointerOverInterfaceAndGlobalPresses) {
    UiWorld ui;
    ui.Panel("img_Bar", nullptr, {0, 350}, {600, 100});
    auto& in = Input::State();

    in.NewFrame();
    in.MouseMove(UiWorld::Screen({0, 350}));
    EXPECT_TRUE(ui.events->IsPointerOverGameObject());
    in.MouseMove(UiWorld::Screen({0, 0}));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());
    // The mouse still rests at the centre, off the bar, which spans y 300 to 400. The call without
    // an id therefore turns true because of the finger alone.
    in.FingerDown(3, UiWorld::Screen({10, 360}));
    EXPECT_TRUE(ui.events->IsPointerOverGameObject());
    EXPECT_TRUE(ui.events->IsPointerOverGameObject(3));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(-1));

    // A finger counts as button 0 only; mouse buttons 1 and 2 count for themselves.
    EXPECT_TRUE(EventSystem::GetPointerDown(0));
    EXPECT_FALSE(EventSystem::GetPointerDown(1));
    in.MouseButton(2, true);
    EXPECT_TRUE(EventSystem::GetPointerDown(2));
    // A new frame ends the "down" state but not the hold: GetPointerDown(0) turns false while
    // GetPointer(0) stays true until the finger lifts.
    in.NewFrame();
    EXPECT_FALSE(EventSystem::GetPointerDown(0));
    EXPECT_TRUE(EventSystem::GetPointer(0));
    in.FingerUp(3, UiWorld::Screen({10, 360}));
    in.MouseButton(2, false);
    EXPECT_TRUE(EventSystem::GetPointerUp(0));
    EXPECT_TRUE(EventSystem::GetPointerUp(2));
    EXPECT_FALSE(EventSystem::GetPointerUp(1));
}

TEST(EventSystem, MouseClicksLikeAFingerAndHandlerFailuresAreContained) {
    UiWorld ui;
    DialogScene scene(ui);
    // The throwing listener sits between the scene's counter and the second one, so the test
    // covers listeners on both sides of the failure. The exception must end up in the log and not
    // escape from Play.
    scene.button->onClick.AddListener([] { throw std::runtime_error("broken handler"); });
    int after = 0;
    scene.button->onClick.AddListener([&] { ++after; });
    ui.input.Click(UiWorld::Screen({100, -100}));
    ui.Play();
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_EQ(after, 1) << "listeners after a failing one still run";
    EXPECT_TRUE(ui.world.log.Contains("broken handler"));
}

TEST(EventSystem, SecondEventSystemSwitchesItselfOff) {
    UiWorld ui;
    auto& second = SceneObject::Create("EventSystem2").AddComponent<EventSystem>();
    EXPECT_FALSE(second.Enabled());
    // The first event system stays current; the newcomer does not replace it.
    EXPECT_EQ(EventSystem::Current(), ui.events);
}

}  // namespace
