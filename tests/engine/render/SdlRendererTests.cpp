#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/DrawStyle.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldCollector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int kWidth = 300;
constexpr int kHeight = 400;

// Draws offscreen, writes the picture as a PNG and reads it back, the way a screenshot is taken.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer = Engine::SdlRenderer::Offscreen(kWidth, kHeight); }

    std::shared_ptr<Engine::Texture> Shoot() {
        renderer->SaveScreenshot(dir / "shot.png");
        if (const char* keep = std::getenv("QH_KEEP_SHOT")) {
            renderer->SaveScreenshot(
                std::string(keep) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        }
        return Engine::Texture::LoadFile(dir / "shot.png");
    }

    // The pixel at a screen position (origin bottom-left, y up).
    static Color32 At(const Engine::Texture& picture, float x, float y) {
        const int column = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
        const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - y), 0,
                                   picture.Height() - 1);
        const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    }

    static void ExpectColour(Color32 actual, Color32 expected, const std::string& what) {
        EXPECT_NEAR(actual.r, expected.r, 6) << what;
        EXPECT_NEAR(actual.g, expected.g, 6) << what;
        EXPECT_NEAR(actual.b, expected.b, 6) << what;
    }

    Engine::Camera& MakeCamera() {
        SceneObject& o = SceneObject::Create("Main Camera");
        o.GetTransform().SetPosition(Vector3(0, 6, 18));
        o.GetTransform().SetEulerAngles(Vector3(10, 180, 0));
        auto& camera = o.AddComponent<Engine::Camera>();
        camera.SetFieldOfView(62);
        camera.SetBackgroundColor(Color(0.1f, 0.1f, 0.1f));
        return camera;
    }

    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size, Color color) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<Engine::MeshRenderer>();
        r.SetBoxSize(size);
        r.SetColor(color);
        return o;
    }

    QueloTest::SceneWorld world;
    QueloTest::TempDir dir;
    std::unique_ptr<Engine::SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, BoxesAppearWhereTheCameraProjectsThem) {
    const auto& camera = MakeCamera();
    Box("floor", Vector3(0, -0.25f, 0), Vector3(16, 0.5f, 8), Color(0.5f, 0.5f, 0.5f));
    struct Placed {
        std::string name;
        Vector3 position;
        Vector3 size;
        Color color;
    };
    const std::vector<Placed> boxes = {
        {"red", Vector3(4, 1, 0), Vector3(2, 2, 2), Color(0.9f, 0.1f, 0.1f)},
        {"green", Vector3(0, 1.5f, -1), Vector3(2, 3, 2), Color(0.1f, 0.8f, 0.2f)},
        {"blue", Vector3(-4, 1, 0), Vector3(2, 2, 2), Color(0.1f, 0.2f, 0.9f)},
        // In front of the green one and lower, so both show.
        {"yellow", Vector3(0, 0.5f, 2.5f), Vector3(1, 1, 1), Color(0.9f, 0.85f, 0.1f)},
    };
    for (const auto& b : boxes) {
        Box(b.name, b.position, b.size, b.color);
    }
    // Every box is tinted by the white material unless told otherwise.
    const auto picture = Shoot();
    ASSERT_EQ(picture->Width(), kWidth);
    ASSERT_EQ(picture->Height(), kHeight);
    const float frontShade =
        Engine::WorldCollector::Shade(camera.GetProjection(), Vector3(0, 0, 1));
    for (const auto& b : boxes) {
        // The middle of the face turned to the camera.
        const Vector3 face = b.position + Vector3(0, 0, b.size.z * 0.5f);
        const Vector3 screen = camera.WorldToScreenPoint(face);
        ExpectColour(At(*picture, screen.x, screen.y), (b.color * frontShade).ToColor32(), b.name);
    }
    // World +x is on the left of the picture: the red box is left of the blue one.
    EXPECT_LT(camera.WorldToScreenPoint(boxes[0].position).x,
              camera.WorldToScreenPoint(boxes[2].position).x);
    // Above the boxes there is only the background.
    ExpectColour(At(*picture, 150, 390), Color(0.1f, 0.1f, 0.1f).ToColor32(), "sky");
}

