/*
 * Shows, over each room that could take the patient being placed, the disease, reward and
 * treatment time to expect there. AssignModeWidgets calls OnAssignStart on each panel; the panel
 * decides whether it fits, fills itself and only names what to hide or show, leaving the switching
 * to the registry. Values that depend on the patient alone are worked out once per start and
 * shared, while the doctor's effect is added per room. OnAssignDisabled undoes the start, bringing
 * back a details row the panel had put away.
 */
#include "world_view/overlays/AssignPanel.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/TreatmentPreview.h"
#include "core/price/Price.h"
#include "core/prototypes/Disease.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/OverlayParts.h"
#include "world_view/overlays/RoomDetails.h"
#include "world_view/overlays/RoomNPCFit.h"

#include <cmath>
#include <cstdint>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

// A child that is not found is reported by name and leaves an empty reference, which is why the
// code that fills the panel tests each one before use.
template <class T>
Engine::Ref<T> Child(const AssignPanel& panel, std::string_view name) {
    T* found = ComponentExtensions::GetComponentInAnchestorsByName<T>(&panel, name);
    if (found == nullptr) {
        Overlays::Missing(panel, "AssignPanel", name);
    }
    return Engine::Ref<T>(found);
}

/// The character of the record being placed. Every panel asks at the same start, so the one
/// found last is taken again while it still holds that record.
NonPlayerCharacter::NPC* PlacedCharacter(const NonPlayerCharacter::PatientData& record) {
    static Engine::Ref<NonPlayerCharacter::NPC> last;
    // The remembered character counts only while it exists and holds this very record, compared by
    // address; otherwise it is looked up again.
    if (NonPlayerCharacter::NPC* npc = last.Get();
        npc != nullptr && npc->HasData() && npc->Data().get() == &record) {
        return npc;
    }
    // Find is a hook that may be unset; no character is found then, and the panel stays hidden.
    NonPlayerCharacter::NPC* npc =
        HospitalRoom::Characters::Find ? HospitalRoom::Characters::Find(record) : nullptr;
    last = Engine::Ref<NonPlayerCharacter::NPC>(npc);
    return npc;
}

/// "+" and the amount, built by appending.
std::string Plus(const std::string& amount) {
    std::string text = "+";
    text += amount;
    return text;
}

/// The soft-currency reward (truncated) and the experience of a treatment's rewards, the first
/// price of each currency.
struct Rewards {
    int soft = 0;
    float experience = 0.0f;
};

// The null pointers mark a currency not met yet, so later prices of the same currency are ignored.
// Soft prices of 12.9 and then 5 give 12; a currency that is absent gives 0. Experience keeps its
// fraction.
Rewards RewardsOf(const std::vector<Price>& prices) {
    const Price* soft = nullptr;
    const Price* experience = nullptr;
    for (const Price& price : prices) {
        if (soft == nullptr && price.Currency() == Currencies::SoftCurrency) {
            soft = &price;
        }
        if (experience == nullptr && price.Currency() == Currencies::Experience) {
            experience = &price;
        }
    }
    return {soft != nullptr ? static_cast<int>(std::trunc(soft->Value())) : 0,
            experience != nullptr ? experience->Value() : 0.0f};
}

/// What every panel of one start shows alike for the patient being placed: worked out by the
/// first panel that shows, taken by the others (only the room's doctor differs between them).
struct PatientShown {
    // The registry raises its count before asking the widgets, so the first start is 1 and the 0
    // of an empty entry does not match it.
    std::uint64_t start = 0;
    const NonPlayerCharacter::PatientData* record = nullptr;
    SpriteResources::SpritePtr background;
    SpriteResources::SpritePtr disease;
    Rewards rewards;
    std::string experience;
    int treatmentTime = 0;
};

PatientShown shown;
// A registry made anew counts from 0 again, so an entry kept over a reset could match a later
// start by its old number. The reset empties it.
const Engine::JoinReset joined([] { shown = {}; });

