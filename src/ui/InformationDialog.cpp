/*
 * Shows a message box for notices, prices and the prompt about missing currency, and a tooltip
 * with a mood picture. InitializeCustom finds the box's parts and the setters use them without a
 * check, so it must have succeeded before a setter runs. ShowMessage and SetNotEnough fill the
 * box, choose its button and open it; a press closes the box and then runs the stored action, if
 * there is one. The command on the button also decides the opening sound.
 */
#include "ui/InformationDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/EnumTraits.h"
#include "foundation/NumberExtension.h"
#include "ui/DialogContainer.h"
#include "ui/UiSounds.h"

#include <cmath>
#include <sstream>

namespace QueloHospitalMobile::UI {

namespace {

constexpr std::string_view kTemplates = "Prefabs/UI/Dialogs/";

// Said once a run: the prompt's button found no shop to open.
bool warnedNoShop = false;
const Engine::JoinReset joined([] {
    warnedNoShop = false;
    InformationDialog::OpenShop = nullptr;
});

std::shared_ptr<Engine::Sprite> CurrencySprite(Currencies currency) {
    return SpriteResources::Instance().Get(EnumName(currency));
}

// A whole amount as its digits, any other as the general number form.
std::string PlainNumber(float value) {
    // 250 becomes "250" and 2.5 stays "2.5". The limit keeps the cast within the range of long
    // long; larger or infinite values go to the stream.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15f) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// Never gives back a null: a missing part throws with the dialog's path and the part's name, so an
// incomplete prefab shows itself at initialisation.
template <class T>
T& InformationDialog::Child(std::string_view name, const Engine::Component* below) {
    T* found = ComponentExtensions::GetComponentInAnchestorsByName<T>(below ? below : this, name);
    if (found == nullptr) {
        throw Exception::UIException(std::string(kTemplates) + GetSceneObject().Name() +
                                     " has no \"" + std::string(name) + "\"");
    }
    return *found;
}

void InformationDialog::InitializeCustom() {
    message = &Child<Language::LanguageRefresher>("txt_Message");
    auto& panel = Child<Engine::Transform>("panel_Currency");
    currencyPanel = &panel.GetSceneObject();
    currencyIcon = &Child<Engine::Image>("img_Currency", &panel);
    currencyAmount = &Child<Engine::Text>("txt_Currency", &panel);
    // Searched from the dialog and not from the panel, so this is the first match in the whole
    // dialog and need not be currencyIcon.
    firstIcon = &Child<Engine::Image>("img_Currency");
    auto& act = Child<Engine::Button>("btn_Action");
    actionButton = &act;
    command = &Child<Language::LanguageRefresher>("txt_ButtonCommand", &act);
    auto& buy = Child<Engine::Button>("btn_Buy");
    buyButton = &buy;
    priceText = &Child<Engine::Text>("txt_Price", &buy);

    act.onClick.AddListener(*this, [this] { OnClick(); });
    buy.onClick.AddListener(*this, [this] { OnClick(); });
    Listen(Opened, [this](Dialog& dialog) {
        if (&dialog == this) {
            // The command must be set before Open, since it picks the sound here.
            UiSounds::Play(currentCommand == "btn_Shop" ? UiSounds::Sounds::NotEnoughPopup
                                                        : UiSounds::Sounds::InformationIn);
        }
    });
    Listen(Closed, [this](Dialog& dialog) {
        if (&dialog == this) {
            UiSounds::Play(UiSounds::Sounds::InformationOut);
        }
    });
}

void InformationDialog::SetMessage(std::string_view languageKey, std::vector<std::string> values) {
    message->SetLanguageId(languageKey, std::move(values));
    // This hides the currency panel, so SetCurrency has to come after SetMessage, as it does in
    // SetNotEnough.
    SetCurrency(false, nullptr);
}

void InformationDialog::SetCurrency(bool active, const Price* price) {
    currencyPanel->SetActive(active);
    if (price == nullptr) {
        return;
    }
    // With a price given, SetIcon has the last word on the panel and hides it when the currency
    // has no sprite.
    SetIcon(CurrencySprite(price->Currency()));
    currencyAmount->SetText(NumberExtension::ToCurrency(price->Value()));
}

void InformationDialog::SetIcon(std::shared_ptr<Engine::Sprite> sprite) {
    // Tested before the move below, which leaves the pointer empty.
    currencyPanel->SetActive(sprite != nullptr);
    currencyIcon->SetSprite(std::move(sprite));
}

void InformationDialog::SetPrice(const Price& price) {
    // The two buttons exclude each other: SetPrice shows the buy button, SetCommand the action
    // button, and both lead to OnClick.
    buyButton->GetSceneObject().SetActive(true);
    actionButton->GetSceneObject().SetActive(false);
    firstIcon->SetEnabled(true);
    firstIcon->SetSprite(CurrencySprite(price.Currency()));
    priceText->SetText(price.Value() != 0.0f
                           ? PlainNumber(price.Value())
                           : Language::LanguageLoader::Instance().GetTranslation("btn_Free"));
}

void InformationDialog::SetCommand(std::string_view languageKey) {
    currentCommand = std::string(languageKey);
    buyButton->GetSceneObject().SetActive(false);
    actionButton->GetSceneObject().SetActive(true);
    command->SetLanguageId(languageKey);
}

void InformationDialog::DisableCurrency() {
    firstIcon->SetEnabled(false);
}

void InformationDialog::ShowMessage(std::string_view languageKey, std::vector<std::string> values) {
    // A message that arrives while the box is open is dropped, not queued.
    if (IsOpen()) {
        return;
    }
    SetMessage(languageKey, std::move(values));
    SetCommand("btn_OK");
    // Drops what an earlier SetNotEnough stored; otherwise the OK button would lead to the shop.
    action = nullptr;
    Open();
}

void InformationDialog::SetNotEnough(const Price& price) {
    // Copied out because the action runs at a later click, when the price may no longer exist.
    const Currencies currency = price.Currency();
    SetMessage("message_notEnoughCurrency",
               {Language::LanguageLoader::Instance().GetTranslation(
                   std::string("currency_") + std::string(EnumName(currency)))});
    SetCurrency(true, &price);
    SetCommand("btn_Shop");
    action = [currency] {
        DialogContainer::Instance().CloseOpenedDialog();
        if (OpenShop) {
            OpenShop(currency);
        } else if (!warnedNoShop) {
            warnedNoShop = true;
            Engine::Log::Warning("InformationDialog: there is no shop to open");
        }
    };
    Open();
}

void InformationDialog::OnClick() {
    if (!IsOpen()) {
        return;
    }
    currentCommand.clear();
    // Closed before the action runs: the action may open this box again, and closing afterwards
    // would shut the new message.
    Close();
    if (action) {
        // A copy: the action may set the dialog up anew.
        const Action run = action;
        run();
    } else {
        Engine::Log::Warning("No action performed!");
    }
}

void InformationDialog::OnFinishedCloseAnimation() {
    Dialog::OnFinishedCloseAnimation();
    // The icon goes only after the closing animation, so it does not vanish from a box still on
    // screen. SetPrice turns it on again.
    DisableCurrency();
}

void Tooltip::InitializeCustom() {
    auto* ok = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_OK");
    if (ok == nullptr) {
        throw Exception::UIException(std::string(kTemplates) + GetSceneObject().Name() +
                                     " has no \"btn_OK\"");
    }
    ok->onClick.AddListener(*this, [this] { Close(); });
}

void Tooltip::SetMood(Moods mood) {
    const std::string wanted = std::string("img_Mood") + std::string(EnumName(mood));
    for (auto* image : ComponentExtensions::GetComponentsInAnchestors<Engine::Image>(this)) {
        Engine::SceneObject& object = image->GetSceneObject();
        // Only direct children of panel_Moods are switched, so other images keep their state. If
        // no name matches the mood, all the mood images end up hidden.
        if (object.Parent() != nullptr && object.Parent()->Name() == "panel_Moods") {
            object.SetActive(object.Name() == wanted);
        }
    }
}

namespace {

// Several texts may share a name, so the first one active in the hierarchy is taken. When none is
// active the result is null, and SetTitle and SetText change nothing.
Engine::Text* ActiveText(const Engine::Component& root, std::string_view name) {
    for (auto* text : ComponentExtensions::GetComponentsInAnchestors<Engine::Text>(&root)) {
        if (text->GetSceneObject().Name() == name && text->GetSceneObject().ActiveInHierarchy()) {
            return text;
        }
    }
    return nullptr;
}

}  // namespace

void Tooltip::SetTitle(std::string_view text) {
    if (auto* title = ActiveText(*this, "txt_Title")) {
        title->SetText(std::string(text));
    }
}

void Tooltip::SetText(std::string_view text) {
    if (auto* body = ActiveText(*this, "txt_Message")) {
        body->SetText(std::string(text));
    }
}

}  // namespace QueloHospitalMobile::UI
