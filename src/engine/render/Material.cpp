#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

namespace {

template <class List>
auto FindIn(List& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(),
                        [property](const auto& entry) { return entry.first == property; });
}

}  // namespace

bool Material::HasProperty(std::string_view property) const {
    return FindIn(floats, property) != floats.end() || FindIn(colors, property) != colors.end();
}

float Material::GetFloat(std::string_view property) const {
    const auto it = FindIn(floats, property);
    return it != floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = FindIn(floats, property);
    if (it != floats.end()) {
        it->second = value;
    } else {
        floats.emplace_back(std::string(property), value);
    }
}

Color Material::GetColor(std::string_view property) const {
    const auto it = FindIn(colors, property);
    return it != colors.end() ? it->second : Color::White();
}

void Material::SetColor(std::string_view property, Color value) {
    const auto it = FindIn(colors, property);
    if (it != colors.end()) {
        it->second = value;
    } else {
        colors.emplace_back(std::string(property), value);
    }
}

Color Material::Tint() const {
    Color tint = GetColor("_Color");
    const auto alpha = FindIn(floats, "_Alpha");
    if (alpha != floats.end()) {
        tint.a *= alpha->second;
    }
    return tint;
}

}  // namespace Engine
