#pragma once

#include <memory>
#include <string_view>

namespace Engine {

/// How wide text is and how far apart its lines are, for laying text out.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    [[nodiscard]] virtual float Width(std::string_view utf8, int pixelSize) const = 0;
    [[nodiscard]] virtual float LineHeight(int pixelSize) const = 0;
};

/// Metrics without a font file: every character half the size wide, lines 1.25 sizes apart.
/// Headless layout and its tests use it, so they do not depend on a font's shapes.
class FixedFontMetrics final : public IFontMetrics {
public:
    [[nodiscard]] float Width(std::string_view utf8, int pixelSize) const override;
    [[nodiscard]] float LineHeight(int pixelSize) const override;
};

/// The metrics the interface lays text out with; the fixed ones until the window's renderer
/// installs those of its font.
class FontMetrics {
public:
    [[nodiscard]] static const IFontMetrics& Current();
    static void Set(std::shared_ptr<const IFontMetrics> metrics);
};

}  // namespace Engine
