// Taking medicines out of the inventory for soft currency in the scene "Game": the amount between
// none and the stock, what it fetches, and the one confirmation that removes what the stock still
// holds and pays for what went.
#include "PharmacyFixture.h"

#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/RemoveFromInventoryDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using QueloHospitalMobile::Medicine::MedicineData;
using QueloHospitalMobile::Medicine::Medicines;
using QueloHospitalMobile::UI::MedicineItem;
using QueloHospitalMobile::UI::RemoveFromInventoryDialog;
namespace Prototype = QueloHospitalMobile::Prototype;

constexpr const char* kRoom = "general_medical_practice";
constexpr int kQuality = 1;

// The worth of an amount: the price cut to whole units times the amount times the rate; shown and
// paid without its fraction.
TEST(RemoveFromInventoryExchange, WholePriceTimesAmountTimesRate_Table) {
    const struct {
        int amount;
        float price, rate, worth;
    } cases[] = {
        {5, 12.7f, 0.5f, 30.0f},  // 12 x 5 = 60, x 0.5
        {1, 15.0f, 0.5f, 7.5f},   // shown and paid as 7
        {3, 0.9f, 0.5f, 0.0f},    // a price below one unit is worth nothing
        {0, 40.0f, 0.5f, 0.0f},
        {2, 1e12f, 0.5f, static_cast<float>(INT_MAX)},  // the price is kept within int
        {2, std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " at " + std::to_string(c.price));
        EXPECT_FLOAT_EQ(RemoveFromInventoryDialog::Exchange(c.amount, c.price, c.rate), c.worth);
    }
}

class RemoveFromInventory : public QueloTest::PharmacyScene {
protected:
    void Prepare(int stored) {
        StartWithPharmacy();
        ASSERT_FALSE(HasFatalFailure());
        const auto& prototypes = Prototype::Prototypes::Instance();
        const auto medicines =
            Prototype::PrototypesExtension::GetMedicinesByTreatmentRoom(prototypes, kRoom);
        ASSERT_FALSE(medicines.empty());
        auto& stock = Medicines::Instance();
        if (auto old = stock.GetStored(kRoom, kQuality)) {
            (void)stock.RemoveWithoutUsage(old, stock.CountStored(kRoom, kQuality));
        }
        stock.AddMedicineAsReward(std::make_shared<MedicineData>(
            0, medicines.front(),
            prototypes.Get<Prototype::MedicineQuality>(std::to_string(kQuality)), stored));
        ASSERT_EQ(stock.CountStored(kRoom, kQuality), stored);
        auto& made = Engine::Instantiate(
            PrefabResources::Instance().Get("Prefabs/UI/Dialogs/Inventory/item_InventoryMedicine"),
            &Inventory()->GetSceneObject());
        item = made.GetComponent<MedicineItem>();
        ASSERT_NE(item, nullptr);
        item->SetupForInventory(kRoom, kQuality);
        ASSERT_NE(item->MedicineData(), nullptr);
        price = std::trunc(item->MedicineData()->Price().Value());
        dialog =
            QueloHospitalMobile::UI::DialogContainer::Instance().Get<RemoveFromInventoryDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->Setup(*item);
        dialog->Open();
        Frames(2);
        ASSERT_TRUE(dialog->IsOpen());
    }
    std::string Shown(std::string_view name) const {
        auto* text =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(dialog, name);
        return text != nullptr ? text->GetText() : "(none)";
    }
    int Worth(int amount) const {
        return static_cast<int>(std::trunc(
            price * amount * Prototype::Constants::Instance().Get("RemoveFromInventoryExchange")));
    }
    static int Stored() { return Medicines::Instance().CountStored(kRoom, kQuality); }

    MedicineItem* item = nullptr;
    RemoveFromInventoryDialog* dialog = nullptr;
    float price = 0.0f;
};

// The whole stock is chosen first; Less and More stay within none and the stock; one tap on the
// button takes the chosen units out and pays for them, and only once while the dialog is open.
TEST_F(RemoveFromInventory, ChoosesWithinTheStockAndPaysOnce) {
    Prepare(5);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(price, 1.0f) << "the medicine has a production price";
    EXPECT_EQ(dialog->CurrentAmount(), 5);
    EXPECT_EQ(Shown("txt_Amount"), "5");
    EXPECT_EQ(Shown("txt_ExchangeReward"), std::to_string(Worth(5)));
    dialog->ClickedMore();
    EXPECT_EQ(dialog->CurrentAmount(), 5) << "not beyond the stock";
    for (int i = 0; i < 7; ++i) {
        dialog->ClickedLess();
    }
    EXPECT_EQ(dialog->CurrentAmount(), 0) << "not below none";
    EXPECT_EQ(Shown("txt_ExchangeReward"), "0");
    for (int i = 0; i < 3; ++i) {
        dialog->ClickedMore();
    }
    EXPECT_EQ(Shown("txt_Amount"), "3");
    const int soft = Soft();
    TapNamed(*dialog, "btn_RemoveFromInventory");
    dialog->ClickedRemoveFromInventory();  // a second confirmation of the same opening
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Soft(), soft + Worth(3));
    EXPECT_FALSE(dialog->IsOpen());
}

// The dialog keeps the medicine, not the row: the inventory may make its rows again meanwhile.
// Units used since the set-up are not taken twice; the credit is for what went. Removing the
// whole stock leaves no stack of it.
TEST_F(RemoveFromInventory, TakesWhatTheStockStillHoldsAfterTheRowIsGone) {
    Prepare(5);
    ASSERT_FALSE(HasFatalFailure());
    Engine::Destroy(&item->GetSceneObject());
    item = nullptr;
    Frames(1);
    (void)Medicines::Instance().RemoveWithoutUsage(Medicines::Instance().GetStored(kRoom, kQuality),
                                                   3);
    ASSERT_EQ(Stored(), 2);
    const int soft = Soft();
    dialog->ClickedRemoveFromInventory();
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Medicines::Instance().GetStored(kRoom, kQuality), nullptr);
    EXPECT_EQ(Soft(), soft + Worth(2)) << "paid for the two that went";
}

// Confirming none removes nothing and pays nothing.
TEST_F(RemoveFromInventory, ConfirmingNoneChangesNothing) {
    Prepare(2);
    ASSERT_FALSE(HasFatalFailure());
    dialog->ClickedLess();
    dialog->ClickedLess();
    const int soft = Soft();
    dialog->ClickedRemoveFromInventory();
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Soft(), soft);
}

}  // namespace
