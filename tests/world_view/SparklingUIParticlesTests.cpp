// Particles drawn as interface quads: one per live speck, placed, sized, coloured and mapped as
// the emitter and the graphic say, moving on even while the game's time stands still.
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/Draw2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawContext.h"
#include "world_view/effects/SparklingUIParticles.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Engine::Color;
using Engine::Vector2;

// Keeps what comes through DrawQuad and drops the other drawing calls, so a graphic that drew by
// DrawTexture would leave quads empty and fail the count.
class QuadRecorder final : public Engine::Draw2D {
public:
    struct Quad {
        std::array<Vector2, 4> corners;
        std::array<Vector2, 4> uvs;
        Color tint;
    };
    void FillRect(const Engine::Rect&, Color) override {}
    void DrawTexture(const Engine::Texture&, const Engine::Rect&, const Engine::Rect&,
                     Color) override {}
    void DrawQuad(const std::array<Vector2, 4>& corners, const Engine::Texture*,
                  const std::array<Vector2, 4>& uvs, Color tint) override {
        quads.push_back({corners, uvs, tint});
    }
    void DrawText(const Engine::Font&, int, std::string_view, Vector2, Color) override {}
    void PushClip(const Engine::Rect&) override {}
    void PopClip() override {}
    std::vector<Quad> quads;
};

TEST(SparklingUIParticles, EachSpeckIsOneQuadOfItsSizeColourAndPartOfTheTexture) {
    QueloTest::SceneWorld world;
    Engine::SceneObject& object = Engine::SceneObject::Create("panel_Sparkles");
    // Stays inactive until the child, the emitter and their values are in place, so whatever runs
    // on activation finds them set.
    object.SetActive(false);
    object.GetTransform().SetPosition({100, 200, 0});
    Engine::SceneObject& source = Engine::SceneObject::Create("particles", &object);
    auto& emitter = source.AddComponent<Engine::ParticleEmitter>();
    // A burst of 3 with no rate gives a fixed count, and the lifetime of 5 outlasts the one second
    // played below.
    emitter.burst = 3;
    emitter.rate = 0;
    emitter.size = 10;
    emitter.lifetime = 5;
    // Only the alpha differs between start and end, so a tint alpha below 1 shows that the colour
    // follows the age.
    emitter.startColor = Color(1, 0, 0, 1);
    emitter.endColor = Color(1, 0, 0, 0);
    auto& sparkles = object.AddComponent<QueloHospitalMobile::Hospital::UI::SparklingUIParticles>();
    sparkles.particleUV = {0.25f, 0.0f, 0.5f, 0.5f};
    object.SetActive(true);
    emitter.SetEnabled(false);  // its own updates stop: the graphic advances it

    Engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) {
        Engine::Time::BeginFrame(1.0f / 30.0f, 1.0f / 30.0f);
        world.Frame(1.0f / 30.0f);
    }
    // The scale is global, so it is put back before the first ASSERT, which could leave the test
    // early.
    Engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(emitter.Particles().size(), 3u);
    // Thirty frames of 1/30 s make 1 s; the tolerance of 0.05 leaves room for one frame more or
    // less.
    EXPECT_NEAR(emitter.Particles()[0].age, 1.0f, 0.05f) << "moved on while time stood still";

    QuadRecorder draw;
    sparkles.Draw(draw, Engine::UiDrawContext{});
    ASSERT_EQ(draw.quads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& p = emitter.Particles()[i].position;
        const auto& q = draw.quads[i];
        // Corners are the object's position plus the speck's, half the size of 10 to each side.
        EXPECT_NEAR(q.corners[0].x, 100 + p.x - 5, 1e-3f);
        EXPECT_NEAR(q.corners[0].y, 200 + p.y - 5, 1e-3f);
        EXPECT_NEAR(q.corners[2].x, 100 + p.x + 5, 1e-3f);
        EXPECT_NEAR(q.corners[1].y, 200 + p.y + 5, 1e-3f);
        // particleUV holds edges, not a width and height: u runs from 0.25 to 0.5. The v edges 0
        // and 0.5 are flipped to 1 - 0 = 1 and 1 - 0.5 = 0.5.
        EXPECT_EQ(q.uvs[0], Vector2(0.25f, 1.0f));
        EXPECT_EQ(q.uvs[2], Vector2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(q.tint.a, emitter.ColorAt(emitter.Particles()[i].age).a);
        EXPECT_LT(q.tint.a, 1.0f);
    }
}

}  // namespace
