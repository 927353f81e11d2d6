/*
 * Trades stored units of one medicine for soft currency. Setup picks the medicine and chooses its
 * whole stock, and the two step buttons then move the chosen amount within that range. Each change
 * goes through SetAmount, which has SetExchange work out the worth again. Confirming counts the
 * stock anew, pays for the units that really went and refills the inventory, behind a flag that is
 * cleared when this dialog opens.
 */
#include "dialogs/pharmacy/RemoveFromInventoryDialog.h"

#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

using Pharmacy::Below;
using Pharmacy::ObjectBelow;

// A price cut to whole units, kept within int.
double WholePrice(float value) {
    // NaN would pass through the clamp below unchanged, so a price that is not finite counts as
    // zero.
    if (!std::isfinite(value)) {
        return 0.0;
    }
    return std::clamp(std::trunc(static_cast<double>(value)), static_cast<double>(INT_MIN),
                      static_cast<double>(INT_MAX));
}

// The whole part of a credit, kept within int.
int WholeCredit(float value) {
    // Converting NaN or a value beyond int to int is undefined, so those are caught first; a
    // negative worth pays nothing.
    if (!std::isfinite(value) || value <= 0.0f) {
        return 0;
    }
    // The limit is applied in double because float cannot hold INT_MAX exactly and would round it
    // up past the int range.
    return static_cast<int>(
        std::min(std::trunc(static_cast<double>(value)), static_cast<double>(INT_MAX)));
}

float Rate() {
    return Prototype::Constants::Instance().Get("RemoveFromInventoryExchange");
}

}  // namespace

float RemoveFromInventoryDialog::Exchange(int amount, float priceValue, float rate) {
    // Multiplied in double, since two large ints could overflow int. Five units at 7.9 and a rate
    // of 0.5 give 7 × 5 × 0.5 = 17.5, which WholeCredit turns into 17.
    const double product = WholePrice(priceValue) * static_cast<double>(amount);
    return static_cast<float>(product) * rate;
}

void RemoveFromInventoryDialog::InitializeCustom() {
    if (auto* button = Below<Engine::Button>(*this, "btn_RemoveFromInventory")) {
        button->onClick.AddListener(*this, [this] { ClickedRemoveFromInventory(); });
    }
    if (auto* button = Below<Engine::Button>(*this, "btn_More")) {
        button->onClick.AddListener(*this, [this] { ClickedMore(); });
    }
    if (auto* button = Below<Engine::Button>(*this, "btn_Less")) {
        button->onClick.AddListener(*this, [this] { ClickedLess(); });
    }
    Listen(Opened, [this](Dialog& dialog) {
        // The event passes the dialog that opened, so others are ignored. The flag starts out
        // true, which keeps confirming blocked until this has run.
        if (&dialog == this) {
            confirmed = false;
        }
    });
}

void RemoveFromInventoryDialog::Setup(MedicineItem& item) {
    const auto& shown = item.MedicineData();
    medicine = shown != nullptr ? std::make_shared<Medicine::MedicineData>(0, shown->Prototype(),
                                                                           shown->Quality(), 0)
                                : nullptr;
    const int stored = medicine != nullptr ? Medicine::Medicines::Instance().CountStored(
                                                 medicine->RoomKind(), item.Quality())
                                           : 0;
    currentAmountToRemove = std::max(0, stored);
    maxAmountToRemove = currentAmountToRemove;
    SetAmount(currentAmountToRemove);
}

void RemoveFromInventoryDialog::SetAmount(int amount) {
    // Any other value changes just the amount text: the worth below still follows
    // currentAmountToRemove, so set that field first.
    if (amount == -1) {
        amount = currentAmountToRemove;
    }
    if (auto* text = ObjectBelow(*this, "txt_Amount")) {
        Pharmacy::ShowPlainText(*text, std::to_string(amount));
    }
    SetExchange();
}

void RemoveFromInventoryDialog::SetExchange() {
    const float price = medicine != nullptr ? medicine->Price().Value() : 0.0f;
    currentExchange = Exchange(currentAmountToRemove, price, Rate());
    if (auto* text = ObjectBelow(*this, "txt_ExchangeReward")) {
        Pharmacy::ShowPlainText(*text, std::to_string(WholeCredit(currentExchange)));
    }
}

void RemoveFromInventoryDialog::ClickedMore() {
    if (currentAmountToRemove < maxAmountToRemove) {
        ++currentAmountToRemove;
        SetAmount(-1);
    }
}

void RemoveFromInventoryDialog::ClickedLess() {
    if (currentAmountToRemove > 0) {
        --currentAmountToRemove;
        SetAmount(-1);
    }
}

void RemoveFromInventoryDialog::ClickedRemoveFromInventory() {
    if (!IsOpen() || confirmed || medicine == nullptr) {
        return;
    }
    // Set before any stock or money moves, so a second tap returns above.
    confirmed = true;
    auto& stock = Medicine::Medicines::Instance();
    // The stock may have shrunk since the dialog was set up (a unit used meanwhile).
    const int stored = stock.CountStored(medicine->RoomKind(), medicine->QualityNumber());
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With 5 chosen and 3 left, 3 are taken.
    const int amount = std::clamp(currentAmountToRemove, 0, std::max(0, stored));
    const int removed = amount > 0 ? stock.RemoveWithoutUsage(medicine, amount) : 0;
    // Paid by the count the stock reports as removed, not by the amount chosen.
    const int credit = WholeCredit(Exchange(removed, medicine->Price().Value(), Rate()));
    Price(Currencies::SoftCurrency, static_cast<float>(credit), true).Collect(1.0f);
    if (auto* layer = EffectLayer::Instance(); layer != nullptr && credit > 0) {
        auto* button = Below<Engine::RectTransform>(*this, "btn_RemoveFromInventory");
        layer->Generate(credit, "SoftCurrency", button);
    }
    if (auto* inventory = DialogContainer::Instance().Get<InventoryDialog>()) {
        inventory->Setup();
    }
    Close();
    // Saved last, so that both the removal and the payment have been made by then.
    if (auto* store = SaveHandler::Module()) {
        store->Save("RemovedFromInventory");
    }
}

}  // namespace QueloHospitalMobile::UI
