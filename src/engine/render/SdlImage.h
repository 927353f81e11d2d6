#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::SdlImage {

/// A decoded picture: RGBA bytes, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Decodes PNG bytes through the image library; throws RenderException naming the picture when
/// it cannot. The caller checks the header and the size first, so only a PNG of a sane size
/// reaches the library.
[[nodiscard]] Pixels DecodePng(const std::string& name, const std::vector<std::uint8_t>& bytes);
/// The same for JPEG bytes.
[[nodiscard]] Pixels DecodeJpeg(const std::string& name, const std::vector<std::uint8_t>& bytes);

/// Encodes RGBA pixels (rows from the top) as a PNG file's bytes; throws RenderException naming
/// the picture when the image library cannot.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const std::string& name, const Pixels& pixels);
/// As a JPEG file's bytes at `quality` (1 to 100); the alpha channel is dropped.
[[nodiscard]] std::vector<std::uint8_t> EncodeJpeg(const std::string& name, const Pixels& pixels,
                                                   int quality);

}  // namespace Engine::SdlImage
