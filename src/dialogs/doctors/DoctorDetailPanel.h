#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"
#include "ui/base/UIItem.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace NonPlayerCharacter {
class DoctorData;
}
namespace NonPlayerCharacter::Doctors {
class Attribute;
class IDoctorProperty;
class Specification;
}  // namespace NonPlayerCharacter::Doctors

namespace QueloHospitalMobile::UI {

class DoctorProperty;

/// A doctor's portrait ("img_DoctorPortrait") with one property widget per attribute (under
/// "panel_Attributes") and per specialisation (under "panel_Specifications"; "txt_NoSpecifications"
/// when there is none), in the doctor info and level-up dialogs. The widgets are its own: set up
/// again for the same doctor they are reused, for another doctor and when the panel is switched
/// off (its dialog closes) they are destroyed.
class DoctorDetailPanel : public UIItem {
public:
    void Setup(const NonPlayerCharacter::DoctorData& doctor);
    void SetIcon(const NonPlayerCharacter::DoctorData& doctor);
    void SetAttributes(const std::vector<const NonPlayerCharacter::Doctors::Attribute*>& values);
    void SetSpecifications(
        const std::vector<const NonPlayerCharacter::Doctors::Specification*>& values);

    /// The widget showing that property, or none.
    [[nodiscard]] DoctorProperty* WidgetOf(
        const NonPlayerCharacter::Doctors::IDoctorProperty* property) const;
    [[nodiscard]] std::size_t WidgetCount() const { return properties.size(); }

protected:
    void OnDisable() override;

private:
    void Show(const NonPlayerCharacter::Doctors::IDoctorProperty* property,
              std::string_view parentName);
    void DropWidgets();

    std::map<const NonPlayerCharacter::Doctors::IDoctorProperty*, Engine::Ref<DoctorProperty>>
        properties;
    /// The doctor shown (compared only).
    const NonPlayerCharacter::DoctorData* shown = nullptr;
};

/// The help about doctor skills, opened and closed by the info buttons of the doctor dialogs.
class DoctorSkillInformationDialog : public Dialog {
public:
    /// Opens the scene's skill help, or closes it when open; nothing without one.
    static void Toggle();

protected:
    void InitializeCustom() override {}
};

}  // namespace QueloHospitalMobile::UI
