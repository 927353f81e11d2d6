#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <memory>

namespace Engine {
class ParticleEmitter;
class Texture;
}  // namespace Engine

namespace QueloHospitalMobile::Hospital::UI {

/// Draws the specks of a particle emitter as part of the interface: one quad per live speck at
/// its position in this graphic's own space, its size and its current colour, each showing the
/// part `particleUV` (u-min, v-min, u-max, v-max, v from the bottom) of `particleTexture`. The
/// emitter keeps moving on the unscaled frame time, so the sparkles go on while the game's time
/// stands still.
class SparklingUIParticles final : public Engine::Graphic {
public:
    /// The emitter shown; the first one on this object or below it unless set.
    Engine::Ref<Engine::ParticleEmitter> particleSys;
    std::shared_ptr<Engine::Texture> particleTexture;
    std::array<float, 4> particleUV{0.0f, 0.0f, 1.0f, 1.0f};

    [[nodiscard]] const std::shared_ptr<Engine::Texture>& mainTexture() const {
        return particleTexture;
    }
    [[nodiscard]] bool HitsLocalPoint(Engine::Vector2 local) const override;
    void Draw(Engine::Draw2D& target, const Engine::UiDrawContext& context) const override;

protected:
    void OnCreate() override;
    /// Advances an emitter that does not advance itself (a disabled one) by the unscaled time.
    void OnUpdate() override;
};

}  // namespace QueloHospitalMobile::Hospital::UI
