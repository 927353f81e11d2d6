#include "dialogs/doctors/DoctorUIItem.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "dialogs/doctors/DoctorParts.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/NumberExtension.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <stdexcept>

namespace QueloHospitalMobile::UI {

namespace {

DoctorsDialog* TheDialog() {
    return DialogContainer::Instance().Get<DoctorsDialog>();
}

NonPlayerCharacter::NPC* CharacterOf(const NonPlayerCharacter::NPCData& record) {
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc->HasData() && npc->Data().get() == &record) {
            return npc;
        }
    }
    return nullptr;
}

float HeightOf(const Engine::Component& root, std::string_view name) {
    auto* part = Doctors::Below<Engine::Transform>(root, name);
    if (part == nullptr || !part->GetSceneObject().ActiveSelf()) {
        return 0.0f;
    }
    auto* rect = part->GetSceneObject().GetComponent<Engine::RectTransform>();
    return rect != nullptr ? rect->Size().y : 0.0f;
}

}  // namespace

void DoctorUIItem::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_Buy")) {
        button->onClick.AddListener(*this, [this] { Buy(); });
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_Assign")) {
        button->onClick.AddListener(*this, [this] { Assign(); });
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_Fold")) {
        button->onClick.AddListener(*this, [this] { FoldOut(); });
    }
}

void DoctorUIItem::Setup(const std::shared_ptr<NonPlayerCharacter::NPCData>& record) {
    data = std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(record);
    offer = nullptr;
    ShowDoctor();
    // Only a doctor waiting in the lobby can be sent to a room from here.
    Doctors::Show(*this, "btn_Assign", data != nullptr && data->IsAssignable());
}

void DoctorUIItem::Setup(const Offers::OfferPtr& value) {
    if (value == nullptr || value->Doctor() == nullptr) {
        throw std::invalid_argument(Doctors::Joined("Given offer doesn't contain a doctor! ",
                                                    value != nullptr ? value->Identifier() : ""));
    }
    offer = value;
    data = value->Doctor();
    ShowDoctor();
    if (auto* price = Doctors::ObjectBelow(*this, "txt_Price")) {
        Doctors::SetPlain(*price, NumberExtension::ToCurrency(value->Price().Value()));
    }
    Doctors::Show(*this, "img_SoftCurrency", value->Currency() != Currencies::HardCurrency);
    Doctors::Show(*this, "img_HardCurrency", value->Currency() == Currencies::HardCurrency);
}

void DoctorUIItem::ShowDoctor() {
    if (data == nullptr) {
        return;
    }
    if (auto* name = Doctors::ObjectBelow(*this, "txt_Name")) {
        Doctors::SetPlain(*name, data->Name());
    }
    if (auto* level = Doctors::ObjectBelow(*this, "txt_Level")) {
        Doctors::SetPlain(*level, std::to_string(data->Level()));
    }
    if (auto* skills = Doctors::ObjectBelow(*this, "txt_Specialisations")) {
        std::string text;
        for (const auto& specification : data->Specifications()) {
            if (specification == nullptr) {
                continue;
            }
            if (!text.empty()) {
                text += ", ";
            }
            text += Language::LanguageLoader::Instance().GetTranslation(
                Doctors::Joined("room_", specification->Type()));
            text += ' ';
            text += std::to_string(specification->Level());
        }
        Doctors::SetPlain(*skills, std::move(text));
    }
}

void DoctorUIItem::SetBestChoice(bool active) {
    bestChoice = active;
    Doctors::Show(*this, "img_BestChoice", active);
}

void DoctorUIItem::FoldIn() {
    Doctors::Show(*this, "panel_Middle", false);
}

void DoctorUIItem::FoldOut() {
    const bool open = !MiddleVisible();
    Doctors::Show(*this, "panel_Middle", open);
    if (auto* dialog = TheDialog()) {
        dialog->FoldInChildren(this);
        dialog->RefreshItems(*this);
    }
}

void DoctorUIItem::SetContentVisible(bool middle, bool bottom) {
    Doctors::Show(*this, "panel_Middle", middle);
    Doctors::Show(*this, "panel_Bottom", bottom);
}

bool DoctorUIItem::MiddleVisible() const {
    auto* part = Doctors::ObjectBelow(*this, "panel_Middle");
    return part != nullptr && part->ActiveSelf();
}

bool DoctorUIItem::BottomVisible() const {
    auto* part = Doctors::ObjectBelow(*this, "panel_Bottom");
    return part != nullptr && part->ActiveSelf();
}

float DoctorUIItem::GetRealHeight() const {
    return HeightOf(*this, "panel_Top") + HeightOf(*this, "panel_Middle") +
           HeightOf(*this, "panel_Bottom");
}

void DoctorUIItem::Buy() {
    if (offer == nullptr || offer->Doctor() == nullptr) {
        return;
    }
    const ::Price price = offer->Price();
    if (!price.CanBeBought()) {
        if (auto* dialog = TheDialog()) {
            dialog->Close();
        }
        if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
            notice->SetNotEnough(price);
        }
        return;
    }
    auto* dialog = TheDialog();
    if (dialog != nullptr && dialog->DirectAssignAvailable() && HireIntoSelectedRoom()) {
        // The row is spent: a second tap while the dialog closes must not hire the doctor again
        // (its offer is gone, so it would come for nothing).
        offer = nullptr;
        dialog->Close();
        return;
    }
    StartAssignModeForBoughtDoctor();
    offer = nullptr;
}

bool DoctorUIItem::HireIntoSelectedRoom() {
    auto* room = Hospital::HospitalRoom::Assign::SelectedRoom();
    if (room == nullptr) {
        return false;
    }
    auto& controller = NonPlayerCharacter::NPCController::Instance();
    auto* doctor = controller.CreateDoctor(offer->Doctor());
    if (doctor == nullptr) {
        return false;
    }
    if (!doctor->FitsTo(room)) {
        controller.Remove(*doctor);
        Engine::Destroy(&doctor->GetSceneObject());
        return false;
    }
    // Paid before the doctor joins the room; one that could not be paid goes again.
    if (!controller.Hire(doctor)) {
        controller.Remove(*doctor);
        Engine::Destroy(&doctor->GetSceneObject());
        Engine::Log::Warning("[DoctorUIItem] the hire could not be paid");
        return true;
    }
    doctor->AttachToRoom(room);
    return true;
}

void DoctorUIItem::StartAssignModeForBoughtDoctor() {
    auto& controller = NonPlayerCharacter::NPCController::Instance();
    controller.DropBuffer();
    auto* doctor = controller.CreateDoctor(offer->Doctor());
    if (doctor == nullptr) {
        return;
    }
    // Nothing is charged here: assign mode pays for the doctor once it is placed, and drops it
    // when the mode is aborted.
    controller.SetBuffer(doctor);
    Hospital::HospitalRoom::Assign::Enable(doctor->Data());
    NonPlayerCharacter::NPC::AssignStart.Raise(*doctor);
}

void DoctorUIItem::Assign() {
    if (data == nullptr || offer != nullptr) {
        return;
    }
    auto* npc = CharacterOf(*data);
    if (npc == nullptr) {
        return;
    }
    Hospital::HospitalRoom::Assign::Enable(data);
    NonPlayerCharacter::NPC::AssignStart.Raise(*npc);
}

}  // namespace QueloHospitalMobile::UI
