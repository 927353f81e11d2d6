/*
 * Collects the distinct sprites and materials that templates name, then loads them in portions
 * limited by decoded pixels. The constructor only builds the list; each Step moves a cursor
 * through it, and the loaded objects are dropped here because the engine keeps them.
 */
#include "core/resources/PictureReadAhead.h"

#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <exception>

PictureReadAhead::PictureReadAhead(std::initializer_list<Engine::Template> templates,
                                   std::uint64_t pixels)
    : pixelsPerStep(pixels) {
    const auto take = [this](bool material) {
        return [this, material](const std::string& path) {
            // A sprite and a material with the same path are different reads, so both parts are
            // compared.
            const bool known = std::any_of(reads.begin(), reads.end(), [&](const Read& read) {
                return read.material == material && read.path == path;
            });
            if (!known) {
                reads.push_back({material, path});
            }
        };
    };
    for (const Engine::Template& prefab : templates) {
        prefab.ForEachComponentText("sprite", take(false));
        prefab.ForEachComponentText("material", take(true));
    }
}

void PictureReadAhead::Step() {
    const std::uint64_t start = Engine::Texture::DecodedPixels();
    // The limit is tested before each read, so the last picture may exceed it: with 400,000
    // allowed and pictures of 300,000 pixels, a step reads two. Reads that decode nothing do not
    // use up the share.
    while (next < reads.size() && Engine::Texture::DecodedPixels() - start < pixelsPerStep) {
        // The cursor moves on before the load, so a read that throws is passed over and cannot
        // stall the list.
        const Read& read = reads[next++];
        try {
            if (read.material) {
                (void)Engine::Material::Load(read.path);
            } else {
                (void)Engine::Texture::Load(read.path);
            }
        } catch (const std::exception&) {
            // Not kept by the engine: the copy that shows it reads it again and reports it.
        }
    }
}
