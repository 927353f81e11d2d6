#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine::JsonValues {

// Readers for the member values of scene files; each throws std::invalid_argument with what was
// expected, which the scene reader reports with the object and member.

inline float Number(const nlohmann::ordered_json& v) {
    if (!v.is_number()) {
        throw std::invalid_argument("expected a number");
    }
    return v.get<float>();
}

inline bool Boolean(const nlohmann::ordered_json& v) {
    if (!v.is_boolean()) {
        throw std::invalid_argument("expected true or false");
    }
    return v.get<bool>();
}

inline Vector2 Vec2(const nlohmann::ordered_json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw std::invalid_argument("expected an array of two numbers");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

inline Vector3 Vec3(const nlohmann::ordered_json& v) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        throw std::invalid_argument("expected an array of three numbers");
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

/// [r, g, b] or [r, g, b, a], each 0..1.
inline Color Colour(const nlohmann::ordered_json& v) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        throw std::invalid_argument("expected a colour as [r, g, b] or [r, g, b, a]");
    }
    for (const auto& channel : v) {
        if (!channel.is_number()) {
            throw std::invalid_argument("expected a colour as [r, g, b] or [r, g, b, a]");
        }
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
            v.size() == 4 ? v[3].get<float>() : 1.0f};
}

}  // namespace Engine::JsonValues
