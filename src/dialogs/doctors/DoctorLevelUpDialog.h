#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "foundation/Currencies.h"
#include "ui/Dialog.h"
#include "ui/base/UIItem.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Transform;
}  // namespace Engine

namespace NonPlayerCharacter {
class DoctorData;
}
namespace NonPlayerCharacter::Doctors {
class Attribute;
class IDoctorProperty;
class SpecificationSelection;
}  // namespace NonPlayerCharacter::Doctors

namespace QueloHospitalMobile::Prototype {
class DoctorLevel;
}

namespace QueloHospitalMobile::UI {

class DoctorDetailPanel;

using DoctorPropertyPtr = std::shared_ptr<NonPlayerCharacter::Doctors::IDoctorProperty>;

/// One upgrade the level-up dialog offers ("Prefabs/UI/Dialogs/Doctor/panel_DoctorOption"): a
/// square button with the preview of the property one level up and, while chosen, its hint.
/// At most one live option is chosen at a time.
class DoctorOption : public UIItem {
public:
    using SelectionDelegate = Engine::Event<const DoctorPropertyPtr&>;
    /// An option was chosen, with its property.
    static inline SelectionDelegate Selected;
    /// Every option was set back to unchosen (the property is none).
    static inline SelectionDelegate Deselected;

    /// Every live option, in the order made.
    [[nodiscard]] static const std::vector<DoctorOption*>& Options();

    void Setup(DoctorPropertyPtr value);
    /// Chooses this option (nothing when it is chosen already): the others are unchosen and
    /// `Selected` is raised.
    void Select();
    /// Unchooses every option and raises `Deselected`.
    static void Deselect();
    [[nodiscard]] bool IsSelected() const { return isSelected; }
    [[nodiscard]] const DoctorPropertyPtr& Property() const { return property; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnChanged();
    void ApplySprite(bool selected);

    DoctorPropertyPtr property;
    bool isSelected = false;
};

/// The row of upgrade options of the level-up dialog ("panel_SkillOptions", the options under
/// its "panel_Options"); it owns them and drops them when cleared or switched off.
class DoctorSkillOptionsPanel : public UIItem {
public:
    struct OptionFactory {
        static constexpr const char* path = "Prefabs/UI/Dialogs/Doctor/panel_DoctorOption";
        static constexpr float size = 0.85f;
        static constexpr float scale = 1.25f;
        static inline const Engine::Vector2 position{0.0f, 8.0f};

        /// A new option under `parent` with the preview of the property, or none (with a
        /// warning) when the template is missing.
        static DoctorOption* Create(Engine::SceneObject& parent, DoctorPropertyPtr property);
    };

    /// The first two specialisations of the selection, then the attribute, each an option; the
    /// row's side margins follow the count (200 for one, 90 for two, 8 otherwise); the first
    /// option is chosen.
    void Setup(
        const std::shared_ptr<NonPlayerCharacter::Doctors::Attribute>& attribute,
        const std::shared_ptr<NonPlayerCharacter::Doctors::SpecificationSelection>& selection);
    void Clear();
    [[nodiscard]] std::vector<DoctorOption*> Items() const;

protected:
    void OnDisable() override;

private:
    std::vector<Engine::Ref<DoctorOption>> options;
};

/// The choice of upgrade for a doctor whose training is over ("dialog_DoctorLevelUp"), opened by
/// the doctor's level-up: up to two specialisations and one attribute, a new choice for premium
/// currency, and Apply, which raises the chosen property, collects the training and saves.
class DoctorLevelUpDialog : public Dialog {
public:
    /// The turning shine behind the portrait ("img_Shine"): −0.4° about the axis facing the
    /// viewer each frame the dialog is shown.
    struct ShineRotation {
        static constexpr float speed = -0.4f;
        Engine::Ref<Engine::Transform> toRotate;
        void Rotate() const;
    };

    void Setup(const std::shared_ptr<NonPlayerCharacter::DoctorData>& value);
    /// Buys a new choice in that currency (books or premium currency; nothing for another):
    /// affordable, the price is charged and new picks are shown; otherwise the not-enough
    /// prompt, the picks kept.
    void RefreshSelection(Currencies currency);
    /// Apply: switched off at once, then the routine of `ApplyUpgrade`.
    void OnApply();
    static void OnOpenInfo();

    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::DoctorData>& Doctor() const {
        return doctor;
    }
    [[nodiscard]] const DoctorPropertyPtr& SelectedProperty() const { return selectedProperty; }
    [[nodiscard]] DoctorSkillOptionsPanel* OptionsPanel() const { return optionsPanel.Get(); }

protected:
    void InitializeCustom() override;
    void OnUpdate() override;

private:
    void OnDoctorImproved(NonPlayerCharacter::DoctorData& data);
    void ShowPicks();
    void SetApplyInteractable(bool value);
    Engine::Routine ApplyUpgrade();

    Engine::Ref<DoctorSkillOptionsPanel> optionsPanel;
    Engine::Ref<DoctorDetailPanel> details;
    Engine::Ref<Engine::Button> apply;
    std::shared_ptr<NonPlayerCharacter::DoctorData> doctor;
    std::shared_ptr<Prototype::DoctorLevel> level;
    DoctorPropertyPtr selectedProperty;
    ShineRotation shine;
};

}  // namespace QueloHospitalMobile::UI
