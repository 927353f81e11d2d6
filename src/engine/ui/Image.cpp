/*
 * Lays a sprite, or plain colour when there is none, into the object's rectangle as quads. Draw
 * settles the colour and target rectangle first, then picks a path: a nine-piece grid that keeps
 * its borders' size, one whole quad, or a partial fill. All but the grid go through DrawPiece,
 * which derives texture coordinates from position, so a partial fill crops the picture instead of
 * squeezing it. Geometry stays in local units until the transform's matrix and the context turn it
 * into screen points.
 */
#include "engine/ui/Image.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (value != sprite) {
        sprite = std::move(value);
        MarkLayoutChanged();  // its preferred size is the sprite's
    }
}

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite || rect == nullptr) {
        return;
    }
    const Rect r = sprite->GetRect();
    // Both anchors now sit on one point, so the size delta set next is the whole size and not an
    // addition to a stretched one.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({r.width, r.height});
}

float Image::PreferredWidth() const {
    return sprite ? sprite->GetRect().width : 0.0f;
}

float Image::PreferredHeight() const {
    return sprite ? sprite->GetRect().height : 0.0f;
}

Rect Image::DrawnRect() const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return {};
    }
    Rect r = rt->GetRect();
    if (!preserveAspect || !sprite || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const Rect s = sprite->GetRect();
    // Guards the ratio below against dividing by zero; such a sprite simply fills the rectangle.
    if (s.width <= 0.0f || s.height <= 0.0f) {
        return r;
    }
    const float spriteRatio = s.width / s.height;
    const float rectRatio = r.width / r.height;
    // The side that runs out first decides. A 200x100 sprite in a 100x100 rectangle has ratio 2
    // against 1, so it keeps the full width, gets height 50 and starts 25 up, centred.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    const float w = r.height * spriteRatio;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

Vector4 Image::SliceBorder() const {
    // One positive side is enough for the image's own border to replace the sprite's entirely; the
    // two are not mixed side by side.
    const bool own = border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
    if (own || !sprite) {
        return border;
    }
    return sprite->Border();
}

// Needs a sprite with positive width and height, which Draw checks before calling: the texture
// coordinates divide by both.
void Image::DrawSliced(Draw2D& target, const UiDrawContext& context, const Rect& d, Color c) const {
    const Rect px = sprite->GetRect();
    const Rect uv = sprite->UV();
    const Vector4 b = SliceBorder();
    const float left = std::clamp(b.x, 0.0f, px.width);
    // Limited to what the left border leaves over, so the two together never exceed the sprite and
    // the middle piece cannot get a negative width in the texture.
    const float right = std::clamp(b.z, 0.0f, px.width - left);
    const float bottom = std::clamp(b.y, 0.0f, px.height);
    const float top = std::clamp(b.w, 0.0f, px.height - bottom);
    // A rectangle narrower or lower than its borders shrinks them alike instead of overlapping.
    const float sx = left + right > d.width ? d.width / (left + right) : 1.0f;
    // Borders of 20 and 20 in a height of 30 scale by 0.75 to 15 each, leaving no middle row.
    const float sy = bottom + top > d.height ? d.height / (bottom + top) : 1.0f;
    const std::array<float, 4> xs = {d.XMin(), d.XMin() + left * sx, d.XMax() - right * sx,
                                     d.XMax()};
    const std::array<float, 4> ys = {d.YMin(), d.YMin() + bottom * sy, d.YMax() - top * sy,
                                     d.YMax()};
    // Texture coordinates: u from the left, v from the top (the interface's y runs up).
    const std::array<float, 4> us = {uv.x, uv.x + uv.width * left / px.width,
                                     uv.x + uv.width * (1.0f - right / px.width), uv.x + uv.width};
    const std::array<float, 4> vs = {uv.y + uv.height,
                                     uv.y + uv.height * (1.0f - bottom / px.height),
                                     uv.y + uv.height * top / px.height, uv.y};
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    const Texture* texture = sprite->GetTexture().get();
    // The grid's crossings on the screen, row by row from the bottom.
    std::array<std::array<Vector2, 4>, 4> grid{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            grid[row][column] = context.ToScreen(m.MultiplyPoint3x4({xs[column], ys[row], 0.0f}));
        }
    }
    // Upright on the screen, each line between two pieces is put on a pixel's edge, the same one
    // for the pieces on both sides: pieces that met between two pixels would each round or cut
    // their own edge, leaving a line of pixels that neither covers (or both).
    constexpr float kStraight = 0.01f;
    // Holds only while every column shares one x and every row one y. Under rotation or skew the
    // grid keeps its exact points, since rounding them would bend the shape.
    bool upright = true;
    for (std::size_t row = 0; row < 4 && upright; ++row) {
        for (std::size_t column = 0; column < 4 && upright; ++column) {
            upright = std::fabs(grid[row][column].x - grid[0][column].x) < kStraight &&
                      std::fabs(grid[row][column].y - grid[row][0].y) < kStraight;
        }
    }
    if (upright) {
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                // Reading from row 0 and column 0 while overwriting them is harmless, because
                // rounding a whole number again gives the same number: 10.4 becomes 10 and stays
                // 10.
                grid[row][column] = {std::floor(grid[0][column].x + 0.5f),
                                     std::floor(grid[row][0].y + 0.5f)};
            }
        }
    }
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // A missing border, or a middle squeezed out by the scaling above, leaves an empty
            // piece.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) {
                continue;
            }
            const std::array<Vector2, 4> screen = {grid[row][column], grid[row + 1][column],
                                                   grid[row + 1][column + 1],
                                                   grid[row][column + 1]};
            if (upright && (screen[0].x == screen[2].x || screen[0].y == screen[2].y)) {
                continue;  // narrower than a pixel once on the pixels' edges: covers none
            }
            const std::array<Vector2, 4> uvs = {
                Vector2{us[column], vs[row]}, Vector2{us[column], vs[row + 1]},
                Vector2{us[column + 1], vs[row + 1]}, Vector2{us[column + 1], vs[row]}};
            target.DrawQuad(screen, texture, uvs, c);
        }
    }
}

