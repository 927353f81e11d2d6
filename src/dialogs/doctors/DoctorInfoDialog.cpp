/*
 * Shows the doctor of one hospital room and lets the player train, move or reload that doctor.
 * InitializeCustom looks up the widgets by name and binds the buttons; Setup then takes a room,
 * picks its first doctor and fills the parts from that doctor's data and the next level's
 * prototype. The room, data and level stored there are what the click handlers later work on, so
 * Setup has to come before a click. The handlers look the scene character up again when pressed.
 * Training, moving and reloading close the dialog when they succeed.
 */
#include "dialogs/doctors/DoctorInfoDialog.h"

#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/doctors/DoctorDetailPanel.h"
#include "dialogs/doctors/DoctorParts.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/EnumTraits.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/SaveTrigger.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <algorithm>

namespace QueloHospitalMobile::UI {

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::Doctors::Attributes;

constexpr const char* kSeparator = "img_StaminaSeperator";

// Without a running game the balance counts as 0, so the dialog can still be filled.
int Balance(Currencies currency) {
    QueloHospitalMobile::Game* game = QueloHospitalMobile::Game::Current();
    return game != nullptr ? game->Player().Get(currency) : 0;
}

Hospital::Hospital* Tower() {
    auto* controller = Hospital::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

// A room's holder mixes doctors and patients in one list; the cast picks out the first doctor. An
// absent holder and a room without a doctor both give null.
std::shared_ptr<DoctorData> FirstDoctor(const Hospital::HospitalRoom& room) {
    if (room.Holder() == nullptr) {
        return nullptr;
    }
    for (const auto& record : room.Holder()->AllNPCs()) {
        if (auto doctor = std::dynamic_pointer_cast<DoctorData>(record)) {
            return doctor;
        }
    }
    return nullptr;
}

}  // namespace

// Widgets are found by name and may be absent from the prefab, so each stored reference is tested
// again wherever it is used. Binding happens here and not in Setup, which can run many times and
// would add a further listener on each call.
void DoctorInfoDialog::InitializeCustom() {
    trainButton = Doctors::Below<Engine::Button>(*this, "btn_DoctorTrain");
    attachToLobby = Doctors::Below<Engine::Button>(*this, "btn_AttachToLobby");
    reload = Doctors::Below<Engine::Button>(*this, "btn_Reload");
    statusBar = Doctors::Below<Engine::Slider>(*this, "slider_Statusbar");
    booksAmount = Doctors::Below<Engine::Text>(*this, "txt_BookValue");
    roomIcon = Doctors::Below<Engine::Image>(*this, "img_CurrentRoomIcon");
    staminaFull = Doctors::Below<Engine::Image>(*this, "img_StaminaFull");
    separator = Doctors::ObjectBelow(*this, kSeparator);
    details = Doctors::Below<DoctorDetailPanel>(*this, "panel_DoctorDetails");
    if (auto* button = trainButton.Get()) {
        button->onClick.AddListener(*this, [this] { OnTrain(); });
    }
    if (auto* button = attachToLobby.Get()) {
        button->onClick.AddListener(*this, [this] { OnAttachToLobby(); });
    }
    if (auto* button = reload.Get()) {
        button->onClick.AddListener(*this, [this] { OnReload(); });
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_Info")) {
        button->onClick.AddListener(*this, [] { OnOpenInfo(); });
    }
}

Hospital::HospitalRoom* DoctorInfoDialog::Room() const {
    return room.Get();
}

void DoctorInfoDialog::Setup(Hospital::HospitalRoom* value) {
    room = value;
    // With no doctor the data is null, and that is what makes OnTrain and OnAttachToLobby return
    // without doing anything.
    data = value != nullptr ? FirstDoctor(*value) : nullptr;
    if (data == nullptr) {
        Engine::Log::Warning("DoctorInfoDialog: the room holds no doctor");
        return;
    }
    const DoctorData& doctor = *data;
    SetStamina(doctor);
    if (auto* icon = roomIcon.Get()) {
        // The holder is reached through a cast because the room's identifier, which selects the
        // icon, hangs on its parent. When either is absent the icon keeps its sprite.
        if (const auto* holder =
                dynamic_cast<const NonPlayerCharacter::NPCHolderData*>(doctor.Holder());
            holder != nullptr && holder->Parent() != nullptr) {
            icon->SetSprite(SpriteResources::Instance().GetRoomIcon(holder->Parent()->RoomId()));
        }
    }
    // Looked up before SetPrice and SetProgress, which read it. It is the level to be reached: a
    // doctor at level 2 shows the costs of level 3.
    level = Prototype::PrototypesExtension::GetDoctorLevel(Prototype::Prototypes::Instance(),
                                                           doctor.Level() + 1);
    SetName(doctor);
    SetLevel(doctor);
    SetPrice();
    SetProgress();
    if (auto* panel = details.Get()) {
        panel->Setup(doctor);
    }
    SetCanBeAttached(doctor);
    SetCanBeReloaded();
}

void DoctorInfoDialog::SetName(const DoctorData& doctor) {
    if (auto* name = Doctors::ObjectBelow(*this, "txt_DoctorName")) {
        Doctors::ShowPlainText(*name, Doctors::Joined("Dr. ", doctor.Name()));
    }
}

void DoctorInfoDialog::SetLevel(const DoctorData& doctor) {
    if (auto* text = Doctors::ObjectBelow(*this, "txt_DoctorLevel")) {
        Doctors::ShowPlainText(*text, std::to_string(doctor.Level()));
    }
}

void DoctorInfoDialog::SetPrice() {
    if (level == nullptr) {
        return;
    }
    if (auto* icon = Doctors::Below<Engine::Image>(*this, "img_ActionIcon")) {
        // The sprite is named after the currency's enum name. An unknown name is logged and costs
        // only the icon; the price text and the train button are still set.
        try {
            icon->SetSprite(SpriteResources::Instance().Get(EnumName(level->Books().Currency())));
        } catch (const std::invalid_argument& e) {
            Engine::Log::Warning(Doctors::Joined("DoctorInfoDialog: ", e.what()));
        }
    }
    if (auto* costs = Doctors::ObjectBelow(*this, "txt_TrainingCosts")) {
        Doctors::ShowPlainText(*costs, std::to_string(static_cast<int>(level->Required().Value())));
    }
    SetTrainable();
}

// Gathers the conditions for an active train button: the training tutorial has been played, the
// books suffice, no patient is in the room, and the doctor is neither fully trained nor already
// learning. Without a doctor or a next level the answer is no.
bool DoctorInfoDialog::CanTrain() const {
    if (data == nullptr || level == nullptr) {
        return false;
    }
    return Tutorial::Controller::Instance().HasPlayed(Tutorial::Tutorials::Training) &&
           level->Books().CanBeBought() && !RoomHoldsPatient() && !data->IsFullyTrained() &&
           !data->IsInTraining();
}

void DoctorInfoDialog::SetTrainable() {
    const bool can = CanTrain();
    if (auto* button = trainButton.Get()) {
        button->SetInteractable(can);
        SetBlackWhite(button, !can);
    }
}

void DoctorInfoDialog::SetProgress() {
    if (level == nullptr) {
        return;
    }
    const int books = Balance(Currencies::Books);
    const float price = level->Required().Value();
    if (auto* text = booksAmount.Get()) {
        text->SetText(Doctors::Joined(NumberExtension::ToCurrency(static_cast<std::int64_t>(books)),
                                      "/", NumberExtension::ToCurrency(price)));
    }
    // With 30 books and a price of 40 the bar stands at 0.75; with 50 the value is 1.25, which
    // still counts as full below. A price of 0 gives 1 and avoids dividing by zero.
    const float value = price > 0.0f ? static_cast<float>(books) / price : 1.0f;
    if (auto* bar = statusBar.Get()) {
        // Set without notifying, so filling the bar does not run its change listeners as a drag by
        // the player would.
        bar->SetValueWithoutNotify(value);
        Doctors::Show(*bar, "slider_Full", value >= 1.0f);
    }
}

// A doctor who needs recovery or is treating someone gets a grey, inactive button. The answer
// holds for the moment of Setup, so OnAttachToLobby asks again when clicked.
void DoctorInfoDialog::SetCanBeAttached(const DoctorData& doctor) {
    const bool can = !doctor.NeedsRecovery() && !doctor.IsInTreatment();
    if (auto* button = attachToLobby.Get()) {
        button->SetInteractable(can);
        SetBlackWhite(button, !can);
    }
}

void DoctorInfoDialog::SetCanBeReloaded() {
    if (auto* button = reload.Get()) {
        button->SetInteractable(true);
        SetBlackWhite(button, false);
    }
}

void DoctorInfoDialog::SetBlackWhite(Engine::Button* button, bool blackAndWhite) {
    if (button == nullptr) {
        return;
    }
    // An empty material pointer takes the grey shader off again, so the same call serves both
    // directions.
    const auto material = blackAndWhite ? SpriteResources::Instance().GetBlackAndWhiteShader()
                                        : SpriteResources::MaterialPtr();
    if (auto* image = button->GetSceneObject().GetComponent<Engine::Image>()) {
        image->SetMaterial(material);
    }
    Engine::SceneObject& object = button->GetSceneObject();
    // Besides the button's own image, only the first child with an image is recoloured, normally
    // the icon; the loop stops there and later children keep their material.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* image = object.GetChild(i).GetComponentInChildren<Engine::Image>()) {
            image->SetMaterial(material);
            break;
        }
    }
}

