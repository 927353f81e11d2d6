#include "aux_modules/styles/StyleModule.h"

#include "aux_modules/styles/StyleException.h"
#include "aux_modules/styles/StyleMembers.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <cctype>
#include <exception>

namespace Orvane::Modules::Styles {

namespace {

bool IsBlankOrNull(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            kept.push_back(c);
        }
    }
    return kept.empty() || kept == "null";
}

}  // namespace

StyleModule::StyleModule(std::string_view json) {
    if (!IsBlankOrNull(json)) {
        styles = StyleContainer::Load(json);
    }
}

void StyleModule::ApplyStyleOnSceneObject(const std::string& styleName, Engine::SceneObject& g,
                                          bool /*inEditor*/) {
    if (!styles) {
        throw StyleException("Styles haven't been loaded!");
    }
    const StyleEntry* entry = styles->Get(styleName);
    if (entry == nullptr) {
        throw StyleException("Style '" + styleName + "'couldn't be found! " + g.Name());
    }
    const StyleMembers& members = StyleMembers::Instance();
    for (std::size_t i = 0; i < g.ComponentCount(); ++i) {
        Engine::Component& component = g.GetComponentAt(i);
        const StyleType* type = members.Find(component);
        if (type == nullptr) {
            continue;
        }
        const StyleComponent* style = entry->GetComponent(type->name);
        if (style == nullptr) {
            continue;
        }
        for (const StyleValue& value : style->Values) {
            try {
                const StyleMember* field = type->FindField(value.Name);
                const bool property = field == nullptr;
                const StyleMember* member = property ? type->FindProperty(value.Name) : field;
                if (member == nullptr) {
                    throw StyleException("Unknown field or property! " + value.Name + " in " +
                                         style->Type + " on the scene object = " + g.Name());
                }
                const MemberValue converted = ConvertStyleValue(*member, value.Value, property);
                if (!member->set) {
                    throw StyleException("Property " + value.Name + " has no setter!");
                }
                member->set(component, converted);
            } catch (const std::exception& e) {
                Engine::Log::Warning("Unable to set '" + value.Name + "' of " + style->Type +
                                     " on the scene object " + g.Name() + "\n" + e.what());
            }
        }
    }
}

}  // namespace Orvane::Modules::Styles