// Corners are in local units, and their place within the whole drawn rectangle picks the texture
// point. With a drawn width of 100, a corner 25 from the left gets u = 0.25 even if the piece
// itself ends at 30.
void Image::DrawPiece(Draw2D& target, const UiDrawContext& context,
                      const std::array<Vector2, 4>& local, const Rect& drawn, Color c) const {
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    std::array<Vector2, 4> screen{};
    std::array<Vector2, 4> uvs{};
    const Rect uv = sprite ? sprite->UV() : Rect{0, 0, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        screen[i] = context.ToScreen(m.MultiplyPoint3x4({local[i].x, local[i].y, 0.0f}));
        // Texture rows run top-down while the interface's y runs up.
        const float u = drawn.width != 0.0f ? (local[i].x - drawn.x) / drawn.width : 0.0f;
        const float v = drawn.height != 0.0f ? (local[i].y - drawn.y) / drawn.height : 0.0f;
        uvs[i] = {uv.x + u * uv.width, uv.y + (1.0f - v) * uv.height};
    }
    target.DrawQuad(screen, sprite ? sprite->GetTexture().get() : nullptr, uvs, c);
}

void Image::Draw(Draw2D& target, const UiDrawContext& context) const {
    const Color c = FinalColor(context);
    const Rect d = DrawnRect();
    if (c.a <= 0.0f || d.width == 0.0f || d.height == 0.0f) {
        return;
    }
    // A sliced image without a usable sprite falls through, gets an amount of 1 below and is drawn
    // as one plain quad.
    if (type == Type::Sliced && sprite && sprite->GetRect().width > 0.0f &&
        sprite->GetRect().height > 0.0f) {
        DrawSliced(target, context, d, c);
        return;
    }
    const float amount = type == Type::Filled ? fillAmount : 1.0f;
    if (amount <= 0.0f) {
        return;
    }
    // A complete fill looks the same whatever its method, so it takes one quad here instead of a
    // full fan of wedges.
    if (type == Type::Simple || amount >= 1.0f) {
        DrawPiece(target, context,
                  {Vector2{d.XMin(), d.YMin()}, Vector2{d.XMin(), d.YMax()},
                   Vector2{d.XMax(), d.YMax()}, Vector2{d.XMax(), d.YMin()}},
                  d, c);
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        const float w = d.width * amount;
        // At an amount of 0.3 and a width of 100 the strip is 30 wide and starts either at the
        // left edge or 70 in.
        const float x0 = fillFromEnd ? d.XMax() - w : d.XMin();
        DrawPiece(target, context,
                  {Vector2{x0, d.YMin()}, Vector2{x0, d.YMax()}, Vector2{x0 + w, d.YMax()},
                   Vector2{x0 + w, d.YMin()}},
                  d, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = d.height * amount;
        const float y0 = fillFromEnd ? d.YMax() - h : d.YMin();
        DrawPiece(target, context,
                  {Vector2{d.XMin(), y0}, Vector2{d.XMin(), y0 + h}, Vector2{d.XMax(), y0 + h},
                   Vector2{d.XMax(), y0}},
                  d, c);
        return;
    }
    // Radial: a fan of thin wedges from the centre, each drawn as a quad with a doubled corner.
    const Vector2 centre = d.Center();
    const float rx = d.width * 0.5f;
    const float ry = d.height * 0.5f;
    constexpr int kWedges = 48;
    // Rounding up keeps each wedge at 7.5 degrees or less: half a fill takes 24 wedges, and the
    // smallest sliver still gets one.
    const int count = std::max(1, static_cast<int>(std::ceil(amount * kWedges)));
    const float sweep = amount * 2.0f * Mathf::PI;
    auto edgePoint = [&](float angle) {
        // Angle 0 at the top; clockwise unless filling from the end. The point is pushed out to
        // the rectangle's border so the wedges cover the corners.
        const float dir = fillFromEnd ? -1.0f : 1.0f;
        const float sx = std::sin(angle) * dir;
        const float cy = std::cos(angle);
        // The larger of the two is at least about 0.707, so this never divides by zero. At 45
        // degrees k is about 1.414, which lands exactly on the corner.
        const float k = 1.0f / std::max(std::fabs(sx), std::fabs(cy));
        return Vector2{centre.x + sx * k * rx, centre.y + cy * k * ry};
    };
    for (int i = 0; i < count; ++i) {
        const float a0 = sweep * static_cast<float>(i) / static_cast<float>(count);
        // Computed just as the next wedge computes its a0, so neighbours share the same edge
        // points and leave no gap.
        const float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(count);
        DrawPiece(target, context, {centre, edgePoint(a0), edgePoint(a1), centre}, d, c);
    }
}

}  // namespace Engine
