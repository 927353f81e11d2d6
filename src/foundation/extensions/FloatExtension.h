#pragma once

namespace Orvane::Extensions {

class FloatExtension {
public:
    FloatExtension() = delete;

    /// The value rounded to a whole number (ties to even), then raised to the next multiple of
    /// `step` when it is not one already; a step of 0 leaves the rounded value.
    [[nodiscard]] static float RoundToNextNumberStep(float value, float step);
};

}  // namespace Orvane::Extensions
