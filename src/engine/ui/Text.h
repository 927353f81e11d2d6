#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class IFontMetrics;

/// A text element: a string drawn in lines inside its rectangle. Lines break at '\n' and, when
/// wrapping is on, at spaces before the rectangle's width is passed (a word longer than the
/// width stands on a line of its own).
class Text final : public Graphic, public ILayoutElement {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value);
    [[nodiscard]] int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    [[nodiscard]] Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { alignment = value; }
    [[nodiscard]] bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    /// Multiplies the distance between lines.
    [[nodiscard]] float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { lineSpacing = value; }

    /// The lines as laid out for the current rectangle width.
    [[nodiscard]] const std::vector<std::string>& Lines() const;
    /// Laid out with the given metrics and width (no wrapping when `width` <= 0).
    static void BreakLines(std::string_view text, const IFontMetrics& metrics, int size,
                           float width, std::vector<std::string>& out);

    void Draw(Draw2D& target, const UiDrawContext& context) const override;

    /// Width of the longest line without wrapping; height of the lines at the current width.
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float PreferredHeight() const override;

private:
    [[nodiscard]] float CurrentWidth() const;

    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Layout cache: the lines and what they were made for.
    mutable std::vector<std::string> lines;
    mutable float linesWidth = -2.0f;
    mutable const IFontMetrics* linesMetrics = nullptr;
    mutable float preferredWidth = -1.0f;
    mutable const IFontMetrics* preferredMetrics = nullptr;
};

}  // namespace Engine
