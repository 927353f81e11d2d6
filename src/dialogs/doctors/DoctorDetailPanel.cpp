/*
 * Fills a doctor's portrait and keeps one widget per attribute and specialisation in a map keyed
 * by the property's address. Setup drops the old widgets when the doctor changes, then passes each
 * property to Show, which refreshes the existing widget or makes a new one. Disabling the panel
 * clears everything, so the next Setup starts from nothing.
 */
#include "dialogs/doctors/DoctorDetailPanel.h"

#include "characters/doctors/DoctorData.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/doctors/DoctorParts.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/DialogContainer.h"

namespace QueloHospitalMobile::UI {

using NonPlayerCharacter::Doctors::Attribute;
using NonPlayerCharacter::Doctors::IDoctorProperty;
using NonPlayerCharacter::Doctors::Specification;

void DoctorDetailPanel::Setup(const NonPlayerCharacter::DoctorData& doctor) {
    // Compares addresses, not contents: the same doctor object keeps its widgets and has them
    // refreshed, any other object starts afresh.
    if (shown != &doctor) {
        DropWidgets();
        shown = &doctor;
    }
    SetIcon(doctor);
    std::vector<const Attribute*> attributes;
    for (const auto& attribute : doctor.Attributes()) {
        attributes.push_back(attribute.get());
    }
    SetAttributes(attributes);
    std::vector<const Specification*> specifications;
    for (const auto& specification : doctor.Specifications()) {
        specifications.push_back(specification.get());
    }
    SetSpecifications(specifications);
}

void DoctorDetailPanel::SetIcon(const NonPlayerCharacter::DoctorData& doctor) {
    auto* portrait = Doctors::Below<Engine::Image>(*this, "img_DoctorPortrait");
    if (portrait == nullptr) {
        return;
    }
    portrait->SetEnabled(true);
    portrait->SetRaycastTarget(false);
    portrait->SetSprite(SpriteResources::Instance().GetAvatar(doctor));
}

void DoctorDetailPanel::SetAttributes(const std::vector<const Attribute*>& values) {
    for (const Attribute* attribute : values) {
        Show(attribute, "panel_Attributes");
    }
}

void DoctorDetailPanel::SetSpecifications(const std::vector<const Specification*>& values) {
    // Set on every call, in both directions, so the hint goes away again once the doctor has a
    // specialisation.
    Doctors::Show(*this, "txt_NoSpecifications", values.empty());
    for (const Specification* specification : values) {
        Show(specification, "panel_Specifications");
    }
}

void DoctorDetailPanel::Show(const IDoctorProperty* property, std::string_view parentName) {
    if (property == nullptr) {
        return;
    }
    // A widget destroyed elsewhere reads as null here, so it is made anew and replaces the stale
    // map entry.
    if (DoctorProperty* widget = WidgetOf(property)) {
        widget->Setup(property, false);
        return;
    }
    // Without the named container the widget goes directly under the panel instead of being lost.
    Engine::SceneObject* parent = Doctors::ObjectBelow(*this, parentName);
    DoctorProperty* made = DoctorPropertyFactory::Create(
        property, false, parent != nullptr ? parent : &GetSceneObject());
    if (made != nullptr) {
        properties[property] = made;
    }
}

DoctorProperty* DoctorDetailPanel::WidgetOf(const IDoctorProperty* property) const {
    const auto found = properties.find(property);
    return found != properties.end() ? found->second.Get() : nullptr;
}

// Destroys the widgets still alive and forgets the doctor. Both parts are needed: the map's keys
// are plain addresses, and an entry kept after its property is gone could match a new property at
// the same address.
void DoctorDetailPanel::DropWidgets() {
    for (auto& [property, widget] : properties) {
        if (DoctorProperty* live = widget.Get()) {
            Engine::Destroy(&live->GetSceneObject());
        }
    }
    properties.clear();
    shown = nullptr;
}

void DoctorDetailPanel::OnDisable() {
    DropWidgets();
}

// Asks the dialog for its state at each call and keeps no flag, so it stays right when the help
// was closed another way.
void DoctorSkillInformationDialog::Toggle() {
    auto* dialog = DialogContainer::Instance().Get<DoctorSkillInformationDialog>();
    if (dialog == nullptr) {
        return;
    }
    if (dialog->IsOpen()) {
        dialog->Close();
    } else {
        dialog->Open();
    }
}

}  // namespace QueloHospitalMobile::UI
