/*
 * Shows one lobby patient as a row with the expected reward and treatment time, and sends the
 * patient into the room on a press. `Setup` keeps references to room and patient, finds the room's
 * doctor and runs the record through the two `Compute` overloads: one gathers plain numbers, the
 * other does the arithmetic without touching game objects. `Assign` later resolves the same
 * references again and uses the button's interactable state as its guard against a second press,
 * which `Setup` lifts.
 */
#include "dialogs/PatientItem.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/TreatmentPreview.h"
#include "characters/scene/Patient.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DiseaseQuality.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/AssignPatientDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace QueloHospitalMobile::UI {

namespace {

void SetText(const Engine::Component& root, std::string_view name, std::string value) {
    if (auto* text = Below<Engine::Text>(root, name)) {
        text->SetText(std::move(value));
    }
}

// Turns "12" into "+12"; the sign is added whatever the text holds.
std::string Plus(std::string_view number) {
    std::string out = "+";
    out += number;
    return out;
}

// Takes the first doctor in the holder's order and ignores other characters and further doctors.
// The returned pointer is borrowed from a record of the holder, so it is meant for immediate use,
// not for keeping.
const NonPlayerCharacter::DoctorData* FirstDoctor(const Hospital::HospitalRoom& room) {
    const auto* holder = room.Holder();
    if (holder == nullptr) {
        return nullptr;
    }
    for (const auto& record : holder->AllNPCs()) {
        if (const auto* doctor =
                dynamic_cast<const NonPlayerCharacter::DoctorData*>(record.get())) {
            return doctor;
        }
    }
    return nullptr;
}

}  // namespace

// Works on the inputs alone, so the same inputs give the same preview. Experience passes through
// unchanged; only soft currency and time are adjusted.
PatientItem::Preview PatientItem::Compute(const PreviewInputs& in) {
    using namespace NonPlayerCharacter::Doctors;
    Preview preview;
    preview.experience = in.experience;
    // The credit loses its fraction before the bonuses are applied, so 99.9 goes in as 99. Without
    // a doctor the skill is passed as empty, not as its default of 1, which keeps "no doctor"
    // distinct from a doctor whose factor is 1.
    preview.softCurrency =
        RaisedReward(static_cast<int>(std::trunc(in.softCredit)), in.specialBonus,
                     in.doctor ? std::optional<float>(in.skill) : std::nullopt);
    if (in.doctor && in.speedLevel) {
        preview.seconds = ShortenedTreatmentSeconds(in.seconds, *in.speedLevel, in.speedBonus);
    } else {
        // This branch serves two cases: no doctor at all, which is normal, and a doctor without
        // usable speed data, which alone is reported.
        if (in.doctor) {
            ReportMissingSpeed();
        }
        // The unshortened time is still kept from going negative: -5 becomes 0, 90 stays 90.
        preview.seconds = std::max(0, in.seconds);
    }
    return preview;
}

PatientItem::Preview PatientItem::Compute(const NonPlayerCharacter::PatientData& patient,
                                          const NonPlayerCharacter::DoctorData* doctor,
                                          bool specialTreatment) {
    PreviewInputs in;
    // Amounts are assigned, not summed, so of two soft currency rewards of 100 and 50 the later 50
    // counts. Other currencies do not enter the preview.
    for (const ::Price& credit : patient.TreatmentRewards()) {
        if (credit.Currency() == Currencies::Experience) {
            in.experience = credit.Value();
        } else if (credit.Currency() == Currencies::SoftCurrency) {
            in.softCredit = credit.Value();
        }
    }
    const auto disease = patient.Disease();
    in.seconds = disease != nullptr ? disease->TreatmentTime() : 0;
    // The constant is looked up for the special treatment room only; elsewhere the bonus stays at
    // its default of 0.
    if (specialTreatment) {
        in.specialBonus = Prototype::Constants::Instance().Get("ChiefDoctorBonusReward");
    }
    if (doctor != nullptr) {
        in.doctor = true;
        in.skill = doctor->GetAttributeValue(NonPlayerCharacter::Doctors::Attributes::Skill);
        const auto* speed =
            doctor->Attributes().Get(NonPlayerCharacter::Doctors::Attributes::Speed);
        const auto record =
            Prototype::Prototypes::Instance().Get<Prototype::DoctorAttribute>("speed");
        // Level and bonus are set together or not at all. If either the doctor's attribute or the
        // "speed" record is absent, `speedLevel` stays empty and the other overload leaves the
        // time unshortened.
        if (speed != nullptr && record != nullptr) {
            in.speedLevel = speed->Level();
            in.speedBonus = record->BonusValue();
        }
    }
    return Compute(in);
}

