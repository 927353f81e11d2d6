#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Sizes its own rectangle to what its content asks for (the layout sizes of its object).
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
    /// Fits again at the next layout; call after changing a field.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

/// Keeps its rectangle at an aspect ratio (width ÷ height).
class AspectRatioFitter final : public Component {
public:
    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent
    };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void SetLayout();
    /// Fits again at the next layout; call after changing a field.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace Engine
