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

}  // namespace
