#pragma once

namespace Engine {

/// What a component asks of the layout for its object. A value below 0 means "no opinion";
/// when several components on one object answer, the highest priority that has an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    [[nodiscard]] virtual float MinWidth() const { return -1.0f; }
    [[nodiscard]] virtual float PreferredWidth() const { return -1.0f; }
    [[nodiscard]] virtual float FlexibleWidth() const { return -1.0f; }
    [[nodiscard]] virtual float MinHeight() const { return -1.0f; }
    [[nodiscard]] virtual float PreferredHeight() const { return -1.0f; }
    [[nodiscard]] virtual float FlexibleHeight() const { return -1.0f; }
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine
