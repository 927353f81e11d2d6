#include "engine/render/Texture.h"

#include "engine/io/Resources.h"
#include "engine/render/SdlImage.h"
#include "engine/reset/ResetList.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// A fully transparent pixel takes the colour of its visible neighbours (its alpha stays 0).
// Drawn scaled, the renderer blends each pixel with its neighbours, and the black that the
// transparent parts of a picture usually hold would otherwise darken every edge.
void BleedColourIntoTransparency(int width, int height, std::vector<std::uint8_t>& rgba) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            if (p[3] != 0) {
                continue;
            }
            unsigned r = 0;
            unsigned g = 0;
            unsigned b = 0;
            unsigned weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                        continue;
                    }
                    const std::uint8_t* n =
                        rgba.data() + (static_cast<std::size_t>(ny) * width + nx) * 4;
                    r += n[0] * n[3];
                    g += n[1] * n[3];
                    b += n[2] * n[3];
                    weight += n[3];
                }
            }
            if (weight > 0) {
                p[0] = static_cast<std::uint8_t>(r / weight);
                p[1] = static_cast<std::uint8_t>(g / weight);
                p[2] = static_cast<std::uint8_t>(b / weight);
            }
        }
    }
}

}  // namespace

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
    SdlImage::Pixels decoded = SdlImage::DecodePng(textureName, bytes);
    BleedColourIntoTransparency(decoded.width, decoded.height, decoded.rgba);
    return std::make_shared<Texture>(std::move(textureName), decoded.width, decoded.height,
                                     std::move(decoded.rgba));
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    static const JoinReset forget([] { loaded.clear(); });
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

namespace {

std::size_t PixelIndex(int x, int y, int width, int height) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside a " + std::to_string(width) + " x " +
                                std::to_string(height) + " texture");
    }
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4;
}

}  // namespace

Color32 Texture::GetPixel(int x, int y) const {
    const std::size_t i = PixelIndex(x, y, width, height);
    return Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

void Texture::SetPixel(int x, int y, Color32 colour) {
    const std::size_t i = PixelIndex(x, y, width, height);
    rgba[i] = colour.r;
    rgba[i + 1] = colour.g;
    rgba[i + 2] = colour.b;
    rgba[i + 3] = colour.a;
}

}  // namespace Engine
