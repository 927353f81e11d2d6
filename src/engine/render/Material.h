#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawStyle.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Texture;

/// How a surface is drawn: named float and colour properties, a blend mode and a grey switch,
/// and a main texture with its offset and scale. The renderers read "_Color" (a tint, white when
/// absent), "_Alpha" (a fade, 1 when absent), the draw style and the main texture; other
/// properties are the game's own.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    [[nodiscard]] bool HasProperty(std::string_view property) const;
    /// 0 for a float the material does not have.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    /// White for a colour the material does not have.
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

    /// The picture a mesh with texture coordinates shows, repeated across the surface; none
    /// draws the colour alone.
    [[nodiscard]] const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> value) { mainTexture = std::move(value); }
    /// How far the main texture is moved across the surface (scrolling), in texture widths.
    [[nodiscard]] Vector2 MainTextureOffset() const { return mainTextureOffset; }
    void SetMainTextureOffset(Vector2 value) { mainTextureOffset = value; }
    /// How many times the main texture fits across the surface (1, 1 once).
    [[nodiscard]] Vector2 MainTextureScale() const { return mainTextureScale; }
    void SetMainTextureScale(Vector2 value) { mainTextureScale = value; }
    /// A mesh's texture coordinate as the material maps it: `uv` × scale + offset.
    [[nodiscard]] Vector2 MapTextureCoordinate(Vector2 uv) const {
        return {uv.x * mainTextureScale.x + mainTextureOffset.x,
                uv.y * mainTextureScale.y + mainTextureOffset.y};
    }

    /// "_Color" times "_Alpha", as the renderers apply it.
    [[nodiscard]] Color Tint() const;

    [[nodiscard]] BlendMode Blend() const { return style.blend; }
    void SetBlend(BlendMode value) { style.blend = value; }
    [[nodiscard]] bool Greyscale() const { return style.greyscale; }
    void SetGreyscale(bool value) { style.greyscale = value; }
    [[nodiscard]] DrawStyle Style() const { return style; }

    /// A material described in JSON: {"name": "Glow", "blend": "alpha" | "additive",
    /// "greyscale": true, "floats": {"_Alpha": 0.5}, "colors": {"_Color": [1, 0.9, 0.2]},
    /// "texture": "Art/…", "textureOffset": [0.5, 0], "textureScale": [2, 1]}, every member
    /// optional. Throws std::invalid_argument saying which member is wrong (a texture that
    /// cannot be loaded too).
    [[nodiscard]] static std::shared_ptr<Material> FromJson(
        const nlohmann::ordered_json& description);
    /// The material at a resource path ("Materials/Glow" is Materials/Glow.json), read once for
    /// the run and shared by everything that asks; none when there is none or the path is
    /// refused. RenderException naming the path when the file is not a valid material.
    [[nodiscard]] static std::shared_ptr<Material> Load(std::string_view resourcePath);

private:
    std::string name;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
    DrawStyle style;
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1.0f, 1.0f};
};

}  // namespace Engine
