/*
 * Loads scenes written as JSON text and checks how component members are read from them. One test
 * follows good values through LoadScene into the live components, found again by object name; the
 * other feeds one bad value at a time and expects a SceneDataError that names the member. Both
 * depend on the component types being registered before a scene is loaded, which the fixture does.
 */
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

class SceneFileComponents : public ::testing::Test {
protected:
    // Runs before every test, so in one process the registrations are repeated and have to
    // tolerate that.
    void SetUp() override {
        Engine::RegisterPhysicsComponents();
        Engine::RegisterRenderComponents();
        Engine::RegisterAudioComponents();
    }
    QueloTest::SceneWorld world;
};

TEST_F(SceneFileComponents, MembersReachTheComponents) {
    // The resource path carries the "Scenes/" prefix, while LoadScene takes the bare name.
    world.AddResource("Scenes/Members", R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 62, "nearClipPlane": 1,
            "farClipPlane": 90, "orthographic": true, "orthographicSize": 7,
            "backgroundColor": [0.1, 0.2, 0.3]}]},
        {"name": "Room", "layer": 9, "components": [
            {"type": "MeshRenderer", "size": [9, 4, 3], "color": [1, 0, 0, 0.5],
             "material": {"name": "Facade", "floats": {"_Alpha": 0.25}, "colors": {"_Color": [0, 1, 0]}}},
            {"type": "BoxCollider", "center": [0, 2, 0], "size": [9, 4, 0.25]},
            {"type": "AudioSource", "loop": true, "volume": 0.5}]},
        {"name": "Guy", "components": [
            {"type": "SpriteRenderer", "color": [1, 1, 1], "size": [2, 3], "billboard": true, "flipX": true},
            {"type": "ParticleEmitter", "burst": 5, "rate": 0, "lifetime": 2, "looping": true,
             "startColor": [1, 1, 0], "maxParticles": 8, "playOnAwake": false}]}]})");
    world.scenes.LoadScene("Members");
    const auto* camera = SceneObject::Find("Cam")->GetComponent<Engine::Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 62);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 90);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7);
    EXPECT_EQ(camera->BackgroundColor(), Color(0.1f, 0.2f, 0.3f));
    const SceneObject& room = *SceneObject::Find("Room");
    const auto* mesh = room.GetComponent<Engine::MeshRenderer>();
    // The renderer's size member shapes the mesh itself, so it is read back from the mesh bounds.
    EXPECT_FLOAT_EQ(mesh->GetMesh()->Bounds().Size().x, 9);
    EXPECT_EQ(mesh->GetMaterial()->Name(), "Facade");
    EXPECT_FLOAT_EQ(mesh->GetMaterial()->GetFloat("_Alpha"), 0.25f);
    // Red times green is black; the alphas multiply: 0.5 x 1 x 0.25.
    EXPECT_EQ(mesh->DrawColor(), Color(0, 0, 0, 0.125f));
    const auto* box = room.GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(box->Center(), Vector3(0, 2, 0));
    EXPECT_EQ(box->Size(), Vector3(9, 4, 0.25f));
    const auto* source = room.GetComponent<Engine::AudioSource>();
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    const SceneObject& guy = *SceneObject::Find("Guy");
    const auto* sprite = guy.GetComponent<Engine::SpriteRenderer>();
    EXPECT_TRUE(sprite->Billboard());
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->Size(), Engine::Vector2(2, 3));
    auto* particles = guy.GetComponent<Engine::ParticleEmitter>();
    // With playOnAwake false the emitter stays idle after loading, so the counts below start from
    // an explicit Play.
    EXPECT_FALSE(particles->IsAlive());
    particles->Play();
    // With rate 0, particles come from the burst alone, and 5 fits under the maxParticles limit of
    // 8.
    EXPECT_EQ(particles->Particles().size(), 5u);
    // The first five outlive their lifetime; the looping emitter bursts five new ones.
    particles->Step(2.5f);
    // Five old and five new would exceed the limit of 8, so a full second burst also shows that
    // the expired particles have made room.
    ASSERT_EQ(particles->Particles().size(), 5u);
    for (const auto& p : particles->Particles()) {
        // The step runs 0.5 past the lifetime of 2, yet none of that is added to the new
        // particles' age.
        EXPECT_EQ(p.age, 0.0f);
    }
}

TEST_F(SceneFileComponents, BadMemberValuesNameTheMember) {
    // The component is raw JSON, pasted into a scene as it stands; the member is the name the
    // error has to mention.
    struct Case {
        std::string component;
        std::string member;
    };
    // Each row breaks one rule: a wrong count of numbers, a wrong type, a fraction where a whole
    // number is needed, or an unknown key. Mistakes nested inside a material are reported under
    // "material", not under the inner key such as "_Alpha".
    const std::vector<Case> cases = {
        {R"({"type": "MeshRenderer", "size": [1, 2]})", "size"},
        {R"({"type": "MeshRenderer", "color": "red"})", "color"},
        {R"({"type": "MeshRenderer", "material": {"floats": {"_Alpha": "x"}}})", "material"},
        {R"({"type": "MeshRenderer", "material": {"shader": "x"}})", "material"},
        {R"({"type": "Camera", "fieldOfView": "wide"})", "fieldOfView"},
        {R"({"type": "BoxCollider", "center": [0, 0, "1"]})", "center"},
        {R"({"type": "SpriteRenderer", "sprite": 5})", "sprite"},
        {R"({"type": "ParticleEmitter", "burst": 1.5})", "burst"},
        {R"({"type": "AudioSource", "volume": true})", "volume"},
    };
    for (const auto& c : cases) {
        // Every row reuses the same resource name, so adding it again must replace the previous
        // text. Otherwise the second row would still load the first scene and report "size"
        // instead of "color".
        world.AddResource("Scenes/Bad",
                          R"({"objects": [{"name": "O", "components": [)" + c.component + "]}]}");
        try {
            world.scenes.LoadScene("Bad");
            // Reached only if loading did not throw. It records a failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << c.component << " was accepted";
        } catch (const Engine::SceneDataError& e) {
            // The quotes are part of the search, so "size" is not satisfied by a longer name such
            // as orthographicSize.
            EXPECT_NE(std::string(e.what()).find("\"" + c.member + "\""), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
