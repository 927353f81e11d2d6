#pragma once

namespace Engine {

/// How drawn colours combine with what is already on screen.
enum class BlendMode {
    Alpha,     ///< see-through by the colour's alpha
    Additive,  ///< adds light: glows and sparkles
};

/// What a material asks of the renderer beyond the tint: blending and drawing in shades of grey.
struct DrawStyle {
    BlendMode blend = BlendMode::Alpha;
    /// Pictures are drawn as their brightness only.
    bool greyscale = false;

    [[nodiscard]] bool operator==(const DrawStyle&) const = default;
};

}  // namespace Engine
