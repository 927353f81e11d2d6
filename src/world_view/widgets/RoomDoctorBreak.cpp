/*
 * Runs the rest timer over a special treatment room. Setup accepts only that kind of room and
 * SetRoom subscribes to its data: the start of a rest shows the timer, its end hides it, and
 * ShowRemaining writes the time and the bar on updates and on rest changes. A tap prices the
 * remaining time and opens the time-skip dialog. A purchase there and a countdown that reaches
 * zero both end in OnSkipped. The link to the dialog's purchase event lasts until a time-skip
 * dialog closes.
 */
#include "world_view/widgets/RoomDoctorBreak.h"

#include "core/player/GameUtility.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/SpecialTreatmentRoom.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/widgets/WidgetParts.h"

namespace QueloHospitalMobile::Hospital::UI {

namespace {

namespace Parts = WidgetParts;

}  // namespace

void RoomDoctorBreak::OnCreate() {
    UIItem::OnCreate();
    Prepare();
}

void RoomDoctorBreak::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    slider = Parts::Find<Engine::Slider>(*this, "Slider");
    time = Parts::Find<Engine::Text>(*this, "txt_Time");
    // Kept apart from the room's connections, because SetRoom clears those on each binding while
    // this subscription is made only once.
    closed = QueloHospitalMobile::UI::Dialog::Closed.Add(
        [this](QueloHospitalMobile::UI::Dialog& dialog) { OnClosed(dialog); });
}

void RoomDoctorBreak::Setup(HospitalRoom* value) {
    // A null room fails the cast too: the error is logged and the present binding stays.
    if (auto* special = dynamic_cast<SpecialTreatmentRoom*>(value)) {
        SetRoom(*special);
    } else {
        Engine::Log::Error("[RoomDoctorBreak.Setup(only the special treatment room rests)]");
    }
}

void RoomDoctorBreak::SetRoom(SpecialTreatmentRoom& parent) {
    Prepare();
    auto* button = GetSceneObject().GetComponentInChildren<Engine::Button>(true);
    if (button != nullptr) {
        button->onClick.AddListener(*this, [this] { Click(); });
    } else {
        Parts::ReportMissing(*this, "Button");
    }
    if (parent.Data() != nullptr && parent.Data()->IsLeft() && !isFlipped) {
        Parts::Turn(GetTransform(), 180.0f);
        isFlipped = true;
    }
    room = &parent;
    // The room's own cabinet leaves the timer tappable.
    holds.SetOwnRoom(&room->GetSceneObject());
    // The former room's handlers go first, otherwise its rests would still show and hide this
    // timer.
    connections.clear();
    connections.push_back(room->Swapped.Add([this](HospitalRoom& trigger) {
        if (&trigger != room || room->Data() == nullptr) {
            return;
        }
        const bool left = room->Data()->IsLeft();
        if (left && !isFlipped) {
            Parts::Turn(GetTransform(), 180.0f);
            isFlipped = true;
        } else if (!left && isFlipped) {
            Parts::Turn(GetTransform(), -180.0f);
            isFlipped = false;
        }
    }));
    // Starts hidden; from here on the rest events below switch it. A room without data gets no
    // such handlers, so nothing here shows the timer.
    GetSceneObject().SetActive(false);
    if (auto* data = room->Data().get()) {
        connections.push_back(data->RestStarted.Add(
            [this](Data::HospitalDataRoom&) { GetSceneObject().SetActive(true); }));
        connections.push_back(data->RestEnded.Add(
            [this](Data::HospitalDataRoom&) { GetSceneObject().SetActive(false); }));
        connections.push_back(
            data->RestChanged.Add([this](Data::HospitalDataRoom&) { ShowRemaining(); }));
    }
    connections.push_back(
        CabinetMedicines::Opened.Add([this](CabinetMedicines& c) { Deactivate(c); }));
    connections.push_back(
        CabinetMedicines::Closed.Add([this](CabinetMedicines& c) { Activate(c); }));
    connections.push_back(HospitalRoom::Swap::Enabled.Add([this] { Deactivate(); }));
    connections.push_back(HospitalRoom::Swap::Disabled.Add([this] { Activate(); }));
}

void RoomDoctorBreak::ShowRemaining() {
    if (room == nullptr || room->Data() == nullptr) {
        return;
    }
    const auto& data = *room->Data();
    const int remaining = data.RestRemainingTime();
    const float share =
        Parts::Share(static_cast<float>(remaining), static_cast<float>(data.RestDuration()));
    // The share depends on the rest's duration as well, so the bar is set even when the seconds
    // are unchanged; only the formatting and the text are spared. shownSeconds starts at -1, so a
    // first value of 0 or more always writes the text.
    if (remaining == shownSeconds) {
        if (slider != nullptr) {
            slider->SetValue(share);
        }
        return;
    }
    shownSeconds = remaining;
    SetTime(NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(remaining)), share);
}

