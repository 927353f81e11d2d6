#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace QueloTest {

/// How far a text's brightness is from that of the nearest image behind it (0 none, 1 black on
/// white); -1 when the object has no text or nothing is drawn behind it.
inline float TextContrast(const Engine::SceneObject& object) {
    const auto* text = object.GetComponent<Engine::Text>();
    if (text == nullptr) {
        return -1.0f;
    }
    const auto brightness = [](Engine::Color c) {
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    for (const auto* behind = object.Parent(); behind != nullptr; behind = behind->Parent()) {
        if (const auto* image = behind->GetComponent<Engine::Image>()) {
            return std::abs(brightness(text->GetColor()) - brightness(image->GetColor()));
        }
    }
    return -1.0f;
}

}  // namespace QueloTest
