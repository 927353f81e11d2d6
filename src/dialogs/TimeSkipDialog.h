#pragma once

#include "core/player/GameUtility.h"
#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "ui/Dialog.h"

#include <functional>
#include <string_view>

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Language {
class LanguageRefresher;
}

namespace QueloHospitalMobile::UI {

/// The dialog that offers to finish a timer at once for premium currency ("dialog_TimeSkip"): a
/// room's building or rest, or a patient's observation. The opener subscribes to
/// `BoughtTimeSkip`, sets the dialog up, which opens it, and applies the skip when the event is
/// raised. "btn_Skip" charges the price and raises the event, or shows the not-enough prompt;
/// the dialog closes either way. Given the timer, the press prices what is left then (never
/// more than the price shown), and a timer that has run out meanwhile is neither charged nor
/// skipped.
class TimeSkipDialog : public Dialog {
public:
    enum class Types { Room = 0, Observation = 1 };
    /// The seconds the skipped timer still has to run.
    using SecondsLeft = std::function<float()>;

    /// The skip was paid; raised before the dialog closes.
    Engine::Event<> BoughtTimeSkip;

    /// Stores the kind and the price, shows them and opens the dialog.
    void Setup(Types type, const Price& price);
    /// As above, with the timer the price came from and its price rule.
    void Setup(Types type, const Price& price, SecondsLeft secondsLeft,
               GameUtility::SkipTimeModifier modifier);
    /// "txt_Info": the kind's question; std::logic_error "No text found for type " for a kind
    /// without one.
    void SetText();
    /// "txt_Price" and "img_CurrencyIcon"; "btn_Free" for a price of 0.
    void SetPrice();
    /// The skip button's handler: once a setup, and only while open.
    void OnBoughtTimeSkip();

    [[nodiscard]] Types Type() const { return currentType; }
    [[nodiscard]] const Price& CurrentPrice() const { return price; }
    [[nodiscard]] static std::string_view NameOf(Types type);
    /// The question of each kind.
    [[nodiscard]] static std::string_view LanguageId(Types type);

protected:
    void InitializeCustom() override;

private:
    Types currentType = Types::Room;
    Price price;
    bool hasPrice = false;
    SecondsLeft secondsLeft;
    GameUtility::SkipTimeModifier modifier = GameUtility::SkipTimeModifier::SkipTimeBuild;
    bool pressed = false;
    Engine::Ref<Language::LanguageRefresher> info;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> currencyIcon;
};

}  // namespace QueloHospitalMobile::UI
