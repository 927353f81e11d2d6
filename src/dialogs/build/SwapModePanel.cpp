/*
 * Prices a room swap, sells it and later refunds it. The prices come from game constants and from
 * a swap count in the device preferences, which the panel and the payback dialog share. The panel
 * follows the swap mode's events: the start writes the prices and shows it with its buttons off, a
 * finished selection turns them on, and a click runs the checks, the payment and the swap in that
 * order. The payback dialog fixes its refund when set up, credits it on collect and resets the
 * count before saving.
 */
#include "dialogs/build/SwapModePanel.h"

#include "commerce/purchases/TrackingHandler.h"
#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/InformationDialog.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

using Swap = Hospital::HospitalRoom::Swap;

// For children the panel cannot work without: a missing one throws, which Initialize catches.
// Optional ones are fetched with Below and tested for null instead.
template <class T>
T& Required(const Engine::Component& root, std::string_view name) {
    T* found = Below<T>(root, name);
    if (found == nullptr) {
        throw Exception::UIException("SwapModePanel: missing " + std::string(name));
    }
    return *found;
}

// Converting a double outside the int range is undefined behaviour, so both ends are cut off
// before the cast.
int ClampToInt(double value) {
    // Written as a negated comparison so that NaN, for which every ordered comparison is false,
    // also lands here and yields the lowest int.
    if (!(value >= static_cast<double>(std::numeric_limits<int>::min()))) {
        return std::numeric_limits<int>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

float Constant(std::string_view name) {
    return Prototype::Constants::Instance().Get(name);
}

}  // namespace

// --- Prices --------------------------------------------------------------------------------------

int SwapPrices::RoundNum(int n) {
    // Worked in 64 bits because rounding up can leave the int range: 2147483647 gives 214748364 *
    // 10 + 10 = 2147483650, which the clamp brings back to 2147483647.
    const std::int64_t v = n;
    // The trailing + 10 is the step up, and a last digit below 5 takes one ten off first. 124
    // gives (12 - 1) * 10 + 10 = 120; 125 gives 12 * 10 + 10 = 130.
    const std::int64_t rounded = (v / 10 - (v % 10 < 5 ? 1 : 0)) * 10 + 10;
    return ClampToInt(static_cast<double>(rounded));
}

int SwapPrices::Count() {
    // A default that no real count uses, so a failed read can be told from a stored value.
    constexpr int kUnreadable = std::numeric_limits<int>::min();
    const int count = Engine::Prefs::GetInt(kCountKey, kUnreadable);
    if (count == kUnreadable) {
        // A key that was never written is the normal state before the first swap and passes
        // silently; the warning is for a key that exists but gave the default.
        if (Engine::Prefs::HasKey(kCountKey)) {
            Engine::Log::Warning("[SwapPrices] " + std::string(kCountKey) +
                                 " is not a number, read as 1");
        }
        return 1;
    }
    if (count < 1) {
        Engine::Log::Warning("[SwapPrices] " + std::string(kCountKey) + " " +
                             std::to_string(count) + " read as 1");
        return 1;
    }
    return count;
}

int SwapPrices::SoftCurrencyPrice(int count) {
    // For example, a factor of 100 and an exponent of 0.5 give 173.2 for count 3, which is cut to
    // 173 and rounded to 170.
    const float p =
        Constant("RoomChangeVC") * std::pow(static_cast<float>(count), Constant("RoomChangeVCMod"));
    // The fraction is cut before the rounding to tens, so 124.9 becomes 124 and then 120, not 125
    // and then 130.
    return RoundNum(ClampToInt(std::trunc(static_cast<double>(p))));
}

int SwapPrices::HardCurrencyPrice() {
    // Rounded to the nearest whole number, halves away from zero; the rounding to tens applies to
    // the soft price only.
    return ClampToInt(std::round(static_cast<double>(Constant("RoomChangeHC"))));
}

// --- Panel ---------------------------------------------------------------------------------------

void SwapModePanel::OnCreate() {
    HUDItem::OnCreate();
    GetSceneObject().SetActive(false);
}

// Wires the panel once and leaves it hidden. If a required button is missing, the flag stays false
// and Enable refuses to show the panel, so the failure costs the swap panel but does not reach the
// caller.
void SwapModePanel::Initialize() {
    if (!isInitialized) {
        try {
            Listen(Swap::Enabled, [this] { Enable(); });
            Listen(Swap::Disabled, [this] { Disable(); });
            Listen(Swap::FinishedSelection, [this] { EnableButtons(); });
            Listen(Swap::Selected, [this] { DisableButtons(); });
            // The click only ends the swap mode; hiding the panel is left to the Disabled listener
            // above.
            Required<Engine::Button>(*this, "btn_SwapModeEnd").onClick.AddListener(*this, [] {
                Swap::Disable();
            });
            buttonSoftCurrency = &Required<Engine::Button>(*this, "btn_SC");
            buttonSoftCurrency->onClick.AddListener(*this, [this] { SoftCurrencyBuy(); });
            buttonHardCurrency = &Required<Engine::Button>(*this, "btn_HC");
            buttonHardCurrency->onClick.AddListener(*this, [this] { HardCurrencyBuy(); });
            // Set last, so it is true only when each listener and both buy buttons are in place.
            isInitialized = true;
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[SwapModePanel] not initialised: ") + e.what());
        }
    }
    GetSceneObject().SetActive(false);
    isOpen = false;
}

int SwapModePanel::CalculatedSoftCurrencyPrice() {
    return SwapPrices::SoftCurrencyPrice(SwapPrices::Count());
}

void SwapModePanel::RefreshPrices() {
    // The tables are read after the HUD is made, so the prices are written when the mode starts.
    if (auto* soft = Below<Engine::Text>(*this, "txt_CostsSC")) {
        soft->SetText(
            NumberExtension::ToCurrency(static_cast<std::int64_t>(CalculatedSoftCurrencyPrice())));
    }
    if (auto* hard = Below<Engine::Text>(*this, "txt_CostsHC")) {
        hard->SetText(NumberExtension::ToCurrency(
            static_cast<std::int64_t>(SwapPrices::HardCurrencyPrice())));
    }
}

void SwapModePanel::Enable() {
    if (!isInitialized) {
        return;
    }
    // The mode starts without a finished selection, so the buttons stay off until
    // FinishedSelection arrives.
    DisableButtons();
    RefreshPrices();
    GetSceneObject().SetActive(true);
    isOpen = true;
}

void SwapModePanel::Disable() {
    GetSceneObject().SetActive(false);
    isOpen = false;
}

void SwapModePanel::SetButtons(bool usable) {
    const Engine::Color tint =
        usable ? Engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : Engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    for (Engine::Button* button : {buttonSoftCurrency, buttonHardCurrency}) {
        // The pointers are null until Initialize has found the buttons.
        if (button == nullptr) {
            continue;
        }
        // The tint only shows the state; this call is what sets whether the button reacts.
        button->SetInteractable(usable);
        if (auto* image = button->GetSceneObject().GetComponent<Engine::Image>()) {
            image->SetColor(tint);
        }
    }
}

void SwapModePanel::EnableButtons() {
    SetButtons(true);
}

void SwapModePanel::DisableButtons() {
    SetButtons(false);
}

void SwapModePanel::SoftCurrencyBuy() {
    // Computed again from the stored count at the click, not taken from the text on the button.
    Buy(Currencies::SoftCurrency, CalculatedSoftCurrencyPrice());
}

void SwapModePanel::HardCurrencyBuy() {
    Buy(Currencies::HardCurrency, SwapPrices::HardCurrencyPrice());
}

// Takes the payment and performs the swap for either currency. Each step that fails ends the
// method, so the sound follows a successful payment and the tracking a successful swap.
void SwapModePanel::Buy(Currencies currency, int value) {
    ::Price price(currency, static_cast<float>(value));
    if (!price.CanBeBought()) {
        if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
            notice->SetNotEnough(price);
        }
        return;
    }
    // Checked before paying: a swap that cannot happen must cost nothing.
    if (!Swap::CanSwapRooms()) {
        Engine::Log::Warning("[SwapModePanel] the chosen rooms cannot change places");
        return;
    }
    // The payment reports its own result, and a refusal here leaves the rooms untouched even
    // though the price passed the test above.
    if (!price.Buy("Undefined")) {
        return;
    }
    if (auto* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(SoundManager::Sounds::ButtonCash);
    }
    if (!Swap::SwapRooms()) {
        return;
    }
    // The count is read from the preferences here, after the swap, and not kept from the moment
    // the price was worked out.
    Core::TrackingHandler::Instance().TrackSwappedRoom(value, currency, SwapPrices::Count());
}

