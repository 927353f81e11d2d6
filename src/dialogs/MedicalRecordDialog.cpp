/*
 * Fills a patient's record dialog and sends that patient to assign mode, and lets a second dialog
 * toggle the skill explanation. `Setup` stores the shared record and writes it into widgets found
 * by name; the listener attached in `InitializeCustom` reads the same stored record when the
 * button is pressed. A press therefore has no effect until `Setup` has received a record. Widgets
 * that are not found are skipped, so a layout may leave some of them out.
 */
#include "dialogs/MedicalRecordDialog.h"

#include "characters/INonPlayerCharacterHolder.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "core/prototypes/Disease.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"

namespace QueloHospitalMobile::UI {

namespace {

void SetText(const Engine::Component& root, std::string_view name, std::string value) {
    if (auto* text = Below<Engine::Text>(root, name)) {
        text->SetText(std::move(value));
    }
}

}  // namespace

void MedicalRecordDialog::InitializeCustom() {
    if (auto* button = Below<Engine::Button>(*this, "btn_AssignPatient")) {
        button->onClick.AddListener(*this, [this] { OnPatientAssign(); });
    }
}

// A null record replaces the stored patient but leaves the widgets untouched; from then on
// `OnPatientAssign` returns at its first check.
void MedicalRecordDialog::Setup(std::shared_ptr<NonPlayerCharacter::PatientData> data) {
    patient = std::move(data);
    if (patient == nullptr) {
        return;
    }
    auto& sprites = SpriteResources::Instance();
    SetText(*this, "txt_Header", patient->Name());
    const auto disease = patient->Disease();
    // Without a disease the icon keeps the sprite it has, and the disease's id is never read
    // through a null pointer.
    if (auto* icon = Below<Engine::Image>(*this, "img_DiseaseIcon"); icon != nullptr && disease) {
        icon->SetSprite(sprites.GetDisease(disease->Id()));
    }
    if (auto* background = Below<Engine::Image>(*this, "img_DiseaseBg")) {
        background->SetSprite(sprites.GetDiseaseBackground(patient->DiseaseQualityValue()));
    }
    // Soft and hard currency share one text and one icon, so the last of them in the list is the
    // one shown: soft followed by hard ends with the hard amount and the "HardCurrency" sprite.
    for (const ::Price& credit : patient->TreatmentRewards()) {
        if (credit.Currency() == Currencies::Experience) {
            SetText(*this, "txt_RewardXP", NumberExtension::ToCurrency(credit.Value()));
        } else if (credit.Currency() == Currencies::SoftCurrency ||
                   credit.Currency() == Currencies::HardCurrency) {
            SetText(*this, "txt_RewardGold", NumberExtension::ToCurrency(credit.Value()));
            if (auto* icon = Below<Engine::Image>(*this, "img_RewardGold")) {
                icon->SetSprite(sprites.Get(credit.Currency() == Currencies::HardCurrency
                                                ? std::string_view("HardCurrency")
                                                : std::string_view("SoftCurrency")));
            }
        }
    }
    if (auto* icon = Below<Engine::Image>(*this, "img_RoomIcon"); icon != nullptr && disease) {
        icon->SetSprite(sprites.GetRoomIcon(disease->Room()));
    }
    if (auto* button = Below<Engine::Button>(*this, "btn_AssignPatient")) {
        const auto* holder = patient->Holder();
        // A patient without a holder, or whose holder has no room, can still be assigned; only one
        // already in a treatment room disables the button.
        const auto* where = holder != nullptr ? holder->Room() : nullptr;
        button->SetInteractable(where == nullptr || !where->IsTreatment());
    }
}

void MedicalRecordDialog::OnPatientAssign() {
    if (patient == nullptr || !IsOpen()) {
        return;
    }
    Close();
    Hospital::HospitalRoom::Assign::Enable(patient);
    // The character is found by comparing record pointers, so it must share this very record; an
    // equal copy would not match. `AssignStart` is raised for the first match only, and not at all
    // when no character carries the record.
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc->HasData() && npc->Data() == patient) {
            NonPlayerCharacter::NPC::AssignStart.Raise(*npc);
            break;
        }
    }
}

void HeadOfDepartmentInfoDialog::InitializeCustom() {
    if (auto* button = Below<Engine::Button>(*this, "btn_Info")) {
        button->onClick.AddListener(*this, [this] { OnOpenInfo(); });
    }
}

void HeadOfDepartmentInfoDialog::OnOpenInfo() {
    auto* skills = DialogContainer::Instance().Get("dialog_DoctorSkillInformation");
    if (skills == nullptr) {
        return;
    }
    if (skills->IsOpen()) {
        skills->Close();
    } else {
        skills->Open();
    }
}

}  // namespace QueloHospitalMobile::UI
