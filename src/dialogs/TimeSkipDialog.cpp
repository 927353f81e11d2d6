/*
 * Offers a paid skip of a timer and reports a successful purchase through an event. `Setup` stores
 * the offer, writes question and price and opens the dialog; the button's press may lower the
 * stored price to what is left on the timer, then charges it. The skip itself is left to the
 * listeners of `BoughtTimeSkip`, so they must be subscribed before the press.
 */
#include "dialogs/TimeSkipDialog.h"

#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/resources/SpriteResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/EnumTraits.h"
#include "foundation/NumberExtension.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace QueloHospitalMobile::UI {

namespace {

// Folds only the letters A to Z, independent of locale; other bytes must match exactly. Different
// lengths are rejected first, which keeps the index valid for both views.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Every value other than `Observation` yields "Room", so the error text and the purchase reason
// always have a name.
std::string_view TimeSkipDialog::NameOf(Types type) {
    return type == Types::Observation ? "Observation" : "Room";
}

std::string_view TimeSkipDialog::LanguageId(Types type) {
    switch (type) {
        case Types::Room:
            return "txt_RoomTimeSkip";
        case Types::Observation:
            return "txt_ObservationTimeSkip";
    }
    // Reached only by a value outside the enumerators; `SetText` turns the empty key into an
    // exception.
    return {};
}

void TimeSkipDialog::InitializeCustom() {
    info = Engine::Ref<Language::LanguageRefresher>(
        ComponentExtensions::GetComponentInAnchestorsByName<Language::LanguageRefresher>(
            this, "txt_Info"));
    priceText = Engine::Ref<Engine::Text>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_Price"));
    currencyIcon = Engine::Ref<Engine::Image>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this,
                                                                           "img_CurrencyIcon"));
    if (auto* skip =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Skip")) {
        skip->onClick.AddListener(GetSceneObject(), [this] { OnBoughtTimeSkip(); });
    }
}

void TimeSkipDialog::Setup(Types type, const Price& cost) {
    // Without a timer the press charges the given price as it is. The stored modifier is passed
    // along unchanged and is not read while `secondsLeft` is empty.
    Setup(type, cost, nullptr, modifier);
}

void TimeSkipDialog::Setup(Types type, const Price& cost, SecondsLeft left,
                           GameUtility::SkipTimeModifier rule) {
    currentType = type;
    price = cost;
    hasPrice = true;
    secondsLeft = std::move(left);
    modifier = rule;
    // A new offer may be pressed again. The texts are written before `Open`, so if `SetText`
    // throws, this call does not open the dialog.
    pressed = false;
    SetText();
    SetPrice();
    Open();
}

void TimeSkipDialog::SetText() {
    const std::string_view key = LanguageId(currentType);
    if (key.empty()) {
        throw std::logic_error("No text found for type " + std::string(NameOf(currentType)));
    }
    if (auto* text = info.Get()) {
        text->SetLanguageId(key);
    }
}

void TimeSkipDialog::SetPrice() {
    if (!hasPrice) {
        return;
    }
    if (auto* text = priceText.Get()) {
        text->SetText(price.Value() == 0.0f
                          ? Language::LanguageLoader::Instance().GetTranslation("btn_Free")
                          : NumberExtension::GeneralFormat(price.Value()));
    }
    if (auto* icon = currencyIcon.Get()) {
        const std::string_view currency = EnumName(price.Currency());
        // The icon is the sprite whose enumerator name equals the currency's name, ignoring case.
        // The first match ends the search; without a match the icon keeps its sprite.
        for (const auto& [sprite, name] : EnumTraits<Sprites>::Values) {
            if (SameIgnoringCase(name, currency)) {
                icon->SetSprite(SpriteResources::Instance().Get(sprite));
                break;
            }
        }
    }
}

void TimeSkipDialog::OnBoughtTimeSkip() {
    // A second tap while the dialog closes, or a tap after it closed, buys nothing more.
    if (!IsOpen() || pressed) {
        return;
    }
    // Set before any charge or event, so a listener that leads back into this handler is turned
    // away; `Setup` clears it.
    pressed = true;
    if (secondsLeft) {
        const float left = secondsLeft();
        if (left <= 0.0f) {
            // The timer ended while the dialog was open: there is nothing left to buy.
            Close();
            return;
        }
        const Price now = GameUtility::GetPriceForRemainingTime(left, modifier);
        // The price can only fall, and only within the same currency: with 10 shown, a current 6
        // is charged as 6, while a current 12 is charged as 10.
        if (now.Currency() == price.Currency() && now.Value() < price.Value()) {
            price = now;
        }
    }
    if (price.CanBeBought()) {
        // The event is raised only after a successful charge. If `Buy` fails the dialog closes as
        // well, but listeners hear nothing and no skip follows.
        if (price.Buy("BoughtTimeSkip(" + std::string(NameOf(currentType)) + ")")) {
            BoughtTimeSkip.Raise();
        }
        Close();
        return;
    }
    Close();
    if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
        notice->SetNotEnough(price);
    }
}

}  // namespace QueloHospitalMobile::UI
