#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// A part of a texture drawn as a picture: in the world as a quad, in the interface as an image.
class Sprite {
public:
    /// `rect` is in texture pixels from the texture's top-left corner; `pivot` is 0..1 of the rect
    /// from its bottom-left corner; `pixelsPerUnit` sets the world size.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = Vector2(0.5f, 0.5f),
           float pixelsPerUnit = 100.0f);
    /// The whole picture at a resource path as a sprite; none when there is no such picture. Its
    /// nine-slice border is the one the top folder's "NineSlice.json" lists for the path.
    [[nodiscard]] static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    /// The whole texture, pivot in the middle.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    [[nodiscard]] const std::string& Name() const { return texture->Name(); }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    [[nodiscard]] Rect GetRect() const { return rect; }
    [[nodiscard]] Vector2 Pivot() const { return pivot; }
    [[nodiscard]] float PixelsPerUnit() const { return pixelsPerUnit; }
    /// Size in world units.
    [[nodiscard]] Vector2 WorldSize() const {
        return Vector2(rect.width / pixelsPerUnit, rect.height / pixelsPerUnit);
    }
    /// The rect as 0..1 texture coordinates, (0, 0) the texture's top-left.
    [[nodiscard]] Rect UV() const;

    /// The fixed edges of a picture drawn nine-sliced, in texture pixels: x left, y bottom,
    /// z right, w top. Zero when the picture has none.
    [[nodiscard]] Vector4 Border() const { return border; }
    void SetBorder(Vector4 value) { border = value; }

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector4 border;
};

}  // namespace Engine
