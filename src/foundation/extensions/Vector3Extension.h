/*
 * Gives a copy of a vector with one component replaced, or a 2D vector of two of its components;
 * parameters are taken by value, so the caller's vector stays unchanged.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Orvane::Extensions {

class Vector3Extension {
public:
    Vector3Extension() = delete;

    [[nodiscard]] static Engine::Vector3 SetX(Engine::Vector3 v, float value) {
        v.x = value;
        return v;
    }
    [[nodiscard]] static Engine::Vector3 SetY(Engine::Vector3 v, float value) {
        v.y = value;
        return v;
    }
    [[nodiscard]] static Engine::Vector3 SetZ(Engine::Vector3 v, float value) {
        v.z = value;
        return v;
    }
    [[nodiscard]] static Engine::Vector2 xy(Engine::Vector3 v) { return {v.x, v.y}; }
    // The z value becomes the second component: (1, 2, 3) gives (1, 3).
    [[nodiscard]] static Engine::Vector2 xz(Engine::Vector3 v) { return {v.x, v.z}; }
    [[nodiscard]] static Engine::Vector2 yz(Engine::Vector3 v) { return {v.y, v.z}; }
};

}  // namespace Orvane::Extensions
