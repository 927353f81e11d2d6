#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"

#include <optional>

namespace NonPlayerCharacter {
class DoctorData;
class Patient;
class PatientData;
}  // namespace NonPlayerCharacter
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::UI {

/// One patient of the assign-patient dialog ("Prefabs/UI/Dialogs/Items/panel_PatientItem"): name,
/// portrait, disease, what the treatment would pay with the room's doctor and how long it would
/// take, and the button that sends the patient into the room.
class PatientItem : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Items/panel_PatientItem";

    /// What the row shows of a treatment: soft currency, experience and seconds.
    struct Preview {
        int softCurrency = 0;
        float experience = 0.0f;
        int seconds = 0;
    };
    /// What a preview is made of.
    struct PreviewInputs {
        float softCredit = 0.0f;
        float experience = 0.0f;
        int seconds = 0;
        /// The chief doctor's share in the special treatment room, 0 elsewhere.
        float specialBonus = 0.0f;
        bool doctor = false;
        /// The doctor's skill factor.
        float skill = 1.0f;
        /// The doctor's speed level; none when the doctor has no speed attribute.
        std::optional<int> speedLevel;
        /// The speed record's bonus per level.
        float speedBonus = 0.0f;
    };
    /// The soft currency (whole, raised by the chief doctor's share and the doctor's skill) and
    /// the time (shortened by the doctor's speed, never below 0); a doctor without a speed
    /// attribute leaves the time as it is (logged once).
    [[nodiscard]] static Preview Compute(const PreviewInputs& in);
    /// The preview of the patient's treatment with that doctor (none: no doctor) in a room that
    /// is or is not the special treatment room.
    [[nodiscard]] static Preview Compute(const NonPlayerCharacter::PatientData& patient,
                                         const NonPlayerCharacter::DoctorData* doctor,
                                         bool specialTreatment);

    void Setup(Hospital::HospitalRoom& room, NonPlayerCharacter::Patient& patient);
    /// "btn_Assign": assign mode for the patient and a tap on the room, once; the dialog closes.
    void Assign();
    [[nodiscard]] NonPlayerCharacter::Patient* Patient() const;
    [[nodiscard]] const Preview& Shown() const { return shown; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<NonPlayerCharacter::Patient> patient;
    Engine::Ref<Hospital::HospitalRoom> room;
    Preview shown;
};

}  // namespace QueloHospitalMobile::UI
