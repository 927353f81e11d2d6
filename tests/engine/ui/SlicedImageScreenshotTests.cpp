// Sliced panels drawn offscreen with the software renderer, the way the game draws its dialogs:
// where two of the nine pieces meet, the pixels must be the panel's own colour, at any size,
// place and scale (a canvas scaled to the window puts the pieces' edges between pixels).
#include "support/TempDir.h"

#include "engine/math/Vector3.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector4;

constexpr int kPicture = 24;
constexpr float kBorder = 8.0f;
constexpr int kOutline = 2;  // texels of dark outline around the picture
constexpr std::uint8_t kFill[3] = {200, 120, 40};
constexpr std::uint8_t kEdge[3] = {60, 30, 10};

/// A 24-px panel: one fill colour inside a dark two-texel outline, sliced 8 px from each side.
std::shared_ptr<Engine::Sprite> PanelPicture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPicture * kPicture * 4));
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const bool edge = x < kOutline || y < kOutline || x >= kPicture - kOutline ||
                              y >= kPicture - kOutline;
            const std::uint8_t* c = edge ? kEdge : kFill;
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kPicture + x) * 4)];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    }
    auto sprite = Engine::Sprite::Create(
        std::make_shared<Engine::Texture>("panel", kPicture, kPicture, std::move(pixels)));
    sprite->SetBorder({kBorder, kBorder, kBorder, kBorder});
    return sprite;
}

struct SeamCase {
    const char* what;
    float scale;     // of the panel's parent, as a canvas scaler scales a dialog
    Vector2 offset;  // of the panel's centre from the screen's, in the parent's units
    Vector2 size;    // the panel's rectangle, in the parent's units
};

TEST(SlicedImageScreenshot, WherePiecesMeetThePixelsAreThePanelsColour_Table) {
    const SeamCase cases[] = {
        {"whole pixels", 1.0f, {0, 0}, {200, 120}},
        {"between pixels", 1.0f, {-30.3f, 20.6f}, {161.7f, 93.3f}},
        {"the default window's scale", 0.51f, {13.7f, -41.2f}, {413.0f, 251.0f}},
        {"two thirds", 0.68f, {-7.45f, 3.35f}, {333.3f, 177.7f}},
        {"enlarged", 1.37f, {11.1f, -9.9f}, {187.3f, 121.9f}},
        // Smaller than its borders: they shrink alike and the middle is gone.
        {"smaller than its borders", 0.83f, {3.3f, 2.7f}, {13.3f, 11.1f}},
    };
    const auto picture = PanelPicture();
    auto renderer = Engine::SdlRenderer::Offscreen(static_cast<int>(QueloTest::UiWorld::kWidth),
                                                   static_cast<int>(QueloTest::UiWorld::kHeight));
    QueloTest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QueloTest::UiWorld ui;
        auto& scaled = ui.Panel("Scaled", nullptr, {0, 0},
                                {QueloTest::UiWorld::kWidth, QueloTest::UiWorld::kHeight}, false);
        scaled.GetTransform().SetLocalScale({c.scale, c.scale, 1.0f});
        auto& panel = ui.Panel("img_Panel", &scaled, c.offset, c.size);
        auto* image = panel.GetComponent<Engine::Image>();
        image->SetSprite(picture);
        image->SetType(Engine::Image::Type::Sliced);
        ui.Step();
        auto drawing = Engine::Renderer::ScreenOverlay().Add(
            [](Engine::Draw2D& target) { Engine::UiRenderer::DrawScreenCanvases(target); });
        const auto file = dir / "sliced.png";
        renderer->SaveScreenshot(file);
        if (const char* keep = std::getenv("QH_KEEP_SHOT")) {
            renderer->SaveScreenshot(std::string(keep) + "-sliced-" + std::to_string(&c - cases) +
                                     ".png");
        }
        const auto shot = Engine::Texture::LoadFile(file);
        ASSERT_NE(shot, nullptr);

        // The panel's edges and the lines between its pieces, in screen pixels (y up).
        const Vector2 centre = QueloTest::UiWorld::Screen(c.offset * c.scale);
        const Vector2 half = c.size * (0.5f * c.scale);
        const float borderX = std::min(kBorder, c.size.x / 2) * c.scale;
        const float borderY = std::min(kBorder, c.size.y / 2) * c.scale;
        const float left = centre.x - half.x, right = centre.x + half.x;
        const float bottom = centre.y - half.y, top = centre.y + half.y;
        const float columns[2] = {left + borderX, right - borderX};
        const float rows[2] = {bottom + borderY, top - borderY};
        // Clear of the outline (and the pixel that filtering blends into it).
        const float inset = static_cast<float>(kOutline) * borderX / kBorder + 1.5f;

        int checked = 0;
        std::string first;
        auto check = [&](int x, int y) {
            const int row = shot->Height() - 1 - y;
            const std::uint8_t* p =
                &shot->Pixels()[static_cast<std::size_t>((row * shot->Width() + x) * 4)];
            ++checked;
            const bool fill = std::abs(p[0] - kFill[0]) <= 8 && std::abs(p[1] - kFill[1]) <= 8 &&
                              std::abs(p[2] - kFill[2]) <= 8;
            if (!fill && first.empty()) {
                first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                        std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                        std::to_string(p[2]);
            }
            return fill;
        };
        int wrong = 0;
        // Two pixel columns either side of each line between pieces, up the panel's inside.
        for (const float line : columns) {
            for (int x = static_cast<int>(std::floor(line)) - 2;
                 x <= static_cast<int>(std::floor(line)) + 1; ++x) {
                if (x < left + inset || x + 1 > right - inset) {
                    continue;
                }
                for (int y = static_cast<int>(std::ceil(bottom + inset));
                     y + 1 <= static_cast<int>(std::floor(top - inset)); ++y) {
                    wrong += check(x, y) ? 0 : 1;
                }
            }
        }
        // Two pixel rows either side of each line, across the panel's inside.
        for (const float line : rows) {
            for (int y = static_cast<int>(std::floor(line)) - 2;
                 y <= static_cast<int>(std::floor(line)) + 1; ++y) {
                if (y < bottom + inset || y + 1 > top - inset) {
                    continue;
                }
                for (int x = static_cast<int>(std::ceil(left + inset));
                     x + 1 <= static_cast<int>(std::floor(right - inset)); ++x) {
                    wrong += check(x, y) ? 0 : 1;
                }
            }
        }
        EXPECT_GT(checked, 8) << "the lines between the pieces were looked at";
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels; the first: " << first;
    }
}

}  // namespace
