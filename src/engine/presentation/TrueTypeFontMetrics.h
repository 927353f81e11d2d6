#pragma once

#include "engine/ui/IFontMetrics.h"

#include <memory>

namespace Engine {

class Font;

/// The interface's text measured with the font it is drawn with; installed when a picture is
/// drawn (window or offscreen), so layout matches the letters on screen.
class TrueTypeFontMetrics final : public IFontMetrics {
public:
    explicit TrueTypeFontMetrics(std::shared_ptr<const Font> font);

    [[nodiscard]] float Width(std::string_view utf8, int pixelSize) const override;
    [[nodiscard]] float LineHeight(int pixelSize) const override;

private:
    std::shared_ptr<const Font> font;
};

}  // namespace Engine
