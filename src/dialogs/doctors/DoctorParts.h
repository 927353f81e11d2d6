#pragma once

#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"

#include <string>
#include <string_view>

// What the doctors dialog and its rows do with their named children.
namespace QueloHospitalMobile::UI::Doctors {

using UI::Below;
using UI::ObjectBelow;

inline void Show(const Engine::Component& root, std::string_view name, bool active) {
    if (auto* object = ObjectBelow(root, name)) {
        object->SetActive(active);
    }
}

/// Texts built by appending (the optimiser warns falsely about a literal added to a temporary).
[[nodiscard]] inline std::string Joined(std::string_view a, std::string_view b,
                                        std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

/// Shows the translation of a key, kept up to date by the object's refresher when it has one.
inline void SetKey(Engine::SceneObject& object, std::string_view key) {
    if (auto* refresher = object.GetComponent<Language::LanguageRefresher>()) {
        refresher->SetEnabled(true);
        refresher->SetLanguageId(key);
        return;
    }
    if (auto* text = object.GetComponent<Engine::Text>()) {
        text->SetText(Language::LanguageLoader::Instance().GetTranslation(key));
    }
}

/// A stamina ring's mark: a copy of the ring's separator (its rectangle and its picture) under
/// the separator's parent, turned by `degrees` about the view axis.
Engine::SceneObject& CopyMark(const Engine::SceneObject& separator, float degrees);

/// Shows a text as it is (a refresher on the object is switched off).
using Language::ShowPlainText;

}  // namespace QueloHospitalMobile::UI::Doctors
