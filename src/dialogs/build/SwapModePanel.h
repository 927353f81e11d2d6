#pragma once

#include "foundation/Currencies.h"
#include "ui/Dialog.h"
#include "ui/HUDItem.h"

namespace Engine {
class Button;
}

namespace QueloHospitalMobile::UI {

/// The price rules of swapping two rooms. The device preference "RoomChangeTotalChanges" is 1
/// plus the swaps since the last payback (a count below 1 or not a number reads as 1).
class SwapPrices {
public:
    static constexpr const char* kCountKey = "RoomChangeTotalChanges";

    /// Rounds to the nearest ten, a last digit of 5 or more up (124 -> 120, 125 -> 130,
    /// 4 -> 0); kept within the int range.
    [[nodiscard]] static int RoundNum(int n);
    /// The swap count as stored, read as at least 1.
    [[nodiscard]] static int Count();
    /// "RoomChangeVC" x count ^ "RoomChangeVCMod", cut to a whole number (at most the int
    /// range) and rounded.
    [[nodiscard]] static int SoftCurrencyPrice(int count);
    /// "RoomChangeHC".
    [[nodiscard]] static int HardCurrencyPrice();
};

/// The HUD's panel in swap mode: the end button "btn_SwapModeEnd" and two buy buttons, "btn_SC"
/// for the soft-currency price, which grows with every swap, and "btn_HC" for the fixed
/// hard-currency price. The buttons work once both rooms are chosen; a buy checks that the two
/// can change places, charges, swaps and reports the swap.
class SwapModePanel final : public HUDItem {
public:
    void Initialize() override;
    [[nodiscard]] static int CalculatedSoftCurrencyPrice();
    [[nodiscard]] static int RoundNum(int n) { return SwapPrices::RoundNum(n); }

    void Enable();
    void Disable();
    void EnableButtons();
    void DisableButtons();
    void SoftCurrencyBuy();
    void HardCurrencyBuy();

protected:
    void OnCreate() override;

private:
    void Buy(Currencies currency, int value);
    void SetButtons(bool usable);
    void RefreshPrices();

    Engine::Button* buttonSoftCurrency = nullptr;
    Engine::Button* buttonHardCurrency = nullptr;
};

/// Shown at a start after swaps ("dialog_SwapRoomPayback"): pays back the soft-currency price
/// of the last swap once and sets the swap count back to 1. The refund is fixed when the dialog
/// is set up; the credit and the new count go into the same save, so a game stopped during that
/// save has either both or neither. Not offered while a tutorial runs.
class SwapRoomPaybackDialog final : public Dialog {
public:
    /// Fills the refund and opens the dialog; nothing in a tutorial.
    void Setup();
    [[nodiscard]] static int CalculatedLastSoftCurrencyPrice();
    [[nodiscard]] static int RoundNum(int n) { return SwapPrices::RoundNum(n); }
    /// The collect button's handler: once an opening.
    void OnClickedCollect();

    [[nodiscard]] int Refund() const { return refund; }

protected:
    void InitializeCustom() override;

private:
    int refund = 0;
    bool collected = false;
};

}  // namespace QueloHospitalMobile::UI