// Returns a reference to the one shared entry, which the next start overwrites; use it within the
// step and do not keep it.
const PatientShown& ShownFor(const NonPlayerCharacter::PatientData& record) {
    const std::uint64_t start = AssignModeWidgets::Instance().Starts();
    // Both must match: the same patient may be placed again later with other rewards, and the
    // start number tells those two apart.
    if (shown.start == start && shown.record == &record) {
        return shown;
    }
    auto& sprites = SpriteResources::Instance();
    const auto disease = record.Disease();
    shown.start = start;
    shown.record = &record;
    shown.background = sprites.GetDiseaseBackground(record.DiseaseQualityValue());
    shown.disease = sprites.GetDisease(disease ? disease->Id() : std::string());
    shown.rewards = RewardsOf(record.TreatmentRewards());
    shown.experience = Plus(NumberExtension::GeneralFormat(shown.rewards.experience));
    shown.treatmentTime = disease ? disease->TreatmentTime() : 0;
    return shown;
}

}  // namespace

void AssignPanel::OnCreate() {
    UIItem::OnCreate();
    qualityIcon = Child<Engine::Image>(*this, "img_QualityIcon");
    diseaseIcon = Child<Engine::Image>(*this, "img_DiseaseIcon");
    reward = Child<Engine::RectTransform>(*this, "panel_Reward");
    bonus = Child<Engine::Text>(*this, "txt_Bonus");
    xpBonus = Child<Engine::Text>(*this, "txt_XPBonus");
    treatmentTime = Child<Engine::Text>(*this, "txt_Treatmenttime");
    // Hidden until a start finds that the patient fits this room.
    GetSceneObject().SetActive(false);
    AssignModeWidgets::Instance().Register(*this);
    // Placing can end in either of two ways, and both have to restore the room's widgets.
    Listen(HospitalRoom::Assign::Disabled, [this] { OnAssignDisabled(); });
    Listen(HospitalRoom::Assign::Aborted, [this] { OnAssignDisabled(); });
}

void AssignPanel::OnDestroy() {
    UIItem::OnDestroy();
    // Asks with Find, so that a panel destroyed during teardown does not make a new registry. The
    // Widget destructor unregisters once more, which then finds nothing to remove.
    if (AssignModeWidgets* widgets = AssignModeWidgets::Find()) {
        widgets->Unregister(*this);
    }
}

void AssignPanel::AttachToRoom(HospitalRoom* value) {
    // Null is ignored, so a room once attached is kept.
    if (value != nullptr) {
        room = Engine::Ref<HospitalRoom>(value);
    }
}

HospitalRoom* AssignPanel::Room() const {
    return room.Get();
}

RoomDetails* AssignPanel::Details() const {
    const Engine::SceneObject* parent = GetSceneObject().Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The row found before, while it is still beside the panel.
    if (RoomDetails* known = details.Get();
        known != nullptr && known->GetSceneObject().Parent() == parent) {
        return known;
    }
    // The details row is a sibling, not a child, so the parent's direct children are searched and
    // the first match is remembered.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (auto* found = parent->GetChild(i).GetComponent<RoomDetails>()) {
            details = Engine::Ref<RoomDetails>(found);
            return found;
        }
    }
    return nullptr;
}

void AssignPanel::OnAssignStart(AssignModeWidgets::Start& start) {
    HospitalRoom* target = room.Get();
    const auto* patient = dynamic_cast<const NonPlayerCharacter::PatientData*>(
        HospitalRoom::Assign::Selected().get());
    // The selected character may be no patient, in which case the cast gives null and the panel
    // hides. A room without data hides it too.
    bool show = patient != nullptr && target != nullptr && target->Data();
    // Resting rules a room out only where rest is enabled at all.
    if (show && target->Data()->IsRestEnabled() && target->Data()->IsResting()) {
        show = false;
    }
    if (show) {
        NonPlayerCharacter::NPC* npc = PlacedCharacter(*patient);
        show = npc != nullptr && RoomNPCFitter::Instance().Fits(*npc, *target);
    }
    // Named for hiding even if already hidden, because an earlier start may have left the panel
    // showing.
    if (!show) {
        start.Hide(GetSceneObject());
        return;
    }
    // Filled before it shows: the texts and pictures change while nothing of the panel is
    // live yet.
    const PatientShown& shown = ShownFor(*patient);
    const auto doctor = Doctor();
    if (auto* image = qualityIcon.Get()) {
        image->SetSprite(shown.background);
    }
    if (auto* image = diseaseIcon.Get()) {
        image->SetSprite(shown.disease);
    }
    ShowReward(shown.rewards.soft, shown.experience, doctor.get());
    SetTreatmenttime(shown.treatmentTime, doctor.get());
    start.Show(GetSceneObject());
    // Only a row that is showing now is put away and noted, so the end of placing does not switch
    // on one that was already off.
    if (RoomDetails* row = Details(); row != nullptr && row->IsActiveAndEnabled()) {
        start.Hide(row->GetSceneObject());
        reactivateDetails = true;
    }
}

