#pragma once

#include "ui/Dialog.h"

#include <memory>

namespace NonPlayerCharacter {
class PatientData;
}

namespace QueloHospitalMobile::UI {

/// A patient's record ("dialog_MedicalRecord"): name, disease, the treatment's rewards and the
/// disease's room, and "btn_AssignPatient", which starts assign mode for the patient. The caller
/// fills it with `Setup` and opens it.
class MedicalRecordDialog : public Dialog {
public:
    void Setup(std::shared_ptr<NonPlayerCharacter::PatientData> data);
    /// Closes the open dialog and starts assign mode for the patient; nothing without a record.
    void OnPatientAssign();
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::PatientData>& Patient() const {
        return patient;
    }

protected:
    void InitializeCustom() override;

private:
    std::shared_ptr<NonPlayerCharacter::PatientData> patient;
};

/// The information dialog of a treatment room's head of department; "btn_Info" opens or closes
/// the explanation of the doctors' skills ("dialog_DoctorSkillInformation").
class HeadOfDepartmentInfoDialog : public Dialog {
public:
    void OnOpenInfo();

protected:
    void InitializeCustom() override;
};

}  // namespace QueloHospitalMobile::UI
