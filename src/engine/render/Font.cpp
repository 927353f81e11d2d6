#include "engine/render/Font.h"

#include "engine/render/Texture.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

void EnsureInitialised() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw RenderException(std::string("Unable to start the text library: ") + TTF_GetError());
    }
}

}  // namespace

Font::Font(std::filesystem::path path) : file(std::move(path)) {
    EnsureInitialised();
    if (!std::filesystem::exists(file)) {
        throw RenderException("Font file '" + file.string() + "' does not exist");
    }
}

Font::~Font() {
    for (auto& [size, handle] : sizes) {
        TTF_CloseFont(static_cast<TTF_Font*>(handle));
    }
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = std::make_shared<Font>(kDefaultPath);
    return font;
}

void* Font::NativeHandle(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) {
        return it->second;
    }
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
    if (opened == nullptr) {
        throw RenderException("Unable to open font '" + file.string() + "': " + TTF_GetError());
    }
    sizes.emplace(pixelSize, opened);
    return opened;
}

Vector2 Font::Measure(std::string_view text, int pixelSize) const {
    auto* font = static_cast<TTF_Font*>(NativeHandle(pixelSize));
    scratch.assign(text);
    int w = 0, h = 0;
    if (!scratch.empty() && TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) {
        return Vector2(0.0f, LineHeight(pixelSize));
    }
    return Vector2(static_cast<float>(w), static_cast<float>(TTF_FontHeight(font)));
}

float Font::LineHeight(int pixelSize) const {
    return static_cast<float>(TTF_FontLineSkip(static_cast<TTF_Font*>(NativeHandle(pixelSize))));
}

float Font::Ascent(int pixelSize) const {
    return static_cast<float>(TTF_FontAscent(static_cast<TTF_Font*>(NativeHandle(pixelSize))));
}

}  // namespace Engine
