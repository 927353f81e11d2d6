#pragma once

/// Curve kinds for eased animations; the value is what callers store and pass.
enum class EasingTypes {
    Linear = 0,
    Sine = 1,
    Quadratic = 2,
    Cubic = 3,
    Quart = 4,
    Quint = 5,
    Exponential = 6,
    Circular = 7,
    Back = 8,
    Elastic = 9,
    Bounce = 10,
};

/// Maps a relative time in [0, 1] to eased progress. Every form gives exactly 0 at or before 0 and
/// exactly 1 at or after 1; an unknown kind gives 0. Single precision throughout, no state.
class Easings {
public:
    Easings() = delete;

    static constexpr float baseFactor = 7.5625f;
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.3f;

    [[nodiscard]] static float EaseIn(float relativeTime, EasingTypes type,
                                      float overshoot = kDefaultOvershoot,
                                      float period = kDefaultPeriod);
    [[nodiscard]] static float EaseOut(float relativeTime, EasingTypes type,
                                       float overshoot = kDefaultOvershoot,
                                       float period = kDefaultPeriod);
    [[nodiscard]] static float EaseInOut(float relativeTime, EasingTypes type,
                                         float overshoot = kDefaultOvershoot,
                                         float period = kDefaultPeriod);
    /// The bounce curve shared by the three forms of `Bounce`.
    [[nodiscard]] static float GetBounceAmount(float relativeTime);
};
