#pragma once

// The validator's picture reader: the engine's own PNG decoder, with its checks and size limits.

#include "ContentValidator.h"

#include "engine/render/Texture.h"

#include <exception>
#include <string>

namespace QueloTools {

inline ContentValidator::PictureReader EnginePictureReader() {
    return [](const std::filesystem::path& file) -> std::string {
        try {
            (void)Engine::Texture::LoadFile(file);
            return {};
        } catch (const std::exception& failure) {
            return failure.what();
        }
    };
}

}  // namespace QueloTools
