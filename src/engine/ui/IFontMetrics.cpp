/*
 * Measures text without a font and holds the one metrics object that layout code reads through
 * FontMetrics.
 */
#include "engine/ui/IFontMetrics.h"

#include <utility>

namespace Engine {

float FixedFontMetrics::Width(std::string_view utf8, int pixelSize) const {
    std::size_t characters = 0;
    for (const char c : utf8) {
        // UTF-8 continuation bytes look like 10xxxxxx, so a two-byte "é" counts once and at size
        // 20 is 10 wide.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;  // count lead bytes only
        }
    }
    return 0.5f * static_cast<float>(pixelSize) * static_cast<float>(characters);
}

float FixedFontMetrics::LineHeight(int pixelSize) const {
    return 1.25f * static_cast<float>(pixelSize);
}

namespace {
std::shared_ptr<const IFontMetrics>& Slot() {
    static std::shared_ptr<const IFontMetrics> current = std::make_shared<FixedFontMetrics>();
    return current;
}
}  // namespace

const IFontMetrics& FontMetrics::Current() {
    return *Slot();
}

void FontMetrics::Set(std::shared_ptr<const IFontMetrics> metrics) {
    // Null restores the fixed metrics, keeping Current's dereference valid.
    Slot() = metrics ? std::move(metrics) : std::make_shared<FixedFontMetrics>();
}

}  // namespace Engine
