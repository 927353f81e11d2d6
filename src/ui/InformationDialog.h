#pragma once

#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "foundation/EnumTraits.h"
#include "ui/Dialog.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Language {
class LanguageRefresher;
}

namespace QueloHospitalMobile::UI {

/// The game's one message box: plain notices, confirmations with a price, and the prompt that
/// leads to the shop when the player lacks a currency. Callers fill it and open it; it brings
/// its own sounds. Its template ("Prefabs/UI/Dialogs/dialog_Information") holds "txt_Message",
/// "panel_Currency" (with "img_Currency" and "txt_Currency"), "btn_Action" (with
/// "txt_ButtonCommand") and "btn_Buy" (with "txt_Price").
class InformationDialog : public Dialog {
public:
    using Action = std::function<void()>;
    /// Opens the shop on a currency's tab; set by the shop while one exists.
    static inline std::function<void(Currencies)> OpenShop;

    void SetMessage(std::string_view languageKey, std::vector<std::string> values = {});
    void SetCurrency(bool active, const Price* price);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetPrice(const Price& price);
    void SetCommand(std::string_view languageKey);
    void SetAction(Action value) { action = std::move(value); }
    void DisableCurrency();
    /// A notice with an OK button; dropped while the dialog is open.
    void ShowMessage(std::string_view languageKey, std::vector<std::string> values = {});
    /// The not-enough-currency prompt; its button closes every dialog and opens the shop on the
    /// price's currency. Opens the dialog.
    void SetNotEnough(const Price& price);
    /// Both buttons: only while open (a tap during the closing cannot run the action twice).
    void OnClick();

    [[nodiscard]] const std::string& CurrentCommand() const { return currentCommand; }

protected:
    void InitializeCustom() override;
    void OnFinishedCloseAnimation() override;
    [[nodiscard]] bool PlaysPopupSounds() const override { return false; }

private:
    template <class T>
    T& Child(std::string_view name, const Engine::Component* below = nullptr);

    std::string currentCommand;
    Action action;
    Engine::Ref<Language::LanguageRefresher> message;
    Engine::Ref<Engine::SceneObject> currencyPanel;
    Engine::Ref<Engine::Image> currencyIcon;  // the one in the currency panel
    Engine::Ref<Engine::Image> firstIcon;     // the first "img_Currency" below the dialog
    Engine::Ref<Engine::Text> currencyAmount;
    Engine::Ref<Engine::Button> actionButton;
    Engine::Ref<Language::LanguageRefresher> command;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Text> priceText;
};

/// A small dialog with a title, a text, an OK button and a mood icon.
class Tooltip : public Dialog {
public:
    enum class Moods { Good = 0, Normal = 1, Bad = 2 };

    void SetTitle(std::string_view text);
    void SetText(std::string_view text);
    /// Shows the image "img_Mood<mood>" of "panel_Moods" and hides the others.
    void SetMood(Moods mood);

protected:
    void InitializeCustom() override;
};

}  // namespace QueloHospitalMobile::UI

template <>
struct EnumTraits<QueloHospitalMobile::UI::Tooltip::Moods> {
    static constexpr std::string_view FullName = "QueloHospitalMobile.UI.Tooltip.Moods";
    static constexpr std::array<
        std::pair<QueloHospitalMobile::UI::Tooltip::Moods, std::string_view>, 3>
        Values{{
            {QueloHospitalMobile::UI::Tooltip::Moods::Good, "Good"},
            {QueloHospitalMobile::UI::Tooltip::Moods::Normal, "Normal"},
            {QueloHospitalMobile::UI::Tooltip::Moods::Bad, "Bad"},
        }};
};
