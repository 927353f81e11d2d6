#pragma once

#include "engine/math/Color.h"

namespace Orvane::Extensions {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    [[nodiscard]] static Engine::Color SetR(Engine::Color c, float value) {
        c.r = value;
        return c;
    }
    [[nodiscard]] static Engine::Color SetG(Engine::Color c, float value) {
        c.g = value;
        return c;
    }
    [[nodiscard]] static Engine::Color SetB(Engine::Color c, float value) {
        c.b = value;
        return c;
    }
    [[nodiscard]] static Engine::Color SetA(Engine::Color c, float value) {
        c.a = value;
        return c;
    }

    /// Moves each colour channel away from (change > 1) or towards (change < 1) the perceived
    /// grey of the colour. The result is opaque.
    [[nodiscard]] static Engine::Color ChangeSaturation(Engine::Color c, float change);
};

}  // namespace Orvane::Extensions
