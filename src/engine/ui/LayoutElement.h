#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

/// Sizes set by hand for the layout; a value below 0 is left to other components.
/// With `ignoreLayout` the object is left where code puts it by the group above.
class LayoutElement final : public Component, public ILayoutElement {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;

    [[nodiscard]] float MinWidth() const override { return minWidth; }
    [[nodiscard]] float PreferredWidth() const override { return preferredWidth; }
    [[nodiscard]] float FlexibleWidth() const override { return flexibleWidth; }
    [[nodiscard]] float MinHeight() const override { return minHeight; }
    [[nodiscard]] float PreferredHeight() const override { return preferredHeight; }
    [[nodiscard]] float FlexibleHeight() const override { return flexibleHeight; }
    [[nodiscard]] int LayoutPriority() const override { return 1; }

    /// Lays its object out again at the next layout; call after changing a field.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace Engine
