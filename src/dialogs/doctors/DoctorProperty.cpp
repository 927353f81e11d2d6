/*
 * Fills one property widget from a doctor's property and makes such widgets from their templates.
 * The factory instantiates a template, names the copy and hands the property to `Setup`, which
 * picks three sprites by the property's type and writes the bar and the number. Parts are looked
 * up by name once and kept as refs, so `Setup` can be repeated on the same widget to bring it up
 * to date.
 */
#include "dialogs/doctors/DoctorProperty.h"

#include "characters/doctors/Attribute.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/doctors/DoctorParts.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::UI {

using NonPlayerCharacter::Doctors::Attribute;
using NonPlayerCharacter::Doctors::IDoctorProperty;

void DoctorProperty::OnCreate() {
    UIItem::OnCreate();
    FindParts();
}

void DoctorProperty::FindParts() {
    // The flag is set before the lookups: a part missing on the first search is not searched for
    // again, and `Setup` passes over it.
    if (partsFound) {
        return;
    }
    partsFound = true;
    icon = Doctors::Below<Engine::Image>(*this, "img_Icon");
    background = Doctors::Below<Engine::Image>(*this, "img_Background");
    fill = Doctors::Below<Engine::Image>(*this, "img_Fill");
    level = Doctors::Below<Engine::Text>(*this, "txt_Level");
}

void DoctorProperty::Setup(const IDoctorProperty* value, bool isUpgrade) {
    if (value == nullptr) {
        return;
    }
    // Covers a `Setup` that comes before `OnCreate`; after the first search the call returns at
    // once.
    FindParts();
    property = value;
    auto& sprites = SpriteResources::Instance();
    const std::string& type = value->Type();
    if (auto* image = icon.Get()) {
        image->SetSprite(sprites.GetDoctorPropertyIcon(type));
    }
    if (auto* image = background.Get()) {
        image->SetSprite(sprites.GetDoctorPropertyBackground(type));
    }
    if (auto* image = fill.Get()) {
        image->SetSprite(sprites.GetDoctorPropertyFill(type));
        image->SetFillAmount(isUpgrade ? 1.0f : value->NormalizedLevel());
    }
    if (auto* text = level.Get()) {
        text->SetText(isUpgrade ? std::string("+1") : std::to_string(value->Level()));
    }
}

DoctorProperty* DoctorPropertyFactory::Create(const IDoctorProperty* property, bool isUpgrade,
                                              Engine::SceneObject* parent) {
    const bool attribute = dynamic_cast<const Attribute*>(property) != nullptr;
    const char* name = attribute ? attributeTemplate : specificationTemplate;
    const auto prefab = PrefabResources::Instance().Get(name);
    if (!prefab.Valid()) {
        Engine::Log::Warning(Doctors::Joined("Unable to load the property template ", name));
        return nullptr;
    }
    auto& made = Engine::Instantiate(prefab, parent);
    auto* widget = made.GetComponent<DoctorProperty>();
    if (widget == nullptr) {
        Engine::Log::Warning(
            Doctors::Joined("The property template has no DoctorProperty: ", name));
        // The copy already stands under the parent here, so it is destroyed instead of being left
        // there unnamed.
        Engine::Destroy(&made);
        return nullptr;
    }
    // The rows search by this name before they ask for a new widget; under another name a refresh
    // would add a second one.
    made.SetName(GetName(property));
    made.GetTransform().SetLocalScale(Engine::Vector3::One());
    widget->Setup(property, isUpgrade);
    return widget;
}

std::string DoctorPropertyFactory::GetName(const IDoctorProperty* property) {
    // The same test as in `Create`, so the name and the template agree; a null property casts to
    // null and gives the bare "panel_Specification".
    const bool attribute = dynamic_cast<const Attribute*>(property) != nullptr;
    return Doctors::Joined(attribute ? "panel_Attribute" : "panel_Specification",
                           property != nullptr
                               ? StringExtension::FromUnderscoreToCamelCase(property->Type())
                               : std::string());
}

}  // namespace QueloHospitalMobile::UI