// Degrees between two marks on the full circle, in whole numbers: a maximum of 5 gives 72. Above
// 360 the division yields 0 and is raised to 1, because RebuildMarks advances by this step and
// would never end with 0. A maximum of 0 or less gives 0, meaning no marks.
int DoctorInfoDialog::MarkStep(int maximum) {
    return maximum > 0 ? std::max(1, 360 / maximum) : 0;
}

void DoctorInfoDialog::SetStamina(const DoctorData& doctor) {
    const auto* stamina = doctor.Attributes().Get(Attributes::Stamina);
    const int maximum = stamina != nullptr ? stamina->MaxLevel() : 0;
    if (auto* fill = staminaFull.Get()) {
        // Both numbers are cast before the division, since 3 / 5 in integers would be 0 and not
        // 0.6. A doctor without a stamina attribute has a maximum of 0 and shows an empty ring.
        const float amount =
            maximum > 0 ? static_cast<float>(doctor.CurrentStamina()) / static_cast<float>(maximum)
                        : 0.0f;
        fill->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
    }
    // Marks depend on the maximum alone, so they are remade only when it changes and not on every
    // Setup.
    if (maximum != marksMaximum) {
        RebuildMarks(maximum);
    }
    // The mark copies are made later than the portrait panel. Moving the panel to the last place
    // among its siblings has it drawn after the earlier ones.
    if (auto* portrait = Doctors::ObjectBelow(*this, "panel_DoctorImage")) {
        portrait->SetAsLastSibling();
    }
}

