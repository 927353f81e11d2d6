/*
 * Draws one sliced panel per table row into a recorder instead of a picture, then checks the
 * recorded rectangles, so a failure points at the slicing arithmetic rather than at pixels. A row
 * gets its own world, is stepped one frame and is drawn through the canvas renderer, which hands
 * its pieces to the recorder in drawing order; the checks on the first and last piece rely on that
 * order. A second test loads a small scene and checks that the picture, the slicing and the border
 * arrive from its JSON.
 */
#include "engine/core/SceneWorld.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector4;

/// Keeps every textured quad as its screen rectangle and its texture rectangle.
class QuadRecorder final : public Engine::Draw2D {
public:
    struct Piece {
        Rect screen;
        Rect uv;  // u from the left, v from the top
    };
    void FillRect(const Rect&, Engine::Color) override {}
    void DrawTexture(const Engine::Texture&, const Rect&, const Rect&, Engine::Color) override {}
    // Only pieces that arrive through this call are counted; the other drawing calls are dropped.
    // Reducing the corners to their bounds loses nothing while the panel is unrotated.
    void DrawQuad(const std::array<Vector2, 4>& corners, const Engine::Texture*,
                  const std::array<Vector2, 4>& uvs, Engine::Color) override {
        pieces.push_back({Bounds(corners), Bounds(uvs)});
    }
    void DrawText(const Engine::Font&, int, std::string_view, Vector2, Engine::Color) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}

    std::vector<Piece> pieces;

private:
    // Corner order does not matter, because the extremes are searched from the first corner on.
    // The y of the result is the smaller one: the bottom edge for a screen rectangle, but the top
    // edge for a texture rectangle, whose v runs downwards.
    static Rect Bounds(const std::array<Vector2, 4>& p) {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const auto& v : p) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// The pixels stay zero because only the rectangles are looked at; the size matters, as it turns a
// border in texels into a fraction of the texture.
std::shared_ptr<Engine::Sprite> Picture(int size, Vector4 border) {
    auto texture = std::make_shared<Engine::Texture>(
        "panel", size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4)));
    auto sprite = Engine::Sprite::Create(texture);
    sprite->SetBorder(border);
    return sprite;
}

struct SliceCase {
    const char* what;
    Vector2 size;          // the image's rectangle
    Vector4 spriteBorder;  // on the 96-px picture
    Vector4 imageBorder;   // on the image; zero: the sprite's
    Vector4 drawnBorder;   // left, bottom, right, top in screen pixels
    // Columns left times rows left: 3 x 3 = 9 with a full border, 2 x 3 = 6 without a middle
    // column, 1 x 3 = 3 without side borders.
    std::size_t pieces;
};

