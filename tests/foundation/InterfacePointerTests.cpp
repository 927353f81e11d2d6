#include "engine/ui/UiWorld.h"
#include "foundation/InterfacePointerExtension.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using QueloTest::UiWorld;

TEST(InterfacePointerExtension, FirstFingerOrElseTheMouse) {
    UiWorld ui;
    Engine::SceneObject& bar = ui.Panel("img_Bar", nullptr, {0, 350}, {600, 100});
    auto& in = Engine::Input::State();
    in.NewFrame();
    std::vector<Engine::SceneObject*> hits;

    in.MouseMove(UiWorld::Screen({0, 0}));
    EXPECT_FALSE(InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*ui.events));
    // On the desktop the mouse alone counts.
    in.MouseMove(UiWorld::Screen({0, 350}));
    EXPECT_TRUE(InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*ui.events, hits));
    EXPECT_EQ(hits, std::vector<Engine::SceneObject*>{&bar});

    // A finger decides once it is down, wherever the mouse is.
    in.FingerDown(1, UiWorld::Screen({0, -200}));
    EXPECT_FALSE(InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*ui.events, hits));
    EXPECT_TRUE(hits.empty());
    in.FingerDown(2, UiWorld::Screen({0, 350}));  // the second finger does not count
    EXPECT_FALSE(InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*ui.events));
}

}  // namespace