TEST_F(SdlRendererTest, MaterialAlphaFadesAndHiddenObjectsAreNotDrawn) {
    const auto& camera = MakeCamera();
    SceneObject& faded = Box("faded", Vector3(3, 1, 0), Vector3(2, 2, 2), Color::White());
    faded.GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetFloat("_Alpha", 0.0f);
    SceneObject& hidden = Box("hidden", Vector3(-3, 1, 0), Vector3(2, 2, 2), Color::White());
    hidden.SetActive(false);
    const auto picture = Shoot();
    const Color32 sky = Color(0.1f, 0.1f, 0.1f).ToColor32();
    for (const auto& name : {"faded", "hidden"}) {
        const Vector3 p = SceneObject::Find(name)
                              ? SceneObject::Find(name)->GetTransform().Position()
                              : Vector3(-3, 1, 1);
        const Vector3 s = camera.WorldToScreenPoint(p + Vector3(0, 0, 1));
        ExpectColour(At(*picture, s.x, s.y), sky, name);
    }
    faded.GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetFloat("_Alpha", 0.5f);
    const auto half = Shoot();
    const Vector3 s = camera.WorldToScreenPoint(Vector3(3, 1, 1));
    const Color32 c = At(*half, s.x, s.y);
    EXPECT_GT(c.r, sky.r + 60);
    EXPECT_LT(c.r, 230);
}

