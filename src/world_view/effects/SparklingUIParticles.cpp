/*
 * Finds a particle emitter, keeps it moving when it is disabled, and draws its specks as textured
 * quads in the interface. Every step does nothing while there is no emitter.
 */
#include "world_view/effects/SparklingUIParticles.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Draw2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawContext.h"

namespace QueloHospitalMobile::Hospital::UI {

void SparklingUIParticles::OnCreate() {
    if (!particleSys) {
        particleSys = GetSceneObject().GetComponentInChildren<Engine::ParticleEmitter>(true);
    }
}

void SparklingUIParticles::OnUpdate() {
    Engine::ParticleEmitter* emitter = particleSys.Get();
    // An enabled emitter is left alone, as stepping it here too would move its specks twice in a
    // frame.
    if (emitter != nullptr && !emitter->IsActiveAndEnabled()) {
        emitter->Step(Engine::Time::UnscaledDeltaTime());
    }
}

// No point counts as a hit, so the sparkles do not claim input meant for the interface around
// them.
bool SparklingUIParticles::HitsLocalPoint(Engine::Vector2 /*local*/) const {
    return false;
}

void SparklingUIParticles::Draw(Engine::Draw2D& target,
                                const Engine::UiDrawContext& context) const {
    const Engine::ParticleEmitter* emitter = particleSys.Get();
    if (emitter == nullptr) {
        return;
    }
    const Engine::Transform& transform = GetTransform();
    const float half = emitter->size * 0.5f;
    const auto [uMin, vMin, uMax, vMax] = particleUV;
    // The draw interface counts v from the top.
    const std::array<Engine::Vector2, 4> uvs = {
        Engine::Vector2{uMin, 1.0f - vMin}, Engine::Vector2{uMin, 1.0f - vMax},
        Engine::Vector2{uMax, 1.0f - vMax}, Engine::Vector2{uMax, 1.0f - vMin}};
    for (const auto& speck : emitter->Particles()) {
        const float x = speck.position.x;
        const float y = speck.position.y;
        // The corner order must match that of uvs, or the image would be twisted. A speck of size
        // 10 at (20, 5) spans x 15 to 25 and y 0 to 10. Each corner is transformed separately, so
        // the graphic's rotation and scale shape the quad too.
        const std::array<Engine::Vector3, 4> local = {
            Engine::Vector3{x - half, y - half, 0.0f}, Engine::Vector3{x - half, y + half, 0.0f},
            Engine::Vector3{x + half, y + half, 0.0f}, Engine::Vector3{x + half, y - half, 0.0f}};
        std::array<Engine::Vector2, 4> corners;
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i] = context.ToScreen(transform.TransformPoint(local[i]));
        }
        Engine::Color colour = emitter->ColorAt(speck.age);
        // Multiplying keeps the speck's own fade and adds that of the surrounding interface.
        colour.a *= context.alpha;
        target.DrawQuad(corners, particleTexture.get(), uvs, colour);
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
