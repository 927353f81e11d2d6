#pragma once

#include "core/language/LanguageRefresher.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"

#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::UI::Pharmacy {

using UI::Below;
using UI::ObjectBelow;

/// Shows or hides the descendant named `name`; nothing when there is none.
inline void ShowBelow(const Engine::Component& root, std::string_view name, bool active) {
    if (auto* object = ObjectBelow(root, name)) {
        object->SetActive(active);
    }
}

/// `prefix` followed by `text`, built by appending (the optimiser warns falsely about a short
/// literal added to a temporary text).
[[nodiscard]] inline std::string Joined(std::string_view prefix, std::string_view text,
                                        std::string_view suffix = {}) {
    std::string out;
    out.reserve(prefix.size() + text.size() + suffix.size());
    out.append(prefix).append(text).append(suffix);
    return out;
}

/// Shows a translation (with its values) on a text object through its refresher, adding one
/// when the object has none.
inline void SetTranslated(Engine::SceneObject& object, std::string_view key,
                          std::vector<std::string> values = {}) {
    auto* refresher = object.GetComponent<Language::LanguageRefresher>();
    if (refresher == nullptr) {
        if (object.GetComponent<Engine::Text>() == nullptr) {
            return;
        }
        refresher = &object.AddComponent<Language::LanguageRefresher>();
    }
    refresher->SetEnabled(true);
    refresher->SetLanguageId(key, std::move(values));
}

/// Shows a text as it is; a refresher on the object is switched off so that it does not put a
/// translation back.
using Language::ShowPlainText;

}  // namespace QueloHospitalMobile::UI::Pharmacy
