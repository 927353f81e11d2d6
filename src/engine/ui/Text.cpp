/*
 * Breaks a string into lines, measures them for layout and draws them aligned inside the element's
 * rectangle. The lines and the preferred width are built on demand and cached in mutable members,
 * so const calls can fill them. Setters that affect them write a negative mark to force a rebuild,
 * as does a change of the metrics object. Measuring uses the unscaled font size, and Draw maps the
 * result to the screen.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>

namespace Engine {

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        // Marks the lines as stale. 0 would not do, since CurrentWidth returns 0 when wrapping is
        // off.
        linesWidth = -2.0f;
        preferredWidth = -1.0f;
        MarkLayoutChanged();
    }
}

void Text::SetFontSize(int value) {
    fontSize = std::max(1, value);
    linesWidth = -2.0f;
    preferredWidth = -1.0f;
    MarkLayoutChanged();
}

void Text::SetWrap(bool value) {
    wrap = value;
    // The preferred width stays cached, because it is measured without wrapping.
    linesWidth = -2.0f;
    MarkLayoutChanged();
}

float Text::CurrentWidth() const {
    const RectTransform* rt = GetRectTransform();
    return wrap && rt != nullptr ? rt->GetRect().width : 0.0f;
}

// Fills each line greedily: with equal letters and room for seven, "ab cde fgh" becomes "ab cde"
// and "fgh". An empty source gives one empty line, and a line feed at the end adds an empty last
// line.
void Text::BreakLines(std::string_view source, const IFontMetrics& metrics, int size, float width,
                      std::vector<std::string>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = source.find('\n', start);
        std::string_view paragraph = source.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A carriage return before the line feed is part of the break, not a letter.
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        if (width <= 0.0f || metrics.Width(paragraph, size) <= width) {
            out.emplace_back(paragraph);
        } else {
            std::string line;
            std::size_t p = 0;
            // With <= a trailing space yields one more, empty word; p then passes the size and the
            // loop ends.
            while (p <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', p);
                if (space == std::string_view::npos) {
                    space = paragraph.size();
                }
                const std::string_view word = paragraph.substr(p, space - p);
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                // A first word is kept even when too wide, so no empty line is put out before it.
                if (!line.empty() && metrics.Width(candidate, size) > width) {
                    out.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                p = space + 1;
            }
            out.push_back(std::move(line));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

// The reference points at the cache, which a later call may refill after a change of text, width
// or metrics.
const std::vector<std::string>& Text::Lines() const {
    const IFontMetrics& metrics = FontMetrics::Current();
    const float width = CurrentWidth();
    if (width != linesWidth || &metrics != linesMetrics) {
        BreakLines(text, metrics, fontSize, width, lines);
        linesWidth = width;
        linesMetrics = &metrics;
    }
    return lines;
}

float Text::PreferredWidth() const {
    const IFontMetrics& metrics = FontMetrics::Current();
    if (preferredWidth < 0.0f || &metrics != preferredMetrics) {
        std::vector<std::string> unwrapped;
        BreakLines(text, metrics, fontSize, 0.0f, unwrapped);
        float w = 0.0f;
        for (const auto& l : unwrapped) {
            w = std::max(w, metrics.Width(l, fontSize));
        }
        preferredWidth = w;
        preferredMetrics = &metrics;
    }
    return preferredWidth;
}

// Empty text still counts as one line, as BreakLines puts out an empty one.
float Text::PreferredHeight() const {
    const auto& l = Lines();
    return static_cast<float>(l.size()) * FontMetrics::Current().LineHeight(fontSize) * lineSpacing;
}

void Text::Draw(Draw2D& target, const UiDrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    const Color c = FinalColor(context);
    if (rt == nullptr || c.a <= 0.0f || text.empty()) {
        return;
    }
    const Rect r = rt->GetRect();
    const IFontMetrics& metrics = FontMetrics::Current();
    const auto& l = Lines();
    const float lineHeight = metrics.LineHeight(fontSize) * lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(l.size());
    // Relies on the order of the enum, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // The top edge of the whole block. In a rectangle 100 high, a block of 30 in the middle row
    // starts 35 below the upper edge.
    float top = r.YMax();
    if (row == 1) {
        top = r.YMax() - (r.height - blockHeight) * 0.5f;
    } else if (row == 2) {
        top = r.YMin() + blockHeight;
    }
    // Text is drawn upright at its on-screen scale; rotation of the element is not applied.
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    // Maps the local origin and one step along each axis, so that any local point becomes origin +
    // unitX * x + unitY * y.
    const Vector2 origin = context.ToScreen(m.MultiplyPoint3x4({0.0f, 0.0f, 0.0f}));
    const Vector2 unitX = context.ToScreen(m.MultiplyPoint3x4({1.0f, 0.0f, 0.0f})) - origin;
    const Vector2 unitY = context.ToScreen(m.MultiplyPoint3x4({0.0f, 1.0f, 0.0f})) - origin;
    const float scale = unitY.Magnitude();
    if (scale <= 0.0f) {
        return;
    }
    // Adding 0.5 before the cast rounds to the nearest pixel: size 14 at scale 1.3 is 18.2 and
    // gives 18. At least one pixel is kept.
    const int pixelSize =
        std::max(1, static_cast<int>(static_cast<float>(fontSize) * scale + 0.5f));
    const Font& font = *Font::Default();
    for (std::size_t i = 0; i < l.size(); ++i) {
        const float w = metrics.Width(l[i], fontSize);
        float x = r.XMin();
        if (column == 1) {
            x = r.XMin() + (r.width - w) * 0.5f;
        } else if (column == 2) {
            x = r.XMax() - w;
        }
        const float y = top - lineHeight * static_cast<float>(i);
        // Mirrored elements still read left to right: take the left-most screen edge.
        const Vector2 a = origin + unitX * x + unitY * y;
        const Vector2 b = origin + unitX * (x + w) + unitY * y;
        target.DrawText(font, pixelSize, l[i], Vector2{std::min(a.x, b.x), a.y}, c);
    }
}

}  // namespace Engine
