/*
 * Opens a font file lazily, one library handle per pixel size, and answers all measurements
 * through NativeHandle. The handles belong to the Font and are closed with it, so they must not be
 * used after it is gone.
 */
#include "engine/render/Font.h"

#include "engine/render/SdlTrueType.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

}  // namespace

Font::Font(std::filesystem::path path) : file(std::move(path)) {
    SdlTrueType::EnsureStarted();
    if (!std::filesystem::exists(file)) {
        throw RenderException("Font file '" + file.string() + "' does not exist");
    }
}

Font::~Font() {
    for (auto& [size, handle] : sizes) {
        SdlTrueType::Close(handle);
    }
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = std::make_shared<Font>(kDefaultPath);
    return font;
}

void* Font::NativeHandle(int pixelSize) const {
    // Clamped before the lookup, so sizes 0 and 1 share one handle, as do 512 and 1000.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) {
        return it->second;
    }
    void* opened = SdlTrueType::Open(file, pixelSize);
    sizes.emplace(pixelSize, opened);
    return opened;
}

Vector2 Font::Measure(std::string_view text, int pixelSize) const {
    void* font = NativeHandle(pixelSize);
    scratch.assign(text);
    int w = 0, h = 0;
    // Empty text skips the library and gets width 0 with the font's height; a failed measurement
    // gets width 0 with the line distance.
    if (!scratch.empty() && !SdlTrueType::Measure(font, scratch, w, h)) {
        return Vector2(0.0f, LineHeight(pixelSize));
    }
    return Vector2(static_cast<float>(w), static_cast<float>(SdlTrueType::Height(font)));
}

float Font::LineHeight(int pixelSize) const {
    return static_cast<float>(SdlTrueType::LineSkip(NativeHandle(pixelSize)));
}

float Font::Ascent(int pixelSize) const {
    return static_cast<float>(SdlTrueType::Ascent(NativeHandle(pixelSize)));
}

}  // namespace Engine
