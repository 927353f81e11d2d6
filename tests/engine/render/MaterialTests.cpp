/*
 * Covers materials read from JSON text and from files under the resources root. Parsing tests call
 * FromJson directly and look at the values or at the message of the exception. File tests write
 * into a temporary folder, which the fixture makes the resources root, and then go through Load,
 * which adds the lookup by path, the sharing of instances and its own way of failing. The last
 * test reads the materials that ship with the game.
 */
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::BlendMode;
using Engine::Color;
using Engine::Material;

// Creates missing folders and replaces a file that is already there. The stream is a temporary, so
// it is flushed and closed at the end of the statement and the text can be read straight away.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Each case runs in a process of its own, so the run-long material cache starts empty.
class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override { Engine::Resources::SetRoot(dir / "resources"); }
    // The root is static, so it must not go on pointing at a folder that is removed along with the
    // fixture.
    void TearDown() override { Engine::Resources::SetRoot({}); }

    QueloTest::TempDir dir;
};

TEST(Material, FromJson_ReadsStyleTintAndProperties) {
    const auto m = Material::FromJson(Engine::Json::Parse(R"({"name": "Glow", "blend": "additive",
        "greyscale": true, "floats": {"_Alpha": 0.5, "_Pulse": 2},
        "colors": {"_Color": [1, 0.5, 0]}})"));
    EXPECT_EQ(m->Name(), "Glow");
    EXPECT_EQ(m->Blend(), BlendMode::Additive);
    EXPECT_TRUE(m->Greyscale());
    EXPECT_FLOAT_EQ(m->GetFloat("_Pulse"), 2.0f);
    // The colour lists three numbers and no alpha; the 0.5 in the result comes from the "_Alpha"
    // float.
    EXPECT_EQ(m->Tint(), Color(1, 0.5f, 0, 0.5f));

    const auto moved = Material::FromJson(
        Engine::Json::Parse(R"({"textureOffset": [0.25, -1], "textureScale": [2, 3]})"));
    // Scale comes first, then offset: 0.5 * 2 + 0.25 = 1.25 and 0.5 * 3 - 1 = 0.5.
    EXPECT_EQ(moved->MapTextureCoordinate({0.5f, 0.5f}), Engine::Vector2(1.25f, 0.5f));

    // An empty object is valid and shows the defaults: coordinates unchanged, no texture, alpha
    // blending, white.
    const auto plain = Material::FromJson(Engine::Json::Parse("{}"));
    EXPECT_EQ(plain->MapTextureCoordinate({0.5f, 0.25f}), Engine::Vector2(0.5f, 0.25f));
    EXPECT_EQ(plain->MainTexture(), nullptr);
    EXPECT_EQ(plain->Blend(), BlendMode::Alpha);
    EXPECT_FALSE(plain->Greyscale());
    EXPECT_EQ(plain->Tint(), Color::White());
}

TEST(Material, FromJson_NamesTheMemberThatIsWrong) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Covers wrong types as well as well-typed values that are not accepted, such as an unknown
    // blend word, a colour with too few numbers or a texture that does not exist.
    const std::vector<Case> cases = {
        {R"([1, 2])", "material object"},
        {R"({"blend": "multiply"})", "\"blend\""},
        {R"({"blend": 1})", "\"blend\""},
        {R"({"greyscale": "yes"})", "\"greyscale\""},
        {R"({"name": 4})", "\"name\""},
        {R"({"floats": [1]})", "\"floats\""},
        {R"({"floats": {"_Alpha": "half"}})", "\"_Alpha\""},
        {R"({"colors": {"_Color": [1, 2]}})", "\"_Color\""},
        {R"({"shader": "fancy"})", "\"shader\""},
        {R"({"texture": 3})", "\"texture\""},
        {R"({"texture": "Art/NoSuchPicture"})", "Art/NoSuchPicture"},
        {R"({"textureOffset": [0.5]})", "\"textureOffset\""},
        {R"({"textureScale": "twice"})", "\"textureScale\""},
    };
    for (const auto& c : cases) {
        try {
            (void)Material::FromJson(Engine::Json::Parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::invalid_argument& e) {
            // Looks for the quoted member name inside the message, so the rest of the wording may
            // change freely.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

TEST_F(MaterialFiles, Load_SharesOneMaterialPerPathNamedAfterItsFile) {
    Write(dir / "resources/Materials/Glow.json", R"({"blend": "additive"})");
    const auto first = Material::Load("Materials/Glow");
    ASSERT_NE(first, nullptr);
    // The file gives no name, so the last part of the path is used.
    EXPECT_EQ(first->Name(), "Glow");
    EXPECT_EQ(first->Blend(), BlendMode::Additive);
    // Read once: a change on disk is not seen, and every caller shares the instance.
    Write(dir / "resources/Materials/Glow.json", R"({"blend": "alpha"})");
    // Compares pointers, so an equal copy would not pass.
    EXPECT_EQ(Material::Load("Materials/Glow"), first);
    EXPECT_EQ(Material::Load("Materials/Glow")->Blend(), BlendMode::Additive);
}

TEST_F(MaterialFiles, Load_MissingOrRefusedPathsGiveNone) {
    // A real material lies beside the resources folder; no path may reach it.
    Write(dir / "Outside.json", R"({"name": "Outside"})");
    Write(dir / "resources/Materials/Inside.json", R"({"name": "Inside"})");
    // Tries a missing file, steps up out of the root, a leading slash, a backslash, a doubled
    // slash and an empty path. Each must give null and not an exception.
    for (const char* path : {"Materials/Missing", "../Outside", "Materials/../../Outside",
                             "/Outside", "Materials\\Inside", "Materials//Inside", ""}) {
        EXPECT_EQ(Material::Load(path), nullptr) << path;
    }
    // The plain spelling loads, so the backslash and double-slash forms above were turned down for
    // their spelling and not for want of a file.
    EXPECT_NE(Material::Load("Materials/Inside"), nullptr);
}

TEST_F(MaterialFiles, Load_BrokenFileFailsNamingThePath) {
    // Two ways to be broken: this text ends in the middle of the JSON, while the next is valid
    // JSON with an unknown blend word.
    Write(dir / "resources/Materials/Torn.json", R"({"blend": )");
    Write(dir / "resources/Materials/Odd.json", R"({"blend": "multiply"})");
    for (const char* path : {"Materials/Torn", "Materials/Odd"}) {
        try {
            (void)Material::Load(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const Engine::RenderException& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(Material, ShippedInterfaceMaterials) {
    // This test has no fixture, so it sets the root itself and clears it at the end.
    Engine::Resources::SetRoot(QueloTest::ResourcesDir());
    const auto grey = Material::Load("Materials/UIBlackWhite");
    const auto overlay = Material::Load("Materials/UIOverlay");
    // Load gives null for a missing file, so both pointers are checked before they are used.
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(grey->Greyscale());
    EXPECT_FALSE(overlay->Greyscale());
    EXPECT_EQ(grey->Blend(), BlendMode::Alpha);
    EXPECT_EQ(overlay->Blend(), BlendMode::Alpha);
    EXPECT_EQ(overlay->Tint(), Color::White());
    Engine::Resources::SetRoot({});
}

}  // namespace
