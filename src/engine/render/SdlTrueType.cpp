/*
 * Wraps SDL_ttf behind untyped font handles and turns a failed start or opening into a
 * RenderException. EnsureStarted has to run before Open, and a handle serves the measuring calls
 * until it is given to Close.
 */
#include "engine/render/SdlTrueType.h"

#include "engine/render/Texture.h"

#include <SDL_ttf.h>

namespace Engine::SdlTrueType {

void EnsureStarted() {
    // TTF_Init counts its calls, so it is skipped when the library is already running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw RenderException(std::string("Unable to start the text library: ") + TTF_GetError());
    }
}

void* Open(const std::filesystem::path& file, int pixelSize) {
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
    if (opened == nullptr) {
        throw RenderException("Unable to open font '" + file.string() + "': " + TTF_GetError());
    }
    return opened;
}

void Close(void* font) {
    TTF_CloseFont(static_cast<TTF_Font*>(font));
}

bool Measure(void* font, const std::string& text, int& width, int& height) {
    return TTF_SizeUTF8(static_cast<TTF_Font*>(font), text.c_str(), &width, &height) == 0;
}

int Height(void* font) {
    return TTF_FontHeight(static_cast<TTF_Font*>(font));
}

int LineSkip(void* font) {
    return TTF_FontLineSkip(static_cast<TTF_Font*>(font));
}

int Ascent(void* font) {
    return TTF_FontAscent(static_cast<TTF_Font*>(font));
}

}  // namespace Engine::SdlTrueType
