#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawStyle.h"

#include <array>
#include <string_view>

namespace Engine {

class Font;
class Texture;

/// Flat drawing on top of the world, in screen pixels with the origin bottom-left and y up.
/// The interface toolkit draws its canvases through this; colours carry their alpha. Everything
/// is cut to the current clip rect.
class Draw2D {
public:
    virtual ~Draw2D() = default;

    /// A rectangle of one colour.
    virtual void FillRect(const Rect& rect, Color color) = 0;
    /// A part of a texture (`uv` in 0..1 from its top-left) stretched over `rect`, tinted.
    virtual void DrawTexture(const Texture& texture, const Rect& rect, const Rect& uv,
                             Color tint) = 0;
    /// Any four-cornered shape (corners bottom-left, top-left, top-right, bottom-right), with or
    /// without a texture; for rotated or skewed interface pieces.
    virtual void DrawQuad(const std::array<Vector2, 4>& corners, const Texture* texture,
                          const std::array<Vector2, 4>& uvs, Color tint) = 0;
    /// One line of UTF-8 text whose top-left corner is at `topLeft`.
    virtual void DrawText(const Font& font, int pixelSize, std::string_view text, Vector2 topLeft,
                          Color color) = 0;
    /// Narrows drawing to the part of `rect` inside the current clip; PopClip undoes it.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
    /// Blending and grey for the draws that follow, until set again; a drawing target that
    /// shows nothing may ignore it.
    virtual void SetStyle(const DrawStyle& style) { (void)style; }
};

}  // namespace Engine