NonPlayerCharacter::Patient* PatientItem::Patient() const {
    return patient.Get();
}

void PatientItem::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = Below<Engine::Button>(*this, "btn_Assign")) {
        button->onClick.AddListener(*this, [this] { Assign(); });
    }
}

void PatientItem::Setup(Hospital::HospitalRoom& target, NonPlayerCharacter::Patient& value) {
    // Both are held as references that are resolved again in `Assign`, because the room or the
    // patient may be gone by the time the button is pressed.
    room = Engine::Ref<Hospital::HospitalRoom>(&target);
    patient = Engine::Ref<NonPlayerCharacter::Patient>(&value);
    const NonPlayerCharacter::PatientData& record = value.Record();
    auto& sprites = SpriteResources::Instance();
    SetText(*this, "txt_Name", record.Name());
    if (auto* portrait = Below<Engine::Image>(*this, "img_Portrait")) {
        portrait->SetSprite(sprites.GetAvatar(record));
    }
    if (auto* quality = Below<Engine::Image>(*this, "img_DiseaseQuality")) {
        quality->SetSprite(sprites.GetDiseaseBackground(record.DiseaseQualityValue()));
    }
    const auto disease = record.Disease();
    if (auto* icon = Below<Engine::Image>(*this, "img_Disease"); icon != nullptr && disease) {
        icon->SetSprite(sprites.GetDisease(disease->Id()));
    }
    // A room without data counts as an ordinary one and gets no chief doctor bonus.
    const bool special = target.Data() != nullptr && target.Data()->IsSpecialTreatment();
    // The result is kept so that `Shown` returns the same numbers the texts below are made from.
    shown = Compute(record, FirstDoctor(target), special);
    SetText(*this, "txt_HC", Plus(std::to_string(shown.softCurrency)));
    SetText(*this, "txt_XP", Plus(NumberExtension::GeneralFormat(shown.experience)));
    SetText(*this, "txt_TreatmentTime",
            NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(shown.seconds)));
    // `Assign` switches the button off, so a row that is set up again has to switch it back on.
    if (auto* button = Below<Engine::Button>(*this, "btn_Assign")) {
        button->SetInteractable(true);
    }
}

void PatientItem::Assign() {
    auto* button = Below<Engine::Button>(*this, "btn_Assign");
    if (button != nullptr) {
        if (!button->Interactable()) {
            return;
        }
        // Switched off before anything else happens, so a second press ends at the check above.
        // The returns further down leave it off until the next `Setup`.
        button->SetInteractable(false);
    }
    auto* target = room.Get();
    auto* who = patient.Get();
    if (target == nullptr || who == nullptr || !who->HasData()) {
        return;
    }
    // Assign mode has to be on before the room is tapped, so that the click reaches the room with
    // this patient selected. The tap is given the room's own position, as there is no real touch
    // point.
    Hospital::HospitalRoom::Assign::Enable(who->Data());
    target->OnClick(target->GetSceneObject().GetTransform().Position());
    if (auto* dialog = DialogContainer::Instance().Get<AssignPatientDialog>()) {
        dialog->Close();
    }
}

}  // namespace QueloHospitalMobile::UI
