/*
 * Answers the interface's width and line-height questions from a shared Font, which it keeps alive
 * for as long as it exists.
 */
#include "engine/presentation/TrueTypeFontMetrics.h"

#include "engine/render/Font.h"

namespace Engine {

TrueTypeFontMetrics::TrueTypeFontMetrics(std::shared_ptr<const Font> f) : font(std::move(f)) {}

float TrueTypeFontMetrics::Width(std::string_view utf8, int pixelSize) const {
    return font->Measure(utf8, pixelSize).x;
}

float TrueTypeFontMetrics::LineHeight(int pixelSize) const {
    return font->LineHeight(pixelSize);
}

}  // namespace Engine
