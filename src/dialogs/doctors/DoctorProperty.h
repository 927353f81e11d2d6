#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"

#include <string>

namespace Engine {
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace NonPlayerCharacter::Doctors {
class IDoctorProperty;
}

namespace QueloHospitalMobile::UI {

/// One attribute (speed, skill, stamina) or room specialisation of a doctor: its icon, a
/// background, a fill bar of its level and the level as a number. Its parts are found by name
/// when it is made: "img_Icon", "img_Background", "img_Fill" and "txt_Level".
class DoctorProperty : public UIItem {
public:
    /// Shows the property; as an upgrade it previews one more level (a full bar and "+1").
    /// Nothing changes without a property.
    void Setup(const NonPlayerCharacter::Doctors::IDoctorProperty* property, bool isUpgrade);
    /// What the widget shows (not owned; only compared, never read after its doctor is gone).
    [[nodiscard]] const NonPlayerCharacter::Doctors::IDoctorProperty* Property() const {
        return property;
    }

protected:
    void OnCreate() override;

private:
    void FindParts();

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Text> level;
    const NonPlayerCharacter::Doctors::IDoctorProperty* property = nullptr;
    bool partsFound = false;
};

/// Makes the property widgets of the doctor dialogs from their two templates.
struct DoctorPropertyFactory {
    static constexpr const char* path = "Prefabs/UI/Dialogs/Doctor/Properties/";
    static constexpr const char* attributeTemplate =
        "Prefabs/UI/Dialogs/Doctor/Properties/panel_Attribute";
    static constexpr const char* specificationTemplate =
        "Prefabs/UI/Dialogs/Doctor/Properties/panel_Specification";

    /// A new widget for the property under `parent` (none: a root object), at scale 1, named
    /// by `GetName` and set up. An attribute takes the attribute template, anything else (no
    /// property too) the specialisation one. The caller owns the object. None, with a warning,
    /// when the template is missing or carries no `DoctorProperty`.
    static DoctorProperty* Create(const NonPlayerCharacter::Doctors::IDoctorProperty* property,
                                  bool isUpgrade, Engine::SceneObject* parent = nullptr);
    /// "panel_Attribute" or "panel_Specification" followed by the property's type in camel case
    /// ("Stamina", "GeneralMedicalPractice"); the rows find their widgets by it.
    [[nodiscard]] static std::string GetName(
        const NonPlayerCharacter::Doctors::IDoctorProperty* property);
};

}  // namespace QueloHospitalMobile::UI
