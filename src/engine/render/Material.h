#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// How a surface is drawn: named float and colour properties. The renderers read "_Color" (a tint,
/// white when absent) and "_Alpha" (a fade, 1 when absent); other properties are the game's own.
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

    /// "_Color" times "_Alpha", as the renderers apply it.
    [[nodiscard]] Color Tint() const;

private:
    std::string name;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
};

}  // namespace Engine
