// The pixel operations: laying a texture over another (inside both only) and scaling.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "world_view/effects/TextureActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Engine::Color32;
using Engine::Texture;
using namespace QueloHospitalMobile::Hospital::UI::TextureActions;

// A texture whose pixel (x, y) is (x, y, k, a).
std::shared_ptr<Texture> Numbered(int w, int h, std::uint8_t k, std::uint8_t a = 255) {
    // Red and green carry the pixel's own coordinates, so a copied pixel tells where it came from;
    // k tells which texture. Rows are appended one after another with x running fastest.
    // Coordinates are cut to 8 bits, so they stay unique only up to 256 pixels a side.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), k, a});
        }
    }
    return std::make_shared<Texture>("t", w, h, std::move(rgba));
}

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(TextureCombine, TheOverlayIsWrittenWhereBothTexturesHavePixels_Table) {
    struct Case {
        float ox, oy;
    };
    // Inside, overhanging each edge, and entirely outside.
    const Case cases[] = {{1, 1}, {-1, -1}, {3, 3}, {-2, 2}, {2.7f, 0.2f}, {10, 10}, {-10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ox) + ", " + std::to_string(c.oy));
        auto background = Numbered(4, 4, 0);
        // With merging off, the overlay's pixels replace the background's even at alpha 0, so
        // covered pixels must end with alpha 0 as well.
        auto overlay = Numbered(2, 2, 200, 0);  // fully transparent
        TextureCombine::Combine(*background, *overlay, {c.ox, c.oy}, false, true);
        // The cast drops the fraction: the offset (2.7, 0.2) becomes (2, 0), and the overlay
        // covers x 2 to 3 and y 0 to 1.
        const int ox = static_cast<int>(c.ox);
        const int oy = static_cast<int>(c.oy);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // At (3, 3) just the corner pixel (3, 3) is covered and takes the overlay's (0,
                // 0); at (-1, -1) just (0, 0) is, and takes the overlay's (1, 1). At (-2, 2) the
                // overlay ends right at the left edge and covers nothing.
                const bool covered = x - ox >= 0 && x - ox < 2 && y - oy >= 0 && y - oy < 2;
                const Color32 expected = covered
                                             ? Color32(static_cast<std::uint8_t>(x - ox),
                                                       static_cast<std::uint8_t>(y - oy), 200, 0)
                                             : Color32(static_cast<std::uint8_t>(x),
                                                       static_cast<std::uint8_t>(y), 0, 255);
                EXPECT_TRUE(Same(background->GetPixel(x, y), expected)) << x << "," << y;
            }
        }
    }
}

TEST(TextureCombine, MergingBlendsTransparentOverlayPixelsAndLeavesTheOverlayAlone) {
    // An opaque black background leaves the overlay's share alone in the colour channels.
    auto background = std::make_shared<Texture>("b", 1, 1, std::vector<std::uint8_t>{0, 0, 0, 255});
    auto overlay =
        std::make_shared<Texture>("o", 1, 1, std::vector<std::uint8_t>{200, 100, 50, 51});
    TextureCombine::Combine(*background, *overlay, {0, 0}, true, true);
    const Color32 merged = background->GetPixel(0, 0);
    // 80 % of the way to the background.
    EXPECT_EQ(merged.r, 40);
    EXPECT_EQ(merged.g, 20);
    EXPECT_EQ(merged.b, 10);
    // Alpha is blended like the colours: 51 / 255 is 0.2, so 0.2 × 51 + 0.8 × 255 = 214.2, kept as
    // 214. Red is 0.2 × 200 = 40 in the same way.
    EXPECT_EQ(merged.a, 214);
    EXPECT_TRUE(Same(overlay->GetPixel(0, 0), Color32(200, 100, 50, 51)));
}

TEST(TextureScale, PointTakesTheSourcePixelsAtTheStepsAndBilinearBlends) {
    const auto source = Numbered(4, 4, 9);
    // The step is 4 / 2 = 2 source pixels, so targets 0 and 1 read sources 0 and 2, with no
    // averaging of the pixels between.
    const auto half = TextureScale::ScalePoint(*source, 2, 2);
    EXPECT_TRUE(Same(half->GetPixel(0, 0), Color32(0, 0, 9, 255)));
    EXPECT_TRUE(Same(half->GetPixel(1, 0), Color32(2, 0, 9, 255)));
    EXPECT_TRUE(Same(half->GetPixel(0, 1), Color32(0, 2, 9, 255)));
    EXPECT_TRUE(Same(half->GetPixel(1, 1), Color32(2, 2, 9, 255)));
    EXPECT_EQ(half->GetFilter(), Texture::Filter::Point);

    const auto pair = std::make_shared<Texture>(
        "p", 2, 1, std::vector<std::uint8_t>{0, 0, 0, 255, 100, 200, 40, 255});
    // The step is 2 / 4 = 0.5: target 1 reads position 0.5 and gets half of 100. Target 3 reads
    // 1.5, past the last pixel, and must hold that pixel's value instead of reading beyond the
    // row.
    const auto wide = TextureScale::ScaleBilinear(*pair, 4, 1);
    EXPECT_EQ(wide->GetPixel(0, 0).r, 0);
    EXPECT_EQ(wide->GetPixel(1, 0).r, 50);
    EXPECT_EQ(wide->GetPixel(2, 0).r, 100);
    EXPECT_EQ(wide->GetPixel(3, 0).g, 200);
    EXPECT_EQ(wide->GetFilter(), Texture::Filter::Bilinear);

    // Zero, negative and too large sizes must be refused by both functions with the same exception
    // type.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 4}, {4, -1}, {8193, 1}}) {
        EXPECT_THROW((void)TextureScale::ScalePoint(*source, w, h), std::invalid_argument);
        EXPECT_THROW((void)TextureScale::ScaleBilinear(*source, w, h), std::invalid_argument);
    }
}

}  // namespace
