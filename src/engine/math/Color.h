/*
 * Holds colours as bytes or as floats and converts between the two. Bytes turn into floats
 * implicitly, while the way back loses precision and has to be asked for with ToColor32.
 * Arithmetic works on the float form, treats alpha like the other channels and doesn't clamp, so
 * sums may leave 0..1 until they are converted.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <cstdint>

namespace Engine {

struct Color;

/// A colour as four bytes (0..255 per channel).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color32&) const = default;
};

/// A colour with float channels, 0..1 each (values outside are kept until converted to bytes).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Divides by 255, not 256, so that 255 becomes exactly 1; 51 becomes 0.2.
    constexpr Color(Color32 c)  // NOLINT: bytes and floats are the same colour
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    [[nodiscard]] static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The green and blue channels are the byte values 235 and 4 divided by 255.
    [[nodiscard]] static constexpr Color Yellow() {
        return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    }
    [[nodiscard]] static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    [[nodiscard]] static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Bytes, each channel clamped to 0..1 and rounded to the nearest of 0..255.
    [[nodiscard]] Color32 ToColor32() const {
        // The clamp has to come before the cast, which would wrap: 2.0 would give 510 and end up
        // as 254. Halves go to the even neighbour, so 0.5 gives 127.5 and then 128.
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
    // Only t is clamped; channels outside 0..1 in x or y carry through to the result.
    [[nodiscard]] static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: opaque white times 0.5 is half-transparent grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Two opaque colours leave an alpha of 0.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
