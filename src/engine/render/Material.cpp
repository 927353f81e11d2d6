/*
 * Keeps a material's named values and builds materials from JSON. Load looks in a cache first,
 * then reads the resource and passes it to FromJson, which applies each member through the
 * ordinary setters. FromJson reports a bad description as std::invalid_argument, and Load wraps
 * that in a RenderException carrying the path. Materials from Load are shared, so a setter called
 * on one shows everywhere it is used.
 */
#include "engine/render/Material.h"

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/json/JsonValues.h"
#include "engine/render/Texture.h"
#include "engine/reset/ResetList.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Engine {

namespace {

// Takes the list as const or not, so getters and setters share one search and only setters get an
// iterator they can write through.
template <class List>
auto FindIn(List& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(),
                        [property](const auto& entry) { return entry.first == property; });
}

BlendMode ReadBlend(const JsonValue& v) {
    if (v.is_string()) {
        const auto& text = v.get_ref<const std::string&>();
        if (text == "alpha") {
            return BlendMode::Alpha;
        }
        if (text == "additive") {
            return BlendMode::Additive;
        }
    }
    // Reached both by a value that is not text and by an unknown word.
    throw std::invalid_argument("material \"blend\" must be \"alpha\" or \"additive\"");
}

}  // namespace

bool Material::HasProperty(std::string_view property) const {
    // Floats and colours are separate lists, so one name may stand in both with unrelated values.
    return FindIn(floats, property) != floats.end() || FindIn(colors, property) != colors.end();
}

float Material::GetFloat(std::string_view property) const {
    const auto it = FindIn(floats, property);
    return it != floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = FindIn(floats, property);
    // Replacing in place keeps one entry per name; a second would never be seen, because the
    // search stops at the first match.
    if (it != floats.end()) {
        it->second = value;
    } else {
        floats.emplace_back(std::string(property), value);
    }
}

Color Material::GetColor(std::string_view property) const {
    const auto it = FindIn(colors, property);
    return it != colors.end() ? it->second : Color::White();
}

void Material::SetColor(std::string_view property, Color value) {
    const auto it = FindIn(colors, property);
    if (it != colors.end()) {
        it->second = value;
    } else {
        colors.emplace_back(std::string(property), value);
    }
}

Color Material::Tint() const {
    Color tint = GetColor("_Color");
    // Searched directly because GetFloat gives 0 for a missing value, which would make every
    // material without a fade invisible. With a colour alpha of 0.8 and "_Alpha" 0.5 the result is
    // 0.4.
    const auto alpha = FindIn(floats, "_Alpha");
    if (alpha != floats.end()) {
        tint.a *= alpha->second;
    }
    return tint;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::ordered_json& v) {
    if (!v.is_object()) {
        throw std::invalid_argument("expected a material object");
    }
    // Filled member by member and returned only at the end, so a description that fails part way
    // yields no material.
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : v.items()) {
        if (key == "name") {
            if (!value.is_string()) {
                throw std::invalid_argument("material \"name\" must be a text");
            }
            material->SetName(value.get<std::string>());
        } else if (key == "blend") {
            material->SetBlend(ReadBlend(value));
        } else if (key == "greyscale") {
            if (!value.is_boolean()) {
                throw std::invalid_argument("material \"greyscale\" must be true or false");
            }
            material->SetGreyscale(value.get<bool>());
        } else if (key == "floats" || key == "colors") {
            if (!value.is_object()) {
                throw std::invalid_argument("material \"" + key + "\" must be an object");
            }
            for (const auto& [property, entry] : value.items()) {
                // Caught here to put the property's name in front of the reason, which the value
                // readers are not given.
                try {
                    if (key == "floats") {
                        material->SetFloat(property, JsonValues::Number(entry));
                    } else {
                        material->SetColor(property, JsonValues::Colour(entry));
                    }
                } catch (const std::invalid_argument& e) {
                    throw std::invalid_argument("material property \"" + property +
                                                "\": " + e.what());
                }
            }
        } else if (key == "texture") {
            if (!value.is_string()) {
                throw std::invalid_argument("material \"texture\" must be a text");
            }
            std::shared_ptr<Texture> texture;
            // Any failure to load becomes std::invalid_argument, and a null result is refused as
            // well, so a named texture is either present or an error.
            try {
                texture = Texture::Load(value.get<std::string>());
            } catch (const std::exception& e) {
                throw std::invalid_argument("material \"texture\": " + std::string(e.what()));
            }
            if (!texture) {
                throw std::invalid_argument("material \"texture\": no picture at " +
                                            value.get<std::string>());
            }
            material->SetMainTexture(std::move(texture));
        } else if (key == "textureOffset" || key == "textureScale") {
            try {
                const Vector2 pair = JsonValues::Vec2(value);
                if (key == "textureOffset") {
                    material->SetMainTextureOffset(pair);
                } else {
                    material->SetMainTextureScale(pair);
                }
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument("material \"" + key + "\": " + e.what());
            }
        } else {
            throw std::invalid_argument("unknown material member \"" + key + "\"");
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
    // Shared for the run, like textures: every graphic given a path draws with the same one.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
    // The callback empties the cache; materials still held elsewhere live on, but the next Load of
    // their path reads a new one.
    static const JoinReset forget([] { loaded.clear(); });
    // A stored null is a hit too, so a path found to have no material returns null without being
    // read again.
    if (const auto it = loaded.find(resourcePath); it != loaded.end()) {
        return it->second;
    }
    std::shared_ptr<Material> material;
    try {
        if (const auto document = Resources::LoadJson(resourcePath)) {
            material = FromJson(*document);
            // An unnamed material takes the last part of its path: "Materials/Glow" becomes
            // "Glow", and a path without a slash is used whole.
            if (material->Name().empty()) {
                const auto slash = resourcePath.rfind('/');
                material->SetName(std::string(slash == std::string_view::npos
                                                  ? resourcePath
                                                  : resourcePath.substr(slash + 1)));
            }
        }
    } catch (const std::exception& e) {
        throw RenderException("Unable to read the material \"" + std::string(resourcePath) +
                              "\": " + e.what());
    }
    // Reached with null when there was no document, but not after an exception, so a broken file
    // is read again on the next request.
    loaded.emplace(std::string(resourcePath), material);
    return material;
}

}  // namespace Engine
