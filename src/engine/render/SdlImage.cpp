#include "engine/render/SdlImage.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Engine::SdlImage {

namespace {

Pixels Decode(const std::string& name, const std::vector<std::uint8_t>& bytes, bool jpeg) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? (jpeg ? IMG_LoadJPG_RW(rw) : IMG_LoadPNG_RW(rw)) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (loaded == nullptr) {
        throw RenderException("Unable to decode picture '" + name + "': " + IMG_GetError());
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        throw RenderException("Unable to convert picture '" + name + "': " + SDL_GetError());
    }
    Pixels out;
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(static_cast<std::size_t>(converted->w) *
                    static_cast<std::size_t>(converted->h) * 4);
    SDL_LockSurface(converted);
    for (int row = 0; row < converted->h; ++row) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * converted->w * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return out;
}

}  // namespace

Pixels DecodePng(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return Decode(name, bytes, false);
}

Pixels DecodeJpeg(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return Decode(name, bytes, true);
}

}  // namespace Engine::SdlImage