void RoomDoctorBreak::OnUpdate() {
    if (room == nullptr || room->Data() == nullptr) {
        return;
    }
    // The countdown ends the rest here, by the same path as a purchase, and returns before the
    // time is drawn.
    if (room->Data()->RestRemainingTime() == 0) {
        OnSkipped();
        return;
    }
    ShowRemaining();
}

void RoomDoctorBreak::SetTime(const std::string& formattedTime, float formattedValue) {
    if (time != nullptr) {
        time->SetText(formattedTime);
    }
    if (slider != nullptr) {
        slider->SetValue(formattedValue);
    }
}

void RoomDoctorBreak::Click() {
    // While a doctor's placing is awaited, the tap goes to ending that mode and no skip is
    // offered.
    if (HospitalRoom::Assign::Expected()) {
        HospitalRoom::Assign::Disable(false);
        return;
    }
    auto& dialogs = QueloHospitalMobile::UI::DialogContainer::Instance();
    // An open dialog blocks the offer, so a tap never puts the time-skip dialog on top of another
    // one.
    if (dialogs.GetOpenedDialog() || room == nullptr || room->Data() == nullptr) {
        return;
    }
    // The price is fixed from the seconds left at the tap, while the dialog receives a callback
    // below that reads the remaining time whenever it is asked.
    currentPrice =
        GameUtility::GetPriceForRemainingTime(static_cast<float>(room->Data()->RestRemainingTime()),
                                              GameUtility::SkipTimeModifier::SkipTimeChiefDoctor);
    // Too little to pay leads to the information dialog and returns before any purchase is
    // listened for.
    if (!currentPrice.CanBeBought()) {
        if (auto* information = dialogs.Get<QueloHospitalMobile::UI::InformationDialog>()) {
            information->SetNotEnough(currentPrice);
        }
        return;
    }
    auto* dialog =
        dynamic_cast<QueloHospitalMobile::UI::TimeSkipDialog*>(dialogs.Get("dialog_TimeSkip"));
    // Covers both a dialog that was not found and one of another type.
    if (dialog == nullptr) {
        return;
    }
    // Subscribed before the dialog is set up, so that a purchase finds its handler in place.
    // Assigning to the one member leaves this timer a single purchase link to manage.
    bought = dialog->BoughtTimeSkip.Add([this] { OnSkipped(); });
    dialog->Setup(
        QueloHospitalMobile::UI::TimeSkipDialog::Types::Room, currentPrice,
        [data = room->Data()]() -> float {
            return data != nullptr ? static_cast<float>(data->RestRemainingTime()) : 0.0f;
        },
        GameUtility::SkipTimeModifier::SkipTimeChiefDoctor);
    isListeningToDialog = true;
}

void RoomDoctorBreak::OnSkipped() {
    if (room != nullptr) {
        // The timer does not hide itself here; that is left to the RestEnded handler made in
        // SetRoom.
        room->SkipCurrentBreak();
    }
}

void RoomDoctorBreak::OnClosed(QueloHospitalMobile::UI::Dialog& trigger) {
    // Only the purchase of the dialog this timer opened ends its rest.
    if (isListeningToDialog &&
        dynamic_cast<QueloHospitalMobile::UI::TimeSkipDialog*>(&trigger) != nullptr) {
        // If this link stayed, a later purchase in the time-skip dialog, opened for something
        // else, would end this room's rest as well.
        bought.Disconnect();
        isListeningToDialog = false;
    }
}

void RoomDoctorBreak::Activate() {
    holds.SwapModeEnded();
    RefreshCatching();
}

void RoomDoctorBreak::Deactivate() {
    holds.SwapModeStarted();
    RefreshCatching();
}

void RoomDoctorBreak::Activate(CabinetMedicines& /*trigger*/) {
    holds.CabinetClosed();
    RefreshCatching();
}

void RoomDoctorBreak::Deactivate(CabinetMedicines& trigger) {
    // The cabinet is handed on so that it can be told apart from the one in the room given to
    // SetOwnRoom.
    holds.CabinetOpened(trigger);
    RefreshCatching();
}

void RoomDoctorBreak::RefreshCatching() {
    Parts::GroupOf(*this, group).SetBlocksRaycasts(holds.CatchesTaps());
}

void RoomDoctorBreak::OnDestroy() {
    UIItem::OnDestroy();
    connections.clear();
    closed.Disconnect();
    // The dialog may still be open when the timer is destroyed, and its purchase handler captures
    // this object, so that link is cut along with the others.
    bought.Disconnect();
}

}  // namespace QueloHospitalMobile::Hospital::UI