// Destroys the former copies and places new ones around the ring. The maximum is recorded first,
// so SetStamina does not repeat the work even when there is no separator to copy.
void DoctorInfoDialog::RebuildMarks(int maximum) {
    for (auto& mark : marks) {
        if (Engine::SceneObject* made = mark.Get()) {
            Engine::Destroy(made);
        }
    }
    marks.clear();
    marksMaximum = maximum;
    Engine::SceneObject* source = separator.Get();
    if (source == nullptr) {
        return;
    }
    // The separator is the template and also the first mark. It is therefore shown whenever there
    // is stamina to divide, and hidden otherwise.
    source->SetActive(maximum > 0);
    const int step = MarkStep(maximum);
    if (step <= 0) {
        return;
    }
    // Starts one step in, because the separator itself already covers the beginning. For a maximum
    // of 5 the copies stand at 72, 144, 216 and 288 degrees, which makes five marks with the
    // separator.
    for (int angle = step; angle < 360; angle += step) {
        marks.emplace_back(&Doctors::CopyMark(*source, static_cast<float>(angle)));
    }
}

// Returns the living copies only; the separator they were copied from is not among them.
std::vector<Engine::SceneObject*> DoctorInfoDialog::StaminaMarks() const {
    std::vector<Engine::SceneObject*> out;
    for (const auto& mark : marks) {
        if (Engine::SceneObject* made = mark.Get()) {
            out.push_back(made);
        }
    }
    return out;
}

// Looks the scene object up by the data's identifier on each call instead of keeping a pointer, so
// a character replaced by a reload is not reached through an old one. Callers test for null.
NonPlayerCharacter::Doctor* DoctorInfoDialog::Character() const {
    return data != nullptr
               ? NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(
                     data->Identifier())
               : nullptr;
}

