#include "engine/render/Sprite.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> tex, Rect r, Vector2 p, float ppu)
    : texture(std::move(tex)), rect(r), pivot(p), pixelsPerUnit(ppu > 0.0f ? ppu : 100.0f) {
    if (!texture) {
        throw RenderException("A sprite needs a texture");
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) {
        return nullptr;
    }
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    return Create(Texture::Load(resourcePath));
}

Rect Sprite::UV() const {
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

}  // namespace Engine
