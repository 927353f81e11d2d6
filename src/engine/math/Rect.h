#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

/// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    [[nodiscard]] static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    [[nodiscard]] constexpr float XMin() const { return width < 0 ? x + width : x; }
    [[nodiscard]] constexpr float XMax() const { return width < 0 ? x : x + width; }
    [[nodiscard]] constexpr float YMin() const { return height < 0 ? y + height : y; }
    [[nodiscard]] constexpr float YMax() const { return height < 0 ? y : y + height; }
    [[nodiscard]] constexpr Vector2 Position() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    [[nodiscard]] constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    /// True when the point lies inside; the minimum edges count as inside, the maximum ones do not.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    /// True when the two rectangles share some area.
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
