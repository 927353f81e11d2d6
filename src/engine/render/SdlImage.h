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

}  // namespace Engine::SdlImage