// Recognises a patient by the type of its record. CanTrain uses this to keep a doctor from leaving
// a room where a patient is present.
bool DoctorInfoDialog::RoomHoldsPatient() const {
    const Hospital::HospitalRoom* shown = room.Get();
    if (shown == nullptr || shown->Holder() == nullptr) {
        return false;
    }
    for (const auto& record : shown->Holder()->AllNPCs()) {
        if (std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(record) != nullptr) {
            return true;
        }
    }
    return false;
}

void DoctorInfoDialog::OnTrain() {
    // Nothing to learn or already learning: no books are asked for.
    if (data == nullptr || level == nullptr || data->IsFullyTrained() || data->IsInTraining()) {
        return;
    }
    // The price is checked first so that a shortage can be explained to the player; the dialog
    // stays open behind that notice.
    const ::Price& price = level->Required();
    if (!price.CanBeBought()) {
        if (auto* information = DialogContainer::Instance().Get<InformationDialog>()) {
            information->SetNotEnough(price);
        }
        return;
    }
    NonPlayerCharacter::Doctor* doctor = Character();
    Hospital::Hospital* tower = Tower();
    // Tested before the charge: once paid, a training without a doctor or a roof could not be
    // carried out.
    if (doctor == nullptr || tower == nullptr || tower->Roof() == nullptr) {
        Engine::Log::Warning("DoctorInfoDialog: no doctor or roof to train on");
        return;
    }
    // Charged first: only a training that was paid for starts.
    ::Price charge = price;
    if (!charge.Buy("Undefined")) {
        return;
    }
    // The doctor is moved to the roof before the training begins, and the dialog closes last,
    // while the data is still in use.
    doctor->AttachToRoom(tower->Roof());
    data->Train();
    Close();
}

// Sends the doctor out of the room: to a break room when recovery is needed, otherwise to the
// lobby. The condition is read afresh here because it may have changed since Setup set the button.
void DoctorInfoDialog::OnAttachToLobby() {
    NonPlayerCharacter::Doctor* doctor = Character();
    Hospital::Hospital* tower = Tower();
    if (doctor == nullptr || data == nullptr || tower == nullptr) {
        return;
    }
    if (data->NeedsRecovery()) {
        auto* controller = Hospital::HospitalController::Instance();
        Hospital::HospitalRoom* rest =
            controller != nullptr ? controller->GetBreakRoomForDoctor(*doctor) : nullptr;
        // With no break room to be had, the doctor stays put. The dialog closes before the message
        // appears, so the message does not open on top of it.
        if (rest == nullptr) {
            Close();
            if (auto* information = DialogContainer::Instance().Get<InformationDialog>()) {
                information->ShowMessage("message_doctorNoBreakRoom");
            }
            return;
        }
        doctor->AttachToRoom(rest);
        // Recovery starts only after the move, so the doctor is already in the break room when it
        // begins.
        data->Recover();
        Close();
        return;
    }
    // A doctor in the middle of a treatment is not pulled away; the click is ignored and the
    // dialog stays open.
    if (data->IsInTreatment()) {
        return;
    }
    doctor->AttachToRoom(tower->Lobby());
    // Requested after the move, so that the saved state has the doctor in the lobby.
    Orvane::Modules::Processes::SaveTrigger::Request("Doctor attached to Lobby");
    Close();
}

// Reloads the doctor and then the first patient of the same room. Either may be absent without
// stopping the other, and the dialog closes in any case.
void DoctorInfoDialog::OnReload() {
    auto& controller = NonPlayerCharacter::NPCController::Instance();
    if (NonPlayerCharacter::Doctor* doctor = Character()) {
        controller.ReloadDoctor(doctor);
    }
    if (const Hospital::HospitalRoom* shown = room.Get(); shown != nullptr && shown->Holder()) {
        for (const auto& record : shown->Holder()->AllNPCs()) {
            if (std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(record) != nullptr) {
                controller.ReloadPatient(
                    controller.Get<NonPlayerCharacter::Patient>(record->Identifier()));
                // One patient is enough, and stopping here means the list is not walked on after a
                // reload that may have altered it.
                break;
            }
        }
    }
    Close();
}

void DoctorInfoDialog::OnOpenInfo() {
    DoctorSkillInformationDialog::Toggle();
}

}  // namespace QueloHospitalMobile::UI
