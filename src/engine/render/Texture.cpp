/*
 * Turns PNG and JPEG bytes into RGBA textures, encodes them back, and reads or changes single
 * pixels. A resource path goes through Load, LoadFile and Decode in turn, while DecodePicture
 * hands PNG data to Decode and handles JPEG data itself. Both decoding routes read the size from
 * the file's header and refuse large pictures before calling a decoder. They share one running
 * pixel count, and Load keeps its own cache of textures by path.
 */
#include "engine/render/Texture.h"

#include "engine/io/Resources.h"
#include "engine/render/SdlImage.h"
#include "engine/reset/ResetList.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

std::atomic<std::uint64_t> decodedPixels{0};
const JoinReset forgetDecodedPixels([] { decodedPixels = 0; });

void CountDecoded(const SdlImage::Pixels& decoded) {
    // Both sides are widened before multiplying, so the product is formed in 64 bits. Relaxed
    // order is enough because the count guards no other data.
    decodedPixels.fetch_add(
        static_cast<std::uint64_t>(decoded.width) * static_cast<std::uint64_t>(decoded.height),
        std::memory_order_relaxed);
}

// A fully transparent pixel takes the colour of its visible neighbours (its alpha stays 0).
// Drawn scaled, the renderer blends each pixel with its neighbours, and the black that the
// transparent parts of a picture usually hold would otherwise darken every edge.
void BleedColourIntoTransparency(int width, int height, std::vector<std::uint8_t>& rgba) {
    // Working in place is sound because a filled pixel keeps alpha 0 and so has no weight for
    // later pixels. Colour therefore spreads exactly one pixel, whatever the scan order.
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
                    // Neighbours count by their alpha. With one red neighbour at alpha 255 and one
                    // blue at 85, the weight is 340, red becomes 65025 / 340 = 191 and blue 21675
                    // / 340 = 63. The pixel itself adds nothing, its alpha being 0.
                    r += n[0] * n[3];
                    g += n[1] * n[3];
                    b += n[2] * n[3];
                    weight += n[3];
                }
            }
            // With no visible neighbour the weight is 0: the pixel keeps its colour and the
            // division is skipped.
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
    // The signs are tested first, since a negative side would turn into a huge size_t. A 2 x 3
    // texture needs 24 bytes. The message uses the member `name` because the parameter has already
    // been moved from.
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
    // The 24 bytes are the signature (8), the first chunk's length (4) and type (4), then width
    // (4) and height (4). Testing the length first keeps every read below inside the buffer.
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
    CountDecoded(decoded);
    // Done before the texture is built, so Pixels and EncodeToPNG also give the bled colours.
    BleedColourIntoTransparency(decoded.width, decoded.height, decoded.rgba);
    return std::make_shared<Texture>(std::move(textureName), decoded.width, decoded.height,
                                     std::move(decoded.rgba));
}

namespace {

// The size a JPEG's frame header gives, or none when the markers before it do not read.
std::optional<std::pair<std::uint32_t, std::uint32_t>> JpegSize(
    const std::vector<std::uint8_t>& bytes) {
    const auto be16 = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>((bytes[at] << 8) | bytes[at + 1]);
    };
    // Starts after the two-byte start marker, which the caller has already checked.
    std::size_t pos = 2;
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) {
            ++pos;  // fill byte
            continue;
        }
        // These markers stand alone, with no length field to skip.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2;
            continue;
        }
        // C4, C8 and CC lie in the frame range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > bytes.size()) {
                return std::nullopt;
            }
            // A frame header holds marker (2), length (2), precision (1), height (2), width (2).
            // Height comes first in the file, so the reads are swapped to return width, then
            // height.
            return std::make_pair(be16(pos + 7), be16(pos + 5));
        }
        const std::uint32_t length = be16(pos + 2);
        if (length < 2) {
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20. A length reaching past the end stops the loop, and no size is returned.
        pos += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Texture> Texture::DecodePicture(std::string textureName,
                                                const std::vector<std::uint8_t>& bytes,
                                                std::uint32_t maxSide) {
    static constexpr std::uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    // Captures the name by reference, so it must be called before textureName is moved away.
    const auto tooLarge = [&] {
        return RenderException("Picture '" + textureName + "' is larger than " +
                               std::to_string(maxSide) + " pixels on a side");
    };
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPng, 4) == 0) {
        const auto bigEndian = [&bytes](std::size_t at) {
            return (static_cast<std::uint32_t>(bytes[at]) << 24) |
                   (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
                   (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
        };
        if (bigEndian(16) > maxSide || bigEndian(20) > maxSide) {
            throw tooLarge();
        }
        // Decode checks the full signature and applies kMaxSide as well, so a larger `maxSide`
        // does not raise the limit for PNG pictures.
        return Decode(std::move(textureName), bytes);
    }
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        throw RenderException("Picture '" + textureName + "' is neither a PNG nor a JPEG file");
    }
    const auto size = JpegSize(bytes);
    if (!size || size->first == 0 || size->second == 0) {
        throw RenderException("Picture '" + textureName + "' is a damaged JPEG file");
    }
    if (size->first > maxSide || size->second > maxSide) {
        throw tooLarge();
    }
    SdlImage::Pixels decoded = SdlImage::DecodeJpeg(textureName, bytes);
    CountDecoded(decoded);
    // The decoder's own size is checked too, as it need not match the one scanned from the header.
    // The pixels are already counted by then, even if the picture is refused.
    if (decoded.width <= 0 || decoded.height <= 0 ||
        static_cast<std::uint32_t>(decoded.width) > maxSide ||
        static_cast<std::uint32_t>(decoded.height) > maxSide) {
        throw tooLarge();
    }
    return std::make_shared<Texture>(std::move(textureName), decoded.width, decoded.height,
                                     std::move(decoded.rgba));
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    return SdlImage::EncodePng(name, SdlImage::Pixels{width, height, rgba});
}

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    return SdlImage::EncodeJpeg(name, SdlImage::Pixels{width, height, rgba}, quality);
}

std::uint64_t Texture::DecodedPixels() {
    return decodedPixels.load(std::memory_order_relaxed);
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    static const JoinReset forget([] { loaded.clear(); });
    // A stored null is returned as well, so a missing picture is searched for only once. If
    // LoadFile throws, nothing is stored and the next call tries again. Callers with the same path
    // share one texture, including changes made by SetPixel.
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
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Decode(file.stem().string(), bytes);
}

namespace {

std::size_t PixelIndex(int x, int y, int width, int height) {
    // Each axis is checked by itself: in a texture 10 wide, x = 10 would otherwise land on the
    // next row. Pixel (3, 2) there starts at byte (2 * 10 + 3) * 4 = 92.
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
    // Throws before any byte is written. Only the bytes in memory change here; the renderer's data
    // stays until Apply, so many changes can share one Apply.
    const std::size_t i = PixelIndex(x, y, width, height);
    rgba[i] = colour.r;
    rgba[i + 1] = colour.g;
    rgba[i + 2] = colour.b;
    rgba[i + 3] = colour.a;
}

}  // namespace Engine
