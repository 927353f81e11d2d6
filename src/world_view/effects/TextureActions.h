#pragma once

#include "engine/math/Vector2.h"

#include <memory>

namespace Engine {
class Texture;
}

namespace QueloHospitalMobile::Hospital::UI::TextureActions {

/// Lays one texture over another.
class TextureCombine {
public:
    TextureCombine() = delete;
    /// Writes `overlay` into `background` at `offset` (cut to whole pixels), only where both
    /// textures have pixels. With `mergeAlphaPixel` an overlay pixel that is not opaque is first
    /// blended towards the background pixel under it by its transparency. The overlay itself is
    /// left as it was. Returns `background`.
    static Engine::Texture& Combine(Engine::Texture& background, Engine::Texture& overlay,
                                    Engine::Vector2 offset, bool mergeAlphaPixel,
                                    bool applyChanges);
};

/// New textures of another size.
class TextureScale {
public:
    TextureScale() = delete;
    /// Sides 1..Texture::kMaxSide, else std::invalid_argument.
    [[nodiscard]] static std::shared_ptr<Engine::Texture> ScaleBilinear(
        const Engine::Texture& source, int targetWidth, int targetHeight);
    [[nodiscard]] static std::shared_ptr<Engine::Texture> ScalePoint(const Engine::Texture& source,
                                                                     int targetWidth,
                                                                     int targetHeight);
};

}  // namespace QueloHospitalMobile::Hospital::UI::TextureActions