void AssignPanel::OnAssignDisabled() {
    if (reactivateDetails) {
        if (RoomDetails* row = Details()) {
            row->GetSceneObject().SetActive(true);
        }
        // Cleared even if the row has gone, so the next end of placing does not act on an old
        // start.
        reactivateDetails = false;
    }
    GetSceneObject().SetActive(false);
}

// The first doctor in the room's slots, or null when there is no room, data or doctor; the preview
// functions are handed that null as it is.
std::shared_ptr<NonPlayerCharacter::DoctorData> AssignPanel::Doctor() const {
    if (HospitalRoom* target = room.Get(); target != nullptr && target->Data()) {
        return target->Data()->Holder().Slots().First<NonPlayerCharacter::DoctorData>();
    }
    return nullptr;
}

// Fills the panel straight from a record, without the values shared by a start and without showing
// it.
void AssignPanel::Setup(const NonPlayerCharacter::PatientData& data) {
    const auto disease = data.Disease();
    SetDisease(data.DiseaseQualityValue(), disease ? disease->Id() : std::string());
    const auto doctor = Doctor();
    SetReward(data.TreatmentRewards(), doctor.get());
    SetTreatmenttime(disease ? disease->TreatmentTime() : 0, doctor.get());
}

void AssignPanel::SetDisease(int quality, const std::string& name) {
    auto& sprites = SpriteResources::Instance();
    if (auto* image = qualityIcon.Get()) {
        image->SetSprite(sprites.GetDiseaseBackground(quality));
    }
    if (auto* image = diseaseIcon.Get()) {
        image->SetSprite(sprites.GetDisease(name));
    }
}

void AssignPanel::SetReward(const std::vector<Price>& prices,
                            const NonPlayerCharacter::DoctorData* doctor) {
    const Rewards rewards = RewardsOf(prices);
    ShowReward(rewards.soft, Plus(NumberExtension::GeneralFormat(rewards.experience)), doctor);
}

void AssignPanel::ShowReward(int base, const std::string& experience,
                             const NonPlayerCharacter::DoctorData* doctor) {
    HospitalRoom* target = room.Get();
    const bool special =
        target != nullptr && target->Data() && target->Data()->IsSpecialTreatment();
    // This local hides the shared entry of the same name; here it is the previewed reward for this
    // room, after its doctor and special-treatment state are taken into account.
    const int shown = NonPlayerCharacter::Doctors::PreviewReward(base, doctor, special);
    if (auto* panel = reward.Get()) {
        // A reward of 0 hides its panel, though the text below is still set, to "+0"; a reward of
        // 15 shows "+15".
        panel->GetSceneObject().SetActive(shown != 0);
    }
    if (auto* text = bonus.Get()) {
        text->SetText(Plus(std::to_string(shown)));
    }
    if (auto* text = xpBonus.Get()) {
        text->SetText(experience);
    }
}

void AssignPanel::SetTreatmenttime(int duration, const NonPlayerCharacter::DoctorData* doctor) {
    // The doctor is applied to the disease's base duration first, and the result is then shortened
    // to game time for display.
    const int seconds = NonPlayerCharacter::Doctors::PreviewTreatmentSeconds(duration, doctor);
    if (auto* text = treatmentTime.Get()) {
        text->SetText(NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(seconds)));
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
