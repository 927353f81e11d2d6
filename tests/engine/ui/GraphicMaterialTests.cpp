/*
 * Checks how materials reach UI graphics, from the name in a scene file to the calls made on the
 * draw target. The first test loads scenes from in-memory JSON and expects a shared material for a
 * known path and a SceneDataError for an unknown one. The second draws three panels into
 * StyleRecorder and compares the whole sequence of style changes and quads. A material acts in two
 * ways there: it alters the quad's colour before the call, and it wraps the quad in a style that
 * is set before and put back to the default after.
 */
#include "engine/core/SceneDataError.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::DrawStyle;
using Engine::Material;

/// Keeps the colour of every quad and every style change, in order.
class StyleRecorder final : public Engine::Draw2D {
public:
    // Style entries leave the colour at its default and drawing entries leave the style at its
    // default, so the test can compare every field of every entry without looking at the kind.
    struct Op {
        std::string kind;
        Color color;
        DrawStyle style;
    };
    void FillRect(const Engine::Rect&, Color color) override { ops.push_back({"fill", color, {}}); }
    void DrawTexture(const Engine::Texture&, const Engine::Rect&, const Engine::Rect&,
                     Color tint) override {
        ops.push_back({"texture", tint, {}});
    }
    void DrawQuad(const std::array<Engine::Vector2, 4>&, const Engine::Texture*,
                  const std::array<Engine::Vector2, 4>&, Color tint) override {
        ops.push_back({"quad", tint, {}});
    }
    void DrawText(const Engine::Font&, int, std::string_view, Engine::Vector2,
                  Color color) override {
        ops.push_back({"text", color, {}});
    }
    // Clips are left out of the recording, so they cannot disturb the expected sequence.
    void PushClip(const Engine::Rect&) override {}
    void PopClip() override {}
    void SetStyle(const DrawStyle& style) override { ops.push_back({"style", {}, style}); }

    std::vector<Op> ops;
};

TEST(GraphicMaterial, SceneFilesNameMaterialsByResourcePath) {
    // Registration comes before loading because the scene refers to its components by type name.
    Engine::RegisterRenderComponents();
    Engine::RegisterUiComponents();
    QueloTest::SceneWorld world;
    world.AddResource("Scenes/Greyed", R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "img_Locked", "components": [{"type": "RectTransform"},
            {"type": "Image", "material": "Materials/UIBlackWhite"}]}]}]})");
    // The scene is loaded by its bare name, while its resource was added under the Scenes/ prefix.
    world.scenes.LoadScene("Greyed");
    const auto* image =
        Engine::SceneObject::Find("Canvas")->FindChild("img_Locked")->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    // The very material every other user of the path gets.
    EXPECT_EQ(image->GetMaterial(), Material::Load("Materials/UIBlackWhite"));
    EXPECT_TRUE(image->GetMaterial()->Greyscale());

    world.AddResource("Scenes/Unknown", R"({"objects": [{"name": "img", "components": [
        {"type": "RectTransform"}, {"type": "Image", "material": "Materials/Nowhere"}]}]})");
    // A try block is used so that the message can be examined too: it has to name the missing
    // path. If nothing is thrown, ADD_FAILURE reports it; an exception of another type is not
    // caught here and fails the test through GoogleTest.
    try {
        world.scenes.LoadScene("Unknown");
        ADD_FAILURE() << "a missing material was accepted";
    } catch (const Engine::SceneDataError& e) {
        EXPECT_NE(std::string(e.what()).find("Materials/Nowhere"), std::string::npos) << e.what();
    }
}

TEST(GraphicMaterial, StyleIsSetAroundEachGraphicWithAMaterialOnly) {
    QueloTest::UiWorld ui;
    auto& plain = ui.Panel("img_Plain", nullptr, {-100, 0}, {50, 50});
    auto& greyed = ui.Panel("img_Grey", nullptr, {0, 0}, {50, 50});
    auto& glowing = ui.Panel("img_Glow", nullptr, {100, 0}, {50, 50});
    const Color orange(0.9f, 0.4f, 0.1f);
    // The same starting colour on the three panels means that any difference in the recorded quads
    // comes from the materials.
    for (auto* o : {&plain, &greyed, &glowing}) {
        o->GetComponent<Engine::Image>()->SetColor(orange);
    }
    greyed.GetComponent<Engine::Image>()->SetMaterial(Material::Load("Materials/UIBlackWhite"));
    auto glow = std::make_shared<Material>("Glow");
    glow->SetBlend(Engine::BlendMode::Additive);
    // White at half alpha leaves red, green and blue unchanged when multiplied in and halves the
    // opacity, so the glowing quad is expected at alpha 0.5.
    glow->SetColor("_Color", Color(1, 1, 1, 0.5f));
    glowing.GetComponent<Engine::Image>()->SetMaterial(glow);
    // Runs a step before drawing, so the canvas has taken in the new panels and materials.
    ui.Step();

    StyleRecorder target;
    Engine::UiRenderer::DrawScreenCanvases(target);
    // The weighted grey of the orange: 0.2691 + 0.2348 + 0.0114 = 0.5153, used for the three
    // channels alike.
    const float l = 0.299f * orange.r + 0.587f * orange.g + 0.114f * orange.b;
    const DrawStyle grey{Engine::BlendMode::Alpha, true};
    const DrawStyle additive{Engine::BlendMode::Additive, false};
    // The plain panel draws with no style entry around it. The reset after the grey panel stays in
    // the list even though another style follows at once, so leaving out such a reset would change
    // the count and fail the test.
    const std::vector<StyleRecorder::Op> expected = {
        {"quad", orange, {}},
        {"style", {}, grey},
        {"quad", Color(l, l, l), {}},
        {"style", {}, {}},
        {"style", {}, additive},
        {"quad", Color(orange.r, orange.g, orange.b, 0.5f), {}},
        {"style", {}, {}},
    };
    // Must be an ASSERT: with fewer recorded entries than expected, the loop below would read past
    // the end of target.ops.
    ASSERT_EQ(target.ops.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(target.ops[i].kind, expected[i].kind) << i;
        EXPECT_TRUE(target.ops[i].style == expected[i].style) << i;
        EXPECT_NEAR(target.ops[i].color.r, expected[i].color.r, 1e-5f) << i;
        EXPECT_NEAR(target.ops[i].color.g, expected[i].color.g, 1e-5f) << i;
        EXPECT_NEAR(target.ops[i].color.b, expected[i].color.b, 1e-5f) << i;
        EXPECT_NEAR(target.ops[i].color.a, expected[i].color.a, 1e-5f) << i;
    }
}

}  // namespace
