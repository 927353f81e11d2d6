#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Failure to read a picture, a font or to write a screenshot.
class RenderException : public std::runtime_error {
public:
    explicit RenderException(const std::string& message) : std::runtime_error(message) {}
};

/// What a renderer keeps for a texture it has uploaded.
class TextureData {
public:
    virtual ~TextureData() = default;
};

/// A picture in memory: RGBA bytes, rows from the top.
class Texture {
public:
    /// The widest and tallest picture the game reads.
    static constexpr std::uint32_t kMaxSide = 8192;

    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The picture at a resource path ("Art/HUD/icon_Coin" is its .png), loaded once for the run.
    /// None when there is no such picture; RenderException when it cannot be decoded.
    [[nodiscard]] static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    /// Decodes a PNG file; throws RenderException with the reason when it cannot (not a PNG,
    /// more than kMaxSide pixels on a side, damaged). The texture is named after the file without
    /// its extension.
    [[nodiscard]] static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    /// Decodes a PNG picture held in memory, with the same checks.
    [[nodiscard]] static std::shared_ptr<Texture> Decode(std::string name,
                                                         const std::vector<std::uint8_t>& bytes);
    /// Decodes a PNG or JPEG picture from outside the game (the web), refusing before any
    /// decoding one that is neither or is larger than `maxSide` pixels on a side; throws
    /// RenderException with the reason.
    [[nodiscard]] static std::shared_ptr<Texture> DecodePicture(
        std::string name, const std::vector<std::uint8_t>& bytes, std::uint32_t maxSide);
    /// Pixels of every picture decoded so far in the run (PNG and JPEG alike): what a stretch
    /// of work spent decoding is the difference of two readings. Any thread.
    [[nodiscard]] static std::uint64_t DecodedPixels();

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return rgba; }

    /// The picture as a PNG file's bytes; RenderException when it cannot be encoded.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;
    /// The picture as a JPEG file's bytes at `quality` (1 to 100), without its alpha channel.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToJPG(int quality) const;

    /// How the texture is sampled when drawn larger or smaller.
    enum class Filter { Point, Bilinear };
    [[nodiscard]] Filter GetFilter() const { return filter; }
    void SetFilter(Filter value) { filter = value; }

    /// One pixel, (0, 0) the first of the pixel rows; std::out_of_range outside the texture.
    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    /// Changes one pixel; drawn once `Apply` is called. std::out_of_range outside the texture.
    void SetPixel(int x, int y, Color32 colour);
    /// Makes the renderer take the changed pixels at the next drawing.
    void Apply() const { backendData.reset(); }

    /// The renderer's form of this texture; made on first draw.
    [[nodiscard]] TextureData* BackendData() const { return backendData.get(); }
    void SetBackendData(std::unique_ptr<TextureData> data) const { backendData = std::move(data); }

private:
    std::string name;
    int width;
    int height;
    std::vector<std::uint8_t> rgba;
    Filter filter = Filter::Bilinear;
    // Filled lazily by the renderer that draws the texture first.
    mutable std::unique_ptr<TextureData> backendData;
};

}  // namespace Engine
