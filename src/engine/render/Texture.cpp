#include "engine/render/Texture.h"

#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace Engine {

Texture::Texture(std::string textureName, int w, int h, std::vector<std::uint8_t> pixels)
    : name(std::move(textureName)), width(w), height(h), rgba(std::move(pixels)) {
    if (w <= 0 || h <= 0 ||
        rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        throw RenderException("Texture '" + name + "' has a size that does not match its pixels");
    }
}

std::shared_ptr<Texture> Texture::Decode(std::string textureName,
                                         const std::vector<std::uint8_t>& bytes) {
    // Pictures are PNG files. The header is checked here so that no other decoder ever sees
    // outside bytes, and a picture too big to be a game's picture is refused before any memory
    // is set aside for it.
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        throw RenderException("Picture '" + textureName + "' is not a PNG file");
    }
    auto bigEndian = [&bytes](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) |
               (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    };
    if (bigEndian(16) > kMaxSide || bigEndian(20) > kMaxSide) {
        throw RenderException("Picture '" + textureName + "' is larger than " +
                              std::to_string(kMaxSide) + " pixels on a side");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (loaded == nullptr) {
        throw RenderException("Unable to decode picture '" + textureName + "': " + IMG_GetError());
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        throw RenderException("Unable to convert picture '" + textureName + "': " + SDL_GetError());
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(converted->w) *
                                     static_cast<std::size_t>(converted->h) * 4);
    SDL_LockSurface(converted);
    for (int row = 0; row < converted->h; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * converted->w * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    const int w = converted->w, h = converted->h;
    SDL_FreeSurface(converted);
    return std::make_shared<Texture>(std::move(textureName), w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    if (const auto it = loaded.find(resourcePath); it != loaded.end()) {
        return it->second;
    }
    const auto file = Resources::FindFile(resourcePath, {".png"});
    auto texture = file ? LoadFile(*file) : nullptr;
    loaded.emplace(std::string(resourcePath), texture);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RenderException("Unable to open picture '" + file.string() + "'");
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Decode(file.stem().string(), bytes);
}

}  // namespace Engine