TEST(SlicedImage, CornersKeepTheirSizeAndOnlyTheMiddleStretches) {
    // In the "too narrow" row the side borders need 32 + 32 = 64 px but have 40, so both shrink by
    // 40 / 64 to 20 px, while top and bottom keep their 32 px in the height of 150.
    const SliceCase cases[] = {
        {"wide panel", {300, 150}, {32, 32, 32, 32}, {}, {32, 32, 32, 32}, 9},
        {"uneven border", {200, 120}, {10, 20, 30, 40}, {}, {10, 20, 30, 40}, 9},
        {"the image's own border wins",
         {200, 120},
         {32, 32, 32, 32},
         {8, 8, 8, 8},
         {8, 8, 8, 8},
         9},
        // Narrower than its two side borders: they shrink alike and the middle column is gone.
        {"too narrow", {40, 150}, {32, 32, 32, 32}, {}, {20, 32, 20, 32}, 6},
        {"only top and bottom", {200, 200}, {0, 24, 0, 24}, {}, {0, 24, 0, 24}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QueloTest::UiWorld ui;
        auto& o = ui.Panel("img_Panel", nullptr, {0, 0}, c.size);
        auto* image = o.GetComponent<Engine::Image>();
        image->SetSprite(Picture(96, c.spriteBorder));
        image->SetBorder(c.imageBorder);
        image->SetType(Engine::Image::Type::Sliced);
        ui.Step();
        QuadRecorder target;
        Engine::UiRenderer::DrawScreenCanvases(target);
        // Has to be an ASSERT: front() and back() below need at least one piece.
        ASSERT_EQ(target.pieces.size(), c.pieces);

        // The canvas centre is at 300,400 on the screen, so the 300 x 150 panel starts at 150,325.
        const Vector2 bottomLeft = QueloTest::UiWorld::Screen({-c.size.x / 2, -c.size.y / 2});
        float area = 0;
        for (const auto& p : target.pieces) {
            area += p.screen.width * p.screen.height;
        }
        // A gap between pieces would make the sum too small and an overlap would make it too
        // large.
        EXPECT_NEAR(area, c.size.x * c.size.y, 0.5f) << "the pieces tile the rectangle";
        // The first piece is the bottom-left corner: it shows the picture's own corner.
        const auto& corner = target.pieces.front();
        EXPECT_NEAR(corner.screen.x, bottomLeft.x, 0.01f);
        EXPECT_NEAR(corner.screen.y, bottomLeft.y, 0.01f);
        // An x of zero stands for "no border on the image", so a row that gives the image a border
        // needs a left side above zero.
        const Vector4 used = c.imageBorder.x > 0 ? c.imageBorder : c.spriteBorder;
        // With only top and bottom borders there is no corner piece: the first piece spans the
        // full width, and just its position is checked.
        if (c.drawnBorder.x > 0 && c.drawnBorder.y > 0) {
            EXPECT_NEAR(corner.screen.width, c.drawnBorder.x, 0.01f);
            EXPECT_NEAR(corner.screen.height, c.drawnBorder.y, 0.01f);
            EXPECT_NEAR(corner.uv.x, 0.0f, 1e-5f);
            // The texture part follows the border as set, not as drawn: the corner squeezed to 20
            // px still shows 32 / 96 of the picture.
            EXPECT_NEAR(corner.uv.width, used.x / 96.0f, 1e-5f);
            EXPECT_NEAR(corner.uv.y + corner.uv.height, 1.0f, 1e-5f) << "bottom row of texels";
            EXPECT_NEAR(corner.uv.height, used.y / 96.0f, 1e-5f);
        }
        // The last piece is the top-right corner.
        const auto& last = target.pieces.back();
        EXPECT_NEAR(last.screen.x + last.screen.width, bottomLeft.x + c.size.x, 0.01f);
        EXPECT_NEAR(last.screen.y + last.screen.height, bottomLeft.y + c.size.y, 0.01f);
        if (c.drawnBorder.z > 0 && c.drawnBorder.w > 0) {
            EXPECT_NEAR(last.screen.width, c.drawnBorder.z, 0.01f);
            EXPECT_NEAR(last.screen.height, c.drawnBorder.w, 0.01f);
            EXPECT_NEAR(last.uv.width, used.z / 96.0f, 1e-5f);
            EXPECT_NEAR(last.uv.y, 0.0f, 1e-5f) << "top row of texels";
        }
    }
}

TEST(SlicedImage, SceneFilesNameThePictureTheSlicingAndTheBorder) {
    // The scene names its components by type, so the types are registered before it is loaded.
    Engine::RegisterRenderComponents();
    Engine::RegisterUiComponents();
    QueloTest::SceneWorld world;
    world.AddResource("Scenes/Panel", R"({"objects": [{"name": "PanelCanvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "img_Panel", "components": [{"type": "RectTransform"},
            {"type": "Image", "sprite": "Art/Panels/panel_Dialog", "imageType": "Sliced",
             "border": [48, 40, 48, 44]}]}]}]})");
    world.scenes.LoadScene("Panel");
    const auto* canvas = Engine::SceneObject::Find("PanelCanvas");
    const auto* image = canvas->FindChild("img_Panel")->GetComponent<Engine::Image>();
    ASSERT_NE(image->GetSprite(), nullptr) << "the shipped dialog panel";
    EXPECT_EQ(image->GetType(), Engine::Image::Type::Sliced);
    // The border is listed left, bottom, right, top. Left and right are both 48, so the two
    // differing sides, 40 and 44, are the ones that would reveal a swapped order.
    EXPECT_EQ(image->SliceBorder().y, 40.0f);
    EXPECT_EQ(image->SliceBorder().w, 44.0f);
}

}  // namespace