TEST_F(SdlRendererTest, OverlayDrawsInScreenPixelsWithClipAndText) {
    const Color32 black(0, 0, 0);
    auto connection = Engine::Renderer::ScreenOverlay().Add([](Engine::Draw2D& d) {
        // Bottom-left corner, y up.
        d.FillRect(Engine::Rect(0, 0, 40, 20), Color::Red());
        d.PushClip(Engine::Rect(100, 100, 50, 50));
        d.FillRect(Engine::Rect(80, 80, 100, 100), Color(0, 0, 1, 0.5f));
        d.PopClip();
        d.DrawText(*Engine::Font::Default(), 24, "Quelo", Engine::Vector2(10, 300), Color::White());
    });
    const auto picture = Shoot();
    ExpectColour(At(*picture, 5, 5), Color32(255, 0, 0), "filled corner");
    ExpectColour(At(*picture, 5, 25), black, "above the filled corner");
    ExpectColour(At(*picture, 125, 125), Color32(0, 0, 128), "inside the clip, half blue");
    ExpectColour(At(*picture, 90, 90), black, "outside the clip");
    // The text lies below its top-left corner; some of its pixels are lit.
    const auto size = Engine::Font::Default()->Measure("Quelo", 24);
    EXPECT_GT(size.x, 40);
    int lit = 0;
    for (int y = 300 - static_cast<int>(size.y); y < 300; ++y) {
        for (int x = 10; x < 10 + static_cast<int>(size.x); ++x) {
            lit += At(*picture, static_cast<float>(x), static_cast<float>(y)).r > 128;
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(At(*picture, 5, 360).r, 0) << "nothing above the text";
}

TEST_F(SdlRendererTest, DrawStylesGreyPicturesAndAddLight) {
    // A 2x2 picture of one colour, so every texel reads the same.
    std::vector<std::uint8_t> pixels(2 * 2 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 230;
        pixels[i + 1] = 40;
        pixels[i + 2] = 20;
        pixels[i + 3] = 255;
    }
    const Engine::Texture orange("orange", 2, 2, std::move(pixels));
    const Engine::Rect whole(0, 0, 1, 1);
    const Engine::DrawStyle grey{Engine::BlendMode::Alpha, true};
    const Engine::DrawStyle additive{Engine::BlendMode::Additive, false};
    auto connection = Engine::Renderer::ScreenOverlay().Add([&](Engine::Draw2D& d) {
        d.FillRect(Engine::Rect(0, 200, 300, 100), Color(0, 0, 1));  // a blue band
        d.SetStyle(grey);
        d.DrawTexture(orange, Engine::Rect(0, 0, 50, 50), whole, Color::White());
        d.SetStyle({});
        d.DrawTexture(orange, Engine::Rect(100, 0, 50, 50), whole, Color::White());
        d.SetStyle(additive);
        d.DrawTexture(orange, Engine::Rect(0, 200, 50, 50), whole, Color::White());
        d.FillRect(Engine::Rect(100, 200, 50, 50), Color(1, 0, 0));
        d.SetStyle({});
        d.DrawTexture(orange, Engine::Rect(200, 200, 50, 50), whole, Color::White());
    });
    const auto picture = Shoot();
    // Brightness of (230, 40, 20): 0.299 * 230 + 0.587 * 40 + 0.114 * 20.
    ExpectColour(At(*picture, 25, 25), Color32(95, 95, 95), "grey picture");
    ExpectColour(At(*picture, 125, 25), Color32(230, 40, 20), "same picture after the style ends");
    ExpectColour(At(*picture, 25, 225), Color32(230, 40, 255), "picture added to blue");
    ExpectColour(At(*picture, 125, 225), Color32(255, 0, 255), "red added to blue");
    ExpectColour(At(*picture, 225, 225), Color32(230, 40, 20), "plain picture covers blue");
    ExpectColour(At(*picture, 275, 225), Color32(0, 0, 255), "blue band untouched");
}

TEST_F(SdlRendererTest, PicturesBlendByTheirAlphaAndAreFilteredWhenScaled) {
    // A shipped icon at its own size, its vector-rendered white disc fixture four times as large,
    // and two texels (black, white) stretched over 100 pixels.
    const auto coin =
        Engine::Texture::LoadFile(QueloTest::ResourcesDir() / "Art/HUD/icon_Coin.png");
    const auto disc = Engine::Texture::LoadFile(QueloTest::TestDataDir() / "render/white_disc.png");
    const Engine::Texture ramp("ramp", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    const Color grey(0.5f, 0.5f, 0.5f);
    const float n = static_cast<float>(coin->Width());
    const Engine::Rect whole(0, 0, 1, 1);
    auto connection = Engine::Renderer::ScreenOverlay().Add([&](Engine::Draw2D& d) {
        d.FillRect(Engine::Rect(0, 0, kWidth, kHeight), grey);
        d.DrawTexture(*coin, Engine::Rect(10, 10, n, n), whole, Color::White());
        d.FillRect(Engine::Rect(150, 10, 100, 100), Color::White());
        d.DrawTexture(*disc, Engine::Rect(160, 20, 64, 64), whole, Color::White());
        d.DrawTexture(ramp, Engine::Rect(10, 300, 100, 20), whole, Color::White());
    });
    const auto picture = Shoot();
    const auto background = At(*picture, 5, 5);

    // Every half-covered pixel of the icon's edge is its colour laid over the background by its
    // alpha.
    int edges = 0;
    const auto& texels = coin->Pixels();
    for (int ty = 0; ty < coin->Height(); ++ty) {
        for (int tx = 0; tx < coin->Width(); ++tx) {
            const std::uint8_t* t = &texels[(ty * coin->Width() + tx) * 4];
            if (t[3] == 0 || t[3] == 255) {
                continue;
            }
            const float a = t[3] / 255.0f;
            auto over = [&](std::uint8_t c, std::uint8_t b) {
                return static_cast<std::uint8_t>(c * a + b * (1.0f - a) + 0.5f);
            };
            const auto drawn = At(*picture, 10.0f + static_cast<float>(tx) + 0.5f,
                                  10.0f + n - static_cast<float>(ty) - 0.5f);
            ExpectColour(drawn,
                         Color32(over(t[0], background.r), over(t[1], background.g),
                                 over(t[2], background.b)),
                         "icon edge at " + std::to_string(tx) + "," + std::to_string(ty));
            ++edges;
        }
    }
    EXPECT_GT(edges, 100) << "the icon's outline is antialiased";

    // Scaled up on white, the white disc's edge stays white: no dark fringe from the transparent
    // black around it.
    int darkest = 255;
    for (int y = 20; y < 84; ++y) {
        for (int x = 160; x < 224; ++x) {
            const auto c = At(*picture, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            darkest = std::min(
                {darkest, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
        }
    }
    EXPECT_GE(darkest, 245) << "a dark fringe around the scaled disc";

    // Stretched, the two texels blend into a ramp instead of two hard halves.
    int between = 0;
    int previous = -1;
    bool rising = true;
    for (int x = 10; x < 110; ++x) {
        const int r = At(*picture, static_cast<float>(x) + 0.5f, 310).r;
        between += r > 40 && r < 215;
        rising = rising && r + 2 >= previous;
        previous = r;
    }
    EXPECT_GT(between, 20) << "the stretched picture is not filtered";
    EXPECT_TRUE(rising);
}

TEST_F(SdlRendererTest, SpritesAndBillboardsShowTheirTexture) {
    const auto& camera = MakeCamera();
    // An 8x4 texture: left half green, right half magenta.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool leftHalf = x < 4;
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(leftHalf ? 0 : 255),
                                         static_cast<std::uint8_t>(leftHalf ? 255 : 0),
                                         static_cast<std::uint8_t>(leftHalf ? 0 : 255), 255});
        }
    }
    auto texture = std::make_shared<Engine::Texture>("strip", 8, 4, std::move(pixels));
    auto sprite = std::make_shared<Engine::Sprite>(texture, Engine::Rect(0, 0, 8, 4),
                                                   Engine::Vector2(0.5f, 0.5f), 2.0f);
    SceneObject& o = SceneObject::Create("character");
    o.GetTransform().SetPosition(Vector3(0, 3, 0));
    auto& r = o.AddComponent<Engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetBillboard(true);
    const auto picture = Shoot();
    // Facing the camera, the texture's left half is on the picture's left.
    const Vector3 right = camera.GetProjection().rotation * Vector3::Right();
    const Vector3 left = camera.WorldToScreenPoint(Vector3(0, 3, 0) - right * 1.0f);
    const Vector3 rightSide = camera.WorldToScreenPoint(Vector3(0, 3, 0) + right * 1.0f);
    ExpectColour(At(*picture, left.x, left.y), Color32(0, 255, 0), "left half");
    ExpectColour(At(*picture, rightSide.x, rightSide.y), Color32(255, 0, 255), "right half");
}

// A flat mesh facing the camera, textured left half green and right half magenta across it: the
// material's offset moves the picture and its scale repeats it, the copies wrapping round where
// the moved picture runs past its edge.
TEST_F(SdlRendererTest, AMaterialsTextureOffsetAndScaleMoveAndRepeatItsPicture_Table) {
    const auto& camera = MakeCamera();
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool leftHalf = x < 4;
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(leftHalf ? 0 : 255),
                                         static_cast<std::uint8_t>(leftHalf ? 255 : 0),
                                         static_cast<std::uint8_t>(leftHalf ? 0 : 255), 255});
        }
    }
    auto texture = std::make_shared<Engine::Texture>("strip", 8, 4, std::move(pixels));
    // The camera looks down -z, so its right is world -x: the picture's left edge is at +x.
    const float half = 4.0f;
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(
        {Vector3(half, 1, 0), Vector3(half, 5, 0), Vector3(-half, 5, 0), Vector3(-half, 1, 0)});
    mesh->SetNormals({Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1)});
    mesh->SetUV({Engine::Vector2(0, 1), Engine::Vector2(0, 0), Engine::Vector2(1, 0),
                 Engine::Vector2(1, 1)});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    SceneObject& o = SceneObject::Create("banner");
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    r.SetMesh(mesh);
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(texture);
    r.SetMaterial(material);

    struct Case {
        const char* what;
        Engine::Vector2 offset;
        Engine::Vector2 scale;
        const char* eighths;  // what the picture shows at 1/8, 3/8, 5/8, 7/8 across: G or M
    };
    const Case cases[] = {
        {"as it is", {0, 0}, {1, 1}, "GGMM"},
        {"moved by half", {0.5f, 0}, {1, 1}, "MMGG"},
        {"moved by a quarter, wrapping round", {0.25f, 0}, {1, 1}, "GMMG"},
        {"moved back by a quarter", {-0.25f, 0}, {1, 1}, "MGGM"},
        {"twice across", {0, 0}, {2, 1}, "GMGM"},
        {"moved up and down only", {0, 0.5f}, {1, 3}, "GGMM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        material->SetMainTextureOffset(c.offset);
        material->SetMainTextureScale(c.scale);
        const auto picture = Shoot();
        for (int i = 0; i < 4; ++i) {
            const float x = half - 2.0f * half * (0.125f + 0.25f * static_cast<float>(i));
            const Vector3 at = camera.WorldToScreenPoint(Vector3(x, 3, 0));
            const Color32 p = At(*picture, at.x, at.y);
            const bool green = p.g > 2 * p.r && p.g > 2 * p.b;
            const bool magenta = p.r > 2 * p.g && p.b > 2 * p.g;
            EXPECT_TRUE(c.eighths[i] == 'G' ? green : magenta)
                << "eighth " << (2 * i + 1) << ": " << int(p.r) << " " << int(p.g) << " "
                << int(p.b);
        }
    }
    // An offset that is no number, or far beyond the picture, neither hangs the drawing nor
    // leaves a hole: the mesh still covers its place.
    for (const float far : {std::numeric_limits<float>::infinity(), std::nanf(""), 1e9f}) {
        SCOPED_TRACE(far);
        material->SetMainTextureOffset({far, 0});
        material->SetMainTextureScale({1, 1});
        const auto picture = Shoot();
        const Vector3 at = camera.WorldToScreenPoint(Vector3(0, 3, 0));
        const Color32 p = At(*picture, at.x, at.y);
        EXPECT_GT(std::max({p.r, p.g, p.b}), 100) << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
}

// A box whose material has a picture shows it on the face turned to the camera the right way
// round: not mirrored, not upside down (a picture of four coloured quarters).
TEST_F(SdlRendererTest, ABoxShowsItsMaterialsPictureUprightOnItsFrontFace) {
    const auto& camera = MakeCamera();
    const Color32 quarters[2][2] = {{Color32(0, 255, 0), Color32(255, 0, 255)},
                                    {Color32(0, 0, 255), Color32(255, 255, 0)}};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color32 c = quarters[y / 2][x / 2];
            pixels.insert(pixels.end(), {c.r, c.g, c.b, 255});
        }
    }
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(
        std::make_shared<Engine::Texture>("quarters", 4, 4, std::move(pixels)));
    SceneObject& o = Box("sign", Vector3(0, 3, 0), Vector3(8, 4, 1), Color::White());
    o.GetComponent<Engine::MeshRenderer>()->SetMaterial(material);
    const auto picture = Shoot();

    // The camera looks down -z: its right is world -x, and the front face is at z = 0.5.
    struct Case {
        const char* where;
        float x, y;
        char colour;  // G green, M magenta, B blue, Y yellow
    };
    const Case cases[] = {
        {"top left", 2, 4, 'G'},
        {"top right", -2, 4, 'M'},
        {"bottom left", 2, 2, 'B'},
        {"bottom right", -2, 2, 'Y'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Vector3 at = camera.WorldToScreenPoint(Vector3(c.x, c.y, 0.5f));
        const Color32 p = At(*picture, at.x, at.y);
        const bool r = p.r > 100, g = p.g > 100, b = p.b > 100;
        const char seen = g && !r && !b   ? 'G'
                          : r && b && !g  ? 'M'
                          : b && !r && !g ? 'B'
                          : r && g && !b  ? 'Y'
                                          : '?';
        EXPECT_EQ(seen, c.colour) << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
}

// The software renderer maps a picture's triangle with integers that overflow once the triangle's
// area times the picture's size passes 2^31: a big turning picture read memory outside itself.
// Drawn over a whole reference-sized screen, every pixel must show the picture's one colour.
TEST(SdlRendererLargePictures, APicturesTriangleFarLargerThanTheScreenShowsOnlyThePicture_Table) {
    constexpr int kScreenWidth = 1080;
    constexpr int kScreenHeight = 1920;
    const Color32 green(40, 160, 90);
    auto Uniform = [&](int side) {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(side * side * 4));
        for (int i = 0; i < side * side; ++i) {
            pixels.insert(pixels.end(), {green.r, green.g, green.b, 255});
        }
        return std::make_shared<Engine::Texture>("green", side, side, std::move(pixels));
    };
    struct Case {
        const char* what;
        int side;       // of the picture
        float size;     // of the turned square, in pixels
        float degrees;  // its turn
    };
    const Case cases[] = {
        {"the start screen's burst, 512 px, turning", 512, 1400, 30},
        {"a 1024-px picture far past the screen", 1024, 6000, 10},
        {"a 256-px picture, half turned", 256, 2600, 45},
    };
    QueloTest::SceneWorld world;
    QueloTest::TempDir dir;
    auto renderer = Engine::SdlRenderer::Offscreen(kScreenWidth, kScreenHeight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = Uniform(c.side);
        const float turn = c.degrees * 3.14159265f / 180.0f;
        const Engine::Vector2 centre(kScreenWidth * 0.5f, kScreenHeight * 0.5f);
        auto Corner = [&](float x, float y) {
            const float h = c.size * 0.5f;
            return Engine::Vector2(centre.x + (x * std::cos(turn) - y * std::sin(turn)) * h,
                                   centre.y + (x * std::sin(turn) + y * std::cos(turn)) * h);
        };
        const std::array<Engine::Vector2, 4> corners = {Corner(-1, -1), Corner(-1, 1), Corner(1, 1),
                                                        Corner(1, -1)};
        const std::array<Engine::Vector2, 4> uvs = {Engine::Vector2(0, 1), Engine::Vector2(0, 0),
                                                    Engine::Vector2(1, 0), Engine::Vector2(1, 1)};
        auto connection = Engine::Renderer::ScreenOverlay().Add(
            [&](Engine::Draw2D& d) { d.DrawQuad(corners, picture.get(), uvs, Color::White()); });
        renderer->SaveScreenshot(dir / "shot.png");
        const auto shot = Engine::Texture::LoadFile(dir / "shot.png");
        ASSERT_NE(shot, nullptr);
        // Inside the turned square (what of the screen it covers), every 7th pixel is checked.
        int wrong = 0;
        int checked = 0;
        const float inside = c.size * 0.5f - 2.0f;
        for (int y = 0; y < kScreenHeight; y += 7) {
            for (int x = 0; x < kScreenWidth; x += 7) {
                const float dx = static_cast<float>(x) + 0.5f - centre.x;
                const float dy = static_cast<float>(kScreenHeight - y) - 0.5f - centre.y;
                const float u = dx * std::cos(turn) + dy * std::sin(turn);
                const float v = -dx * std::sin(turn) + dy * std::cos(turn);
                if (std::fabs(u) > inside || std::fabs(v) > inside) {
                    continue;
                }
                ++checked;
                const std::uint8_t* p = shot->Pixels().data() + (y * kScreenWidth + x) * 4;
                wrong += std::abs(p[0] - green.r) > 6 || std::abs(p[1] - green.g) > 6 ||
                         std::abs(p[2] - green.b) > 6;
            }
        }
        EXPECT_GT(checked, 10000);
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
    }
}

}  // namespace
