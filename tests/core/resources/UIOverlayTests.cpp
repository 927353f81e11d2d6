/*
 * Checks that a UIOverlay component gives the overlay material to the graphics below its object
 * and leaves the object's own graphic alone. Each test builds a small widget tree in its own
 * SceneWorld, adds the component last and runs one frame before comparing materials. The first
 * test also switches the component off and on to see the material applied again.
 */
#include "core/resources/SpriteResources.h"
#include "core/resources/UIOverlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::SceneObject;

SceneObject& Widget(const char* name, SceneObject* parent) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.AddComponent<Engine::RectTransform>();
    o.AddComponent<Engine::Image>();
    return o;
}

// Runs on the shipped resources: the overlay material is resources/Materials/UIOverlay.json.
TEST(UIOverlay, EveryDescendantGetsTheOverlayMaterialButNotTheObjectItself) {
    QueloTest::SceneWorld world;
    const auto overlay = SpriteResources::Instance().GetOverlayShader();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, Engine::Material::Load("Materials/UIOverlay"));

    SceneObject& panel = Widget("panel_Info", nullptr);
    const auto own = std::make_shared<Engine::Material>("Own");
    panel.GetComponent<Engine::Image>()->SetMaterial(own);
    SceneObject& button = Widget("btn_Close", &panel);
    SceneObject& icon = Widget("img_Icon", &button);
    SceneObject& hidden = Widget("img_Hidden", &panel);
    // Inactive on purpose: the overlay has to reach descendants that are not shown yet.
    hidden.SetActive(false);
    SceneObject& label = SceneObject::Create("txt_Title", &button);
    label.AddComponent<Engine::RectTransform>();
    label.AddComponent<Engine::Text>();
    SceneObject::Create("empty", &panel);  // no graphic: nothing to change

    panel.AddComponent<QueloHospitalMobile::UIOverlay>();
    world.Frame();
    EXPECT_EQ(panel.GetComponent<Engine::Image>()->GetMaterial(), own);
    for (SceneObject* o : {&button, &icon, &hidden, &label}) {
        // Looking up the base type Graphic finds the Image of the widgets and the Text of the
        // label alike.
        EXPECT_EQ(o->GetComponent<Engine::Graphic>()->GetMaterial(), overlay) << o->Name();
    }

    // Enabled again, it puts the overlay back on what was changed meanwhile.
    icon.GetComponent<Engine::Image>()->SetMaterial(own);
    auto* component = panel.GetComponent<QueloHospitalMobile::UIOverlay>();
    // Switching off first makes the next call a real change of state. No frame runs afterwards, so
    // the material must be back by the time SetEnabled returns.
    component->SetEnabled(false);
    component->SetEnabled(true);
    EXPECT_EQ(icon.GetComponent<Engine::Image>()->GetMaterial(), overlay);
}

TEST(UIOverlay, AnObjectWithoutDescendantsKeepsItsGraphic) {
    QueloTest::SceneWorld world;
    SceneObject& alone = Widget("img_Alone", nullptr);
    alone.AddComponent<QueloHospitalMobile::UIOverlay>();
    world.Frame();
    // Widget sets no material, so null means the graphic was left untouched.
    EXPECT_EQ(alone.GetComponent<Engine::Image>()->GetMaterial(), nullptr);
}

}  // namespace
