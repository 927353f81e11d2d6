#pragma once

namespace Engine {

/// The motion rules of a scroll view along one axis, kept apart from scene objects.
/// Positions are the content's position; "bounds" are the content's and the viewport's extents
/// in the viewport's space.
class ScrollPhysics {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// How far the content must move so that it covers the view (or, when smaller than the view,
    /// so that its near edge meets the view's; `alignHigh` picks the top or right edge as near).
    [[nodiscard]] static float Offset(float viewMin, float viewMax, float contentMin,
                                      float contentMax, bool alignHigh);
    /// How far content dragged `overStretch` beyond its bound actually goes: it resists more the
    /// further it is pulled, never reaching a view size.
    [[nodiscard]] static float RubberDelta(float overStretch, float viewSize);

    /// Where a drag puts the content: `wanted` is the pointer's movement applied to the start
    /// position; `offsetAtWanted` is the bound offset there.
    [[nodiscard]] static float Drag(float wanted, float offsetAtWanted, float viewSize,
                                    MovementType type);

    /// One frame of free motion after the finger lifted. `offset` is the bound offset now;
    /// returns the new position and updates the velocity.
    [[nodiscard]] static float Release(float position, float offset, float& velocity,
                                       float deltaTime, MovementType type, bool inertia,
                                       float decelerationRate, float elasticity);

    /// 0 when the content's low edge meets the view's, 1 when its high edge does.
    [[nodiscard]] static float Normalized(float viewMin, float viewMax, float contentMin,
                                          float contentMax);
    /// The shift of the content that makes Normalized return `value`.
    [[nodiscard]] static float ShiftForNormalized(float value, float viewMin, float viewMax,
                                                  float contentMin, float contentMax);
};

}  // namespace Engine
