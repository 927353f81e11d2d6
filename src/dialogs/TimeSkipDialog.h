#pragma once

#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "ui/Dialog.h"

#include <string_view>

namespace Engine {
class Text;
}
namespace QueloHospitalMobile::Language {
class LanguageRefresher;
}

namespace QueloHospitalMobile::UI {

/// The dialog that offers to skip a timer for premium currency ("dialog_TimeSkip"). The caller
/// sets it up with what is skipped and the price, which opens it; its skip button "btn_Skip"
/// charges the price and then raises `BoughtTimeSkip` (the caller applies the skip), or shows
/// the not-enough-currency prompt when the player cannot pay; the dialog closes either way.
/// Its template holds "txt_Info" (a translated text) and "txt_Price".
class TimeSkipDialog : public Dialog {
public:
    enum class Types { Room = 0, Observation = 1 };

    /// The skip was paid; raised before the dialog closes.
    Engine::Event<> BoughtTimeSkip;

    /// Stores the kind and price, shows them and opens the dialog.
    void Setup(Types type, const Price& price);
    /// The skip button's handler; nothing while closed.
    void Skip();

    [[nodiscard]] Types Type() const { return type; }
    [[nodiscard]] const Price& CurrentPrice() const { return price; }
    [[nodiscard]] static std::string_view NameOf(Types type);

protected:
    void InitializeCustom() override;

private:
    Types type = Types::Room;
    Price price;
    Engine::Ref<Language::LanguageRefresher> info;
    Engine::Ref<Engine::Text> priceText;
};

}  // namespace QueloHospitalMobile::UI
