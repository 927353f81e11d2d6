#pragma once

#include "ui/Dialog.h"

#include <memory>

namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::UI {

class MedicineItem;

/// Takes stored units of one medicine and quality out of the inventory for soft currency: the
/// player picks between none and the whole stock ("btn_Less", "btn_More"), sees what they are
/// worth and confirms ("btn_RemoveFromInventory").
class RemoveFromInventoryDialog final : public Dialog {
public:
    /// What `amount` units fetch at a production price: the price cut to whole units, times the
    /// amount, times the exchange rate (the fraction is dropped when shown and paid).
    [[nodiscard]] static float Exchange(int amount, float priceValue, float rate);

    /// Prepares the dialog for an inventory row's medicine and quality, the whole stock chosen;
    /// the caller opens it.
    void Setup(MedicineItem& item);
    /// Shows an amount; -1 shows the chosen one.
    void SetAmount(int amount);
    void SetExchange();
    void ClickedMore();
    void ClickedLess();
    /// Once while open: takes the chosen units out (as many as the stock still has), pays
    /// what went, refills the inventory, closes and saves.
    void ClickedRemoveFromInventory();

    [[nodiscard]] int CurrentAmount() const { return currentAmountToRemove; }
    [[nodiscard]] int MaxAmount() const { return maxAmountToRemove; }
    [[nodiscard]] float CurrentExchange() const { return currentExchange; }

protected:
    void InitializeCustom() override;

private:
    /// The medicine and quality, not the row (the inventory may make its rows again).
    std::shared_ptr<Medicine::MedicineData> medicine;
    int currentAmountToRemove = 0;
    int maxAmountToRemove = 0;
    float currentExchange = 0.0f;
    bool confirmed = true;
};

}  // namespace QueloHospitalMobile::UI
