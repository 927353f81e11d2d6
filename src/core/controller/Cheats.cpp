/*
 * Runs developer actions from the keyboard. `GameController::Ticks` calls both entry points in
 * debug builds, in a running frame without an active tutorial, so no command works during
 * start-up, a pause or a tutorial. The key tests are separate, not alternatives: several keys
 * going down in one frame run several commands.
 */
#include "core/controller/Cheats.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "commerce/purchases/PaymentItems.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "commerce/sales/SalesDialog.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "engine/input/Input.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "ui/AdHandler.h"
#include "ui/DialogContainer.h"
#include "ui/RateUsDialog.h"

#include <algorithm>

namespace QueloHospitalMobile::Core {

namespace {

// Shift may be held for any length of time, but the key counts only in the frame it goes down, so
// holding both does not repeat a command.
bool Pressed(Engine::KeyCode key) {
    return Engine::Input::Shift() && Engine::Input::GetKeyDown(key);
}

// Controller, active hospital and roof may each be absent; the command then does nothing.
void FocusRoof() {
    auto* controller = Hospital::HospitalController::Instance();
    Hospital::Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
    if (Hospital::HospitalRoof* roof = tower != nullptr ? tower->Roof() : nullptr) {
        roof->Focus();
    }
}

}  // namespace

void Cheats::Check() {
    auto* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    if (Pressed(Engine::KeyCode::Space)) {
        controller->Player().ForceLevelUp(1);
    }
    // With `false` the controller changes state without firing `Pause`. The paused state runs no
    // ticks, so this key cannot resume the game.
    if (Pressed(Engine::KeyCode::P) && !controller->IsPaused()) {
        controller->PerformPause(false);
    }
    if (Pressed(Engine::KeyCode::R)) {
        FocusRoof();
    }
    if (Pressed(Engine::KeyCode::T)) {
        if (auto* dialog = UI::DialogContainer::Instance().Get<UI::RateUsDialog>()) {
            dialog->Open();
        }
    }
    // Unlike `GameController::ShowAds`, this skips the one-second wait.
    if (Pressed(Engine::KeyCode::W)) {
        AdHandler::Display();
    }
    if (Pressed(Engine::KeyCode::S)) {
        if (auto* dialog = UI::DialogContainer::Instance().Get<UI::SalesDialog>()) {
            dialog->Open();
        }
    }
    if (Pressed(Engine::KeyCode::D)) {
        NonPlayerCharacter::NPCController::Instance().ReloadDoctors();
    }
}

void Cheats::RecievedDialog() {
    if (!Pressed(Engine::KeyCode::B)) {
        return;
    }
    auto doctor =
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Female, "OfficeLady_1", true);
    for (auto& attribute : doctor->Attributes()) {
        attribute->Upgrade();
    }
    const auto& items = Payment::PaymentItems::Items;
    const auto pack = std::find_if(items.begin(), items.end(), [](const auto& item) {
        return item.PackageId == "qhmhardcurrencypack01";
    });
    // Without that pack in the list the dialog is still set up, with a price of 0 diamonds.
    const Price diamonds(Currencies::HardCurrency,
                         pack != items.end() ? static_cast<float>(pack->Value) : 0.0f);
    if (auto* dialog = UI::DialogContainer::Instance().Get<UI::RecievedItemsDialog>()) {
        dialog->Setup({doctor}, {diamonds}, {});
        dialog->Open();
    }
}

}  // namespace QueloHospitalMobile::Core
