#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "core/resources/PictureReadAhead.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/reset/ResetList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A resources folder of a large picture (300 x 400), a small one (16 x 16), a material showing
// a copy of the large one and a damaged picture; the engine's caches start empty and end so.
class PictureReadAheadTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t kLarge = 300 * 400;
    static constexpr std::uint64_t kSmall = 16 * 16;

    void SetUp() override {
        Engine::ResetList::ResetAll();
        const fs::path art = dir / "resources/Art/Ahead";
        fs::create_directories(art);
        fs::create_directories(dir / "resources/Materials");
        fs::copy_file(QueloTest::TestDataDir() / "fuzz/texture_decode/small.png",
                      art / "large.png");
        fs::copy_file(QueloTest::TestDataDir() / "fuzz/texture_decode/small.png", art / "wall.png");
        fs::copy_file(QueloTest::TestDataDir() / "render/white_disc.png", art / "small.png");
        std::ofstream(art / "damaged.png") << "\x89PNG\r\n\x1a\n not a picture";
        std::ofstream(dir / "resources/Materials/Wall.json") << R"({"texture": "Art/Ahead/wall"})";
        Engine::Resources::SetRoot(dir / "resources");
    }
    /// Nothing read yet (the reset forgets the resources folder too).
    void Forget() {
        Engine::ResetList::ResetAll();
        Engine::Resources::SetRoot(dir / "resources");
    }
    void TearDown() override {
        Engine::Resources::SetRoot({});
        Engine::ResetList::ResetAll();
    }

    static Engine::Template Parse(const char* path, const char* json) {
        return Engine::Template(path, std::make_shared<const nlohmann::ordered_json>(
                                          nlohmann::ordered_json::parse(json)));
    }
    /// The pixels decoded by `read`.
    template <class Read>
    static std::uint64_t Decoding(Read&& read) {
        const std::uint64_t before = Engine::Texture::DecodedPixels();
        read();
        return Engine::Texture::DecodedPixels() - before;
    }

    QueloTest::TempDir dir;
};

// Two templates naming pictures and a material at any depth, some twice, some missing or
// damaged; each step stops once it has decoded its share, and what it read is what the copies
// then find read.
TEST_F(PictureReadAheadTest, EachStepReadsItsShareOfTheNamedPicturesOnce) {
    const Engine::Template tower = Parse("Prefabs/Tower", R"({
        "name": "Tower",
        "components": [{"type": "SpriteRenderer", "sprite": "Art/Ahead/large"}],
        "children": [
            {"name": "Sign", "components": [{"type": "Image", "sprite": "Art/Ahead/small"},
                                            {"type": "Text", "text": "Art/Ahead/large"}]},
            {"name": "Front", "components": [{"type": "MeshRenderer", "material": "Materials/Wall"},
                                             {"type": "MeshRenderer", "material": {"texture": "Art/Ahead/small"}}]},
            {"name": "Broken", "components": [{"type": "Image", "sprite": "Art/Ahead/damaged"},
                                              {"type": "Image", "sprite": "Art/Ahead/missing"},
                                              {"type": "MeshRenderer", "material": "Materials/Missing"}]}
        ]})");
    const Engine::Template floor = Parse("Prefabs/Floor", R"({
        "name": "Floor",
        "components": [{"type": "MeshRenderer", "material": "Materials/Wall"}],
        "children": [{"name": "Door", "components": [{"type": "SpriteRenderer", "sprite": "Art/Ahead/small"}]}]})");

    struct Case {
        std::uint64_t pixelsPerStep;
        // Pixels decoded by each step until none is pending.
        std::vector<std::uint64_t> steps;
    };
    const Case cases[] = {
        // A step ends on the picture that reaches its share, never in the middle of one.
        {1, {kLarge, kSmall, kLarge}},
        {kLarge, {kLarge, kSmall + kLarge}},
        {kLarge + 1, {kLarge + kSmall, kLarge}},
        {kLarge + kSmall + 1, {kLarge + kSmall + kLarge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerStep);
        Forget();
        PictureReadAhead ahead({tower, Engine::Template{}, floor}, c.pixelsPerStep);
        // The distinct names: two pictures and the damaged and missing ones, two materials.
        EXPECT_EQ(ahead.Pending(), 6u);
        std::vector<std::uint64_t> steps;
        for (int step = 0; step < 10 && ahead.Pending() > 0; ++step) {
            steps.push_back(Decoding([&] { ahead.Step(); }));
        }
        EXPECT_EQ(ahead.Pending(), 0u);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(Decoding([&] { ahead.Step(); }), 0u) << "nothing is read again";

        // The copies' components find every picture and the material read.
        EXPECT_EQ(Decoding([] {
                      EXPECT_NE(Engine::Texture::Load("Art/Ahead/large"), nullptr);
                      EXPECT_NE(Engine::Texture::Load("Art/Ahead/small"), nullptr);
                      EXPECT_EQ(Engine::Texture::Load("Art/Ahead/missing"), nullptr);
                      const auto wall = Engine::Material::Load("Materials/Wall");
                      ASSERT_NE(wall, nullptr);
                      EXPECT_NE(wall->MainTexture(), nullptr);
                  }),
                  0u);
        // A damaged picture is not kept: the copy that shows it still hears of it.
        EXPECT_THROW((void)Engine::Texture::Load("Art/Ahead/damaged"), Engine::RenderException);
    }
}

// A picture that an earlier copy read costs a step nothing, so the step goes on to the next.
TEST_F(PictureReadAheadTest, PicturesReadBeforeDoNotCountTowardsAStep) {
    const Engine::Template tower = Parse("Prefabs/Tower", R"({
        "name": "Tower",
        "components": [{"type": "SpriteRenderer", "sprite": "Art/Ahead/large"},
                       {"type": "MeshRenderer", "material": "Materials/Wall"},
                       {"type": "Image", "sprite": "Art/Ahead/small"}]})");
    ASSERT_EQ(Decoding([] { (void)Engine::Texture::Load("Art/Ahead/large"); }), kLarge);
    PictureReadAhead ahead({tower}, kSmall);
    EXPECT_EQ(ahead.Pending(), 3u);
    EXPECT_EQ(Decoding([&] { ahead.Step(); }), kSmall) << "past the large picture";
    EXPECT_EQ(ahead.Pending(), 1u);
    EXPECT_EQ(Decoding([&] { ahead.Step(); }), kLarge) << "the material's picture";
    EXPECT_EQ(ahead.Pending(), 0u);
}

}  // namespace
