#include "engine/render/Sprite.h"

#include "engine/io/Resources.h"

#include <string>

namespace Engine {

namespace {

/// The fixed edges of a picture meant to be drawn nine-sliced, from the table "NineSlice.json"
/// in the picture's top folder ("Art/NineSlice.json" for "Art/Panels/panel_Dialog"): resource
/// path to [left, bottom, right, top] in pixels. Zero when the table does not list it.
Vector4 TableBorder(std::string_view resourcePath) {
    const auto slash = resourcePath.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const auto table =
        Resources::LoadJson(std::string(resourcePath.substr(0, slash)) + "/NineSlice");
    if (!table || !table->is_object()) {
        return {};
    }
    const auto it = table->find(std::string(resourcePath));
    if (it == table->end() || !it->is_array() || it->size() != 4) {
        return {};
    }
    for (const auto& v : *it) {
        if (!v.is_number() || v.get<float>() < 0.0f) {
            return {};
        }
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
            (*it)[3].get<float>()};
}

}  // namespace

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
    auto sprite = Create(Texture::Load(resourcePath));
    if (sprite) {
        sprite->SetBorder(TableBorder(resourcePath));
    }
    return sprite;
}

Rect Sprite::UV() const {
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

}  // namespace Engine
