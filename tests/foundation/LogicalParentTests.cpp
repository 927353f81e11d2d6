#include "engine/core/SceneManager.h"
#include "engine/ui/UiWorld.h"
#include "foundation/LogicalParent.h"

#include <gtest/gtest.h>

namespace {

using QueloTest::UiWorld;

TEST(LogicalParent, FollowsAnInterfaceAnchorWithItsOffset) {
    UiWorld ui;
    Engine::SceneObject& box = ui.Panel("img_Container", nullptr, {100, 0}, {200, 200});
    Engine::SceneObject& anchor = ui.Panel("btn_Shop", nullptr, {100, 50}, {40, 40});
    ui.world.Frame();
    Engine::RectTransform& container = *box.GetComponent<Engine::RectTransform>();

    const LogicalParent plain(container, anchor);
    const Engine::Vector3 at = plain.Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 50.0f, 1e-3f);
    EXPECT_EQ(at.z, 0.0f);

    const LogicalParent lifted(container, anchor, {0.0f, 10.0f, 0.0f});
    EXPECT_NEAR(lifted.Position().y, 60.0f, 1e-3f);
    EXPECT_NEAR(lifted.Position2D().x, 0.0f, 1e-3f);
    EXPECT_EQ(static_cast<Engine::SceneObject*>(lifted), &anchor);

    // It follows the anchor as it moves...
    anchor.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({150, 50});
    ui.world.Frame();
    EXPECT_NEAR(plain.Position().x, 50.0f, 1e-3f);
    // ...and falls back to where the anchor stood at construction once it is gone.
    Engine::SceneManager::Current().Destroy(anchor);
    EXPECT_NEAR(plain.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(lifted.Position().y, 50.0f, 1e-3f);
}

TEST(LogicalParent, AnchorWithoutCanvasFails) {
    UiWorld ui;
    Engine::SceneObject& box = ui.Panel("img_Container", nullptr, {0, 0}, {200, 200});
    Engine::SceneObject& loose = Engine::SceneObject::Create("Loose");
    loose.AddComponent<Engine::RectTransform>();
    const Engine::RectTransform& container = *box.GetComponent<Engine::RectTransform>();
    try {
        (void)LogicalParent::CalculatePosition(container, loose);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Unable to find root canvas! Loose");
    }
    // Without a camera a world anchor cannot be placed; the conversion falls back to zero.
    Engine::SceneObject& world = Engine::SceneObject::Create("Patient");
    const LogicalParent follower(*box.GetComponent<Engine::RectTransform>(), world);
    EXPECT_EQ(follower.Position().x, 0.0f);
}

}  // namespace
