#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Sets how large a screen canvas's units are on the screen.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    [[nodiscard]] ScaleMode Mode() const { return mode; }
    void SetMode(ScaleMode value) { mode = value; }
    /// The design size the canvas is laid out for.
    [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    /// 0 follows the width, 1 the height; in between the two ratios are blended in log space.
    [[nodiscard]] float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    /// Used by the constant-pixel-size mode.
    [[nodiscard]] float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value) { scaleFactor = value; }

    /// Screen pixels per canvas unit for a screen of that size.
    [[nodiscard]] float ScaleFor(Vector2 screen) const;
    [[nodiscard]] static float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match);

private:
    ScaleMode mode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    float match = 0.0f;
    float scaleFactor = 1.0f;
};

}  // namespace Engine
