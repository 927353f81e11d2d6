/*
 * Checks Texture::Decode and Texture::LoadFile on small files from the test data directory. One
 * test decodes a good PNG, then damages copies of its bytes and expects a RenderException for them
 * and for input that is not a PNG. The other loads a picture and walks its RGBA bytes, comparing
 * the colour hidden under fully transparent pixels with the alpha around them.
 */
#include "support/TestPaths.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Engine::RenderException;
using Engine::Texture;

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Texture, DecodesPngAndRefusesEverythingElse) {
    const auto png = ReadAll(QueloTest::TestDataDir() / "fuzz/texture_decode/small.png");
    // The PNG signature and the header chunk's length and type fill bytes 0 to 15, and the width
    // is the big-endian number in bytes 16 to 19, so the edits below need a file longer than that.
    ASSERT_GT(png.size(), 24u);
    const auto texture = Texture::Decode("small", png);
    EXPECT_EQ(texture->Pixels().size(),
              static_cast<std::size_t>(texture->Width()) * texture->Height() * 4);

    auto huge = png;
    huge[16] = 0x00;
    huge[17] = 0x01;  // 65536 pixels wide
    auto cut = png;
    cut.resize(png.size() / 2);
    // A BMP header with an absurd size, once found by the fuzzer: it must never reach a decoder.
    const std::string bmp = "BM\x89PN\x00\x01\x90\x08\x06\x00\x00\x00\x14u]{\x00\x00\x05SIDATx";
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> refused = {
        {"empty", {}},
        {"bmp", std::vector<std::uint8_t>(bmp.begin(), bmp.end())},
        {"too wide", huge},
        {"cut short", cut},
    };
    for (const auto& [name, bytes] : refused) {
        EXPECT_THROW((void)Texture::Decode(name, bytes), RenderException) << name;
    }
}

TEST(Texture, TransparentPixelsTakeTheColourOfTheirVisibleNeighbours) {
    // A white disc on transparent black, as vector pictures are rendered.
    const auto texture = Texture::LoadFile(QueloTest::TestDataDir() / "render/white_disc.png");
    const int w = texture->Width();
    const int h = texture->Height();
    const auto& p = texture->Pixels();
    auto alpha = [&](int x, int y) {
        // Outside the picture counts as transparent, so pixels on the edge need no case of their
        // own.
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : p[(y * w + x) * 4 + 3];
    };
    int bled = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) != 0) {
                continue;
            }
            bool besideVisible = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    besideVisible = besideVisible || alpha(x + dx, y + dy) != 0;
                }
            }
            const std::uint8_t* rgb = &p[(y * w + x) * 4];
            // Beside the disc a pixel is as white as the disc; far from it nothing changes.
            const int expected = besideVisible ? 255 : 0;
            EXPECT_EQ(rgb[0], expected) << x << "," << y;
            EXPECT_EQ(rgb[1], expected) << x << "," << y;
            EXPECT_EQ(rgb[2], expected) << x << "," << y;
            bled += besideVisible;
        }
    }
    // Without this a picture with no transparent pixel beside the disc would pass the loop having
    // tested nothing.
    EXPECT_GT(bled, 20) << "the disc has a transparent ring around it";
}

}  // namespace