// --- Payback -------------------------------------------------------------------------------------

void SwapRoomPaybackDialog::InitializeCustom() {
    // The button and both texts are optional: a layout without one of them still gets a working
    // dialog.
    if (auto* collect = Below<Engine::Button>(*this, "btn_Collect")) {
        collect->onClick.AddListener(*this, [this] { OnClickedCollect(); });
    }
    if (auto* description = Below<Engine::Text>(*this, "txt_Decription")) {
        description->SetText(
            Engine::Application::GetSystemLanguage() == Engine::SystemLanguage::German
                ? "Beim Raumtausch ging in letzter Zeit einiges schief...\r\nHier bekommst du die "
                  "angefallenen Kosten zurück."
                : "Swapping rooms has gone a bit wrong lately...\r\nHere's your money back!");
    }
}

int SwapRoomPaybackDialog::CalculatedLastSoftCurrencyPrice() {
    // The stored count is already the price step of the next swap, so the last one paid used one
    // less. A stored 3 means two swaps, the second of them bought at the price for count 2.
    return SwapPrices::SoftCurrencyPrice(SwapPrices::Count() - 1);
}

void SwapRoomPaybackDialog::Setup() {
    // A tutorial does not save, so a refund paid in it would be paid again.
    if (Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    // Fixed now so that the amount shown and the amount credited stay the same even if the count
    // changes while the dialog is open.
    refund = CalculatedLastSoftCurrencyPrice();
    // Setup is the place that re-arms the collect button; opening the dialog by other means leaves
    // it spent.
    collected = false;
    if (auto* price = Below<Engine::Text>(*this, "txt_Price")) {
        price->SetText(std::to_string(refund));
    }
    Open();
}

void SwapRoomPaybackDialog::OnClickedCollect() {
    if (!IsOpen() || collected) {
        return;
    }
    // Set before paying, so a second tap during the closing finds it and returns.
    collected = true;
    ::Price credit(Currencies::SoftCurrency, static_cast<float>(refund), true);
    // The credit comes before the count is reset: if it throws, the handler leaves with the old
    // count in place and the refund can be offered again.
    try {
        credit.Collect(1.0f);
    } catch (const std::exception& e) {
        // A refund the balance cannot take (a damaged count): nothing is paid and the count
        // stays, as if the dialog had been closed.
        Engine::Log::Warning(std::string("[SwapRoomPaybackDialog] not paid: ") + e.what());
        Close();
        return;
    }
    // No write of its own: the save below writes the preferences with the credit.
    Engine::Prefs::SetInt(SwapPrices::kCountKey, 1);
    if (auto* game = Game::Current()) {
        game->PerformSave();
    }
    // Decoration after the refund is booked, so a missing layer or button changes nothing in the
    // result. The 20 is fixed and does not follow the refund.
    if (auto* effects = EffectLayer::Instance()) {
        if (auto* button = Below<Engine::RectTransform>(*this, "btn_Collect")) {
            effects->Generate(20, "SoftCurrency", button);
        }
    }
    Close();
}

}  // namespace QueloHospitalMobile::UI
