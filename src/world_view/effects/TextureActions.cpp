/*
 * Works on RGBA pixels in memory, four bytes each, row after row. Combining writes into the
 * background it is given, while both kinds of scaling leave their source alone and build a new
 * texture. Scaling checks the target size, fills a byte buffer by mapping every target pixel back
 * to the source, then moves the buffer into the result.
 */
#include "world_view/effects/TextureActions.h"

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Hospital::UI::TextureActions {

namespace {

// Runs before the scalers size their buffers, because a negative side cast to std::size_t would
// ask for an enormous allocation.
void CheckSides(int width, int height) {
    const auto max = static_cast<int>(Engine::Texture::kMaxSide);
    if (width < 1 || height < 1 || width > max || height > max) {
        throw std::invalid_argument("a scaled texture's sides are 1 to " + std::to_string(max) +
                                    ", not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
}

// Gives one colour byte as a float, ready for interpolation. In a texture 4 wide, x 1, y 2,
// channel 3 is byte (2 * 4 + 1) * 4 + 3 = 39. There is no range check here, so callers must keep x
// and y inside the texture.
float Channel(const Engine::Texture& t, int x, int y, int c) {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) +
                    static_cast<std::size_t>(x)) *
                       4 +
                   static_cast<std::size_t>(c);
    return static_cast<float>(t.Pixels()[i]);
}

}  // namespace

Engine::Texture& TextureCombine::Combine(Engine::Texture& background, Engine::Texture& overlay,
                                         Engine::Vector2 offset, bool mergeAlphaPixel,
                                         bool applyChanges) {
    // The cast cuts towards zero, so -1.5 becomes -1 and not -2.
    const int ox = static_cast<int>(offset.x);
    const int oy = static_cast<int>(offset.y);
    // Only the part of the overlay that lies on the background is written.
    const int x0 = std::max(0, -ox);
    const int y0 = std::max(0, -oy);
    // With a background 10 wide, an overlay 8 wide and ox 5, columns 0 to 4 are written; with ox
    // -3 the start moves to column 3. Without any overlap the end is not above the start and the
    // loops do not run.
    const int x1 = std::min(overlay.Width(), background.Width() - ox);
    const int y1 = std::min(overlay.Height(), background.Height() - oy);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Engine::Color32 top = overlay.GetPixel(x, y);
            // Without merging, even fully transparent overlay pixels replace what is below them.
            if (mergeAlphaPixel && top.a < 255) {
                const Engine::Color32 under = background.GetPixel(ox + x, oy + y);
                // t is the background's share. For a top alpha of 128 it is about 0.498, so a
                // channel of 200 over 100 becomes 150. Alpha is mixed the same way: 128 over 255
                // gives 191. At alpha 0 the background pixel comes through unchanged.
                const float t = 1.0f - static_cast<float>(top.a) / 255.0f;
                const auto mix = [t](std::uint8_t a, std::uint8_t b) {
                    return static_cast<std::uint8_t>(
                        std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
                };
                top = Engine::Color32(mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
                                      mix(top.a, under.a));
            }
            background.SetPixel(ox + x, oy + y, top);
        }
    }
    // When this is off, applying the background's new pixels is left to the caller, who may lay
    // more overlays on it first.
    if (applyChanges) {
        background.Apply();
    }
    overlay.Apply();
    return background;
}

// Blends the four source pixels around each sample point, first along x, then along y. A row of 0
// and 100 scaled to 4 pixels is sampled at 0, 0.5, 1 and 1 (clamped from 1.5), giving 0, 50, 100,
// 100. When shrinking, pixels between the sample points are not averaged in: from 4 columns to 2,
// columns 0 and 2 are taken.
std::shared_ptr<Engine::Texture> TextureScale::ScaleBilinear(const Engine::Texture& source,
                                                             int targetWidth, int targetHeight) {
    CheckSides(targetWidth, targetHeight);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(targetWidth) *
                                   static_cast<std::size_t>(targetHeight) * 4);
    const int w = source.Width();
    const int h = source.Height();
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            // Sampled at (x / targetWidth, y / targetHeight) of the source, edges clamped.
            const float fx = std::clamp(
                static_cast<float>(x) / static_cast<float>(targetWidth) * static_cast<float>(w),
                0.0f, static_cast<float>(w - 1));
            const float fy = std::clamp(
                static_cast<float>(y) / static_cast<float>(targetHeight) * static_cast<float>(h),
                0.0f, static_cast<float>(h - 1));
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            // On the last column or row the neighbour is the pixel itself, which keeps the read
            // inside the source.
            const int jx = std::min(ix + 1, w - 1);
            const int jy = std::min(iy + 1, h - 1);
            const float tx = fx - static_cast<float>(ix);
            const float ty = fy - static_cast<float>(iy);
            for (int c = 0; c < 4; ++c) {
                const float top = Channel(source, ix, iy, c) +
                                  (Channel(source, jx, iy, c) - Channel(source, ix, iy, c)) * tx;
                const float bottom = Channel(source, ix, jy, c) +
                                     (Channel(source, jx, jy, c) - Channel(source, ix, jy, c)) * tx;
                rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(targetWidth) +
                      static_cast<std::size_t>(x)) *
                         4 +
                     static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    auto made = std::make_shared<Engine::Texture>(source.Name(), targetWidth, targetHeight,
                                                  std::move(rgba));
    made->SetFilter(Engine::Texture::Filter::Bilinear);
    made->Apply();
    return made;
}

// Copies one source pixel for each target pixel without blending, so no new colours appear. From 2
// columns to 4, sx is 0.5 and the source columns are 0, 0, 1, 1.
std::shared_ptr<Engine::Texture> TextureScale::ScalePoint(const Engine::Texture& source,
                                                          int targetWidth, int targetHeight) {
    CheckSides(targetWidth, targetHeight);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(targetWidth) *
                                   static_cast<std::size_t>(targetHeight) * 4);
    const float sx = static_cast<float>(source.Width()) / static_cast<float>(targetWidth);
    const float sy = static_cast<float>(source.Height()) / static_cast<float>(targetHeight);
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            // The minimum guards the last column against a product that float rounding lifts to
            // the source's width.
            const int px =
                std::min(static_cast<int>(sx * static_cast<float>(x)), source.Width() - 1);
            const int py =
                std::min(static_cast<int>(sy * static_cast<float>(y)), source.Height() - 1);
            for (int c = 0; c < 4; ++c) {
                rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(targetWidth) +
                      static_cast<std::size_t>(x)) *
                         4 +
                     static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(Channel(source, px, py, c));
            }
        }
    }
    auto made = std::make_shared<Engine::Texture>(source.Name(), targetWidth, targetHeight,
                                                  std::move(rgba));
    made->SetFilter(Engine::Texture::Filter::Point);
    made->Apply();
    return made;
}

}  // namespace QueloHospitalMobile::Hospital::UI::TextureActions
