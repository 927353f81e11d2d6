// The medicine shop, the inventory's tooltip and the medicine widgets' names in the scene
// "Game".
#include "PharmacyFixture.h"

#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "ui/EffectLayer.h"
#include "ui/TabBar.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using QueloHospitalMobile::Medicine::Medicines;
using QueloHospitalMobile::UI::MedicineItem;
namespace Prototype = QueloHospitalMobile::Prototype;

// Drives the medicine shop, the pharmacy dialog and the inventory with its tooltip through a
// played scene, and checks what they show and what they do to the player's balance and stock. Each
// test begins with StartWithPharmacy(), then picks a tab or opens a dialog and lets frames pass
// where the dialog has to be open. Purchases land in the shared Medicines stock and send icons to
// the shared effect layer, so both are compared with counts taken just before the click.
class MedicineShopScene : public QueloTest::PharmacyScene {
protected:
    // Gives the total on the effect layer, which may include icons of earlier actions; callers
    // subtract a count taken beforehand.
    static int FlyingIcons() {
        std::vector<QueloHospitalMobile::UI::EffectItem*> items;
        QueloHospitalMobile::UI::EffectLayer::Instance()->GetSceneObject().GetComponentsInChildren(
            items, true);
        return static_cast<int>(items.size());
    }
    // The id must be that of a loaded medicine, since the lookup's result is dereferenced at once.
    static const Prototype::Medicine& MedicineOf(std::string_view id) {
        return *Prototype::Prototypes::Instance().Get<Prototype::Medicine>(id);
    }
};

TEST_F(MedicineShopScene, ATabShowsItsPackagesAndTheBestOneBuysOneShopQualityStack) {
    StartWithPharmacy();
    SetBalance(Currencies::HardCurrency, 100);
    auto* shop = Shop();
    ASSERT_NE(shop, nullptr);
    shop->SetTab(MedicineOf("med_general_medical_practice"));
    // One tab per medicine, made once the static data is there.
    ASSERT_EQ(shop->Tabs().size(), Prototype::Prototypes::Instance().Medicines().size());
    shop->Open();
    Frames(12);
    EXPECT_EQ(shop->ActiveIndex(), 0);
    // The shipped packages of 5, 12 and 30: the dearest is the best-price row, the others are
    // rows 0 and 1 of a tab of three.
    ASSERT_NE(shop->BestPrice(), nullptr);
    ASSERT_NE(shop->BestPrice()->Data(), nullptr);
    EXPECT_EQ(shop->BestPrice()->Data()->Id(), "medgeneralmedicalpractice_3");
    const auto rows = shop->Rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->Data()->Id(), "medgeneralmedicalpractice_1");
    EXPECT_EQ(rows[1]->Data()->Id(), "medgeneralmedicalpractice_2");
    EXPECT_EQ(rows[0]->RowIndex(), 0);
    EXPECT_EQ(rows[1]->RowIndex(), 1);
    // Count() includes the best-price row, so it is 3 although Rows() holds only 2.
    EXPECT_EQ(rows[0]->Count(), 3);

    auto& stock = Medicines::Instance();
    const auto before = stock.Data().size();
    const int hard = Hard();
    const int icons = FlyingIcons();
    shop->BestPrice()->OnClicked();
    // The dearest package costs 40, so the balance goes from 100 to 60.
    EXPECT_EQ(Hard(), hard - 40);
    ASSERT_EQ(stock.Data().size(), before + 1);
    // The new stack is appended, so the last entry is the one just bought.
    const auto& bought = *stock.Data().back();
    EXPECT_EQ(bought.Amount(), 30);
    EXPECT_EQ(bought.QualityNumber(), 2);
    EXPECT_EQ(bought.MedicineId(), "med_general_medical_practice");
    // The stack holds 30 units, but the icons stop at 20.
    EXPECT_EQ(FlyingIcons() - icons, 20) << "at most 20 icons fly";

    // Unaffordable: the not-enough prompt, nothing added.
    SetBalance(Currencies::HardCurrency, 10);
    shop->BestPrice()->OnClicked();
    EXPECT_EQ(stock.Data().size(), before + 1);
    EXPECT_EQ(Hard(), 10);
    EXPECT_TRUE(Information()->IsOpen());
}

TEST_F(MedicineShopScene, TheTabStripKeepsTheChosenTabThirdAndUnknownTabsFallBackToTheFirst) {
    StartWithPharmacy();
    auto* shop = Shop();
    auto* strip =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::HorizontalLayoutGroup>(
            shop, "panel_Tabs");
    ASSERT_NE(strip, nullptr);
    // The fraction makes rounding visible: the expected padding below counts this spacing as 10,
    // not 10.4.
    strip->spacing = 10.4f;
    shop->SetTab(0);
    // With more than four tabs, index 3 is not the last one.
    ASSERT_GT(shop->Tabs().size(), 4U);
    const float width = shop->Tabs()[3]->Width();
    const float whole = std::trunc(width);
    shop->SetTab(3);
    // Index 3 is one place past the third, so the strip shifts left by one whole tab and one
    // spacing. With a width of 120.6, whole is 120 and the padding is 10 - 130 = -120.
    EXPECT_EQ(strip->padding.left, 10.0f - (whole + 10.0f));
    shop->SetTab(2);
    // Index 2 already stands third, so the strip keeps its base padding of 10.
    EXPECT_EQ(strip->padding.left, 10.0f);
    shop->NavigateBack();
    EXPECT_EQ(shop->ActiveIndex(), 1);
    shop->SetTab(0);
    shop->NavigateBack();
    EXPECT_EQ(shop->ActiveIndex(), 0) << "nothing before the first tab";
    // The far end behaves like the near one: going forward from the last tab stays there.
    shop->SetTab(static_cast<int>(shop->Tabs().size()) - 1);
    shop->NavigateForward();
    EXPECT_EQ(shop->ActiveIndex(), static_cast<int>(shop->Tabs().size()) - 1);
    // An index past the end selects the first tab; it is not clamped to the last.
    shop->SetTab(999);
    EXPECT_EQ(shop->ActiveIndex(), 0);
}

TEST_F(MedicineShopScene, PharmacyWidgetsAreNamedByMedicineAndQualityAndAnnounceIt) {
    StartWithPharmacy();
    std::vector<std::string> renamed;
    // Connected before the room is tapped, so that names given while the dialog fills are caught.
    // The lambda holds a reference to the local list and has to be disconnected before that list
    // goes.
    auto connection =
        MedicineItem::Renamed.Add([&](MedicineItem& item) { renamed.push_back(item.Name()); });
    TapRoom(*PharmacyView());
    ASSERT_TRUE(Dialog()->IsOpen());
    const std::vector<std::string> names{
        "MedicineItem-GeneralMedicalPractice(0)", "MedicineItem-GeneralMedicalPractice(1)",
        "MedicineItem-Orthopedics(0)", "MedicineItem-Orthopedics(1)"};
    std::vector<std::string> shown;
    for (auto* item : Dialog()->Items()) {
        shown.push_back(item->GetSceneObject().Name());
    }
    EXPECT_EQ(shown, names);
    ASSERT_GE(renamed.size(), 4U);
    // Only the first four announcements are compared, since widgets may announce again later; the
    // size check above keeps begin() + 4 within the list.
    EXPECT_EQ(std::vector<std::string>(renamed.begin(), renamed.begin() + 4), names);
    connection.Disconnect();
}

TEST_F(MedicineShopScene, TheTooltipClosesOnASecondTapAndOnScrollingAndGreysAnEmptyRemove) {
    StartWithPharmacy();
    auto* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    inventory->Open();
    Frames(12);
    const auto rows = inventory->Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->Id(), "general_medical_practice");
    // One widget for each quality, so the index into Medicines() is also the quality number: 0 is
    // the basic one here and 2 the shop's.
    ASSERT_EQ(rows[0]->Medicines().size(), 3U);
    auto* tooltip = QueloHospitalMobile::UI::InventoryDialog::Tooltip();
    ASSERT_NE(tooltip, nullptr);

    auto& first = *rows[0]->Medicines()[0];
    TapWidget(first);
    EXPECT_TRUE(tooltip->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(tooltip->CurrentItem(), &first);
    TapWidget(first);
    EXPECT_FALSE(tooltip->GetSceneObject().ActiveInHierarchy()) << "a second tap closes it";

    // The second tap closed the tooltip, so it is opened again to give the scrolling something to
    // close.
    TapWidget(first);
    ASSERT_TRUE(tooltip->GetSceneObject().ActiveInHierarchy());
    auto* scrollbar = inventory->GetSceneObject().GetComponentInChildren<Engine::Scrollbar>(true);
    ASSERT_NE(scrollbar, nullptr);
    scrollbar->SetValue(0.5f);
    EXPECT_FALSE(tooltip->GetSceneObject().ActiveInHierarchy()) << "scrolling closes it";

    // A quality the stock lacks: its remove button is grey; the shop quality has the shop's.
    auto* remove = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
        tooltip, "btn_MedRemove");
    ASSERT_NE(remove, nullptr);
    // Looks for the first row whose quality 0 is out of stock. The button's grey look is a
    // material set on its image; a null material is the normal look.
    for (const auto& row : rows) {
        if (Medicines::Instance().CountStored(row->Id(), 0) == 0) {
            tooltip->Setup(*row->Medicines()[0]);
            EXPECT_NE(remove->GetMaterial(), nullptr) << row->Id();
            break;
        }
    }
    // Going back to a stocked quality after the grey case also shows that the material is cleared
    // again, not left over from the previous item.
    tooltip->Setup(first);
    EXPECT_GT(Medicines::Instance().CountStored("general_medical_practice", 0), 0);
    EXPECT_EQ(remove->GetMaterial(), nullptr);
    // For the shop quality the remove button is hidden, not greyed, and the shop button is shown.
    tooltip->Setup(*rows[0]->Medicines()[2]);
    auto* shopButton = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        tooltip, "btn_MedShopButton");
    EXPECT_TRUE(shopButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(remove->GetSceneObject().ActiveSelf());
}

// The tooltip stands inside the list: above a medicine tapped lower down, its pointer below it;
// below one of the top row, its pointer above it, so that it covers none of the dialog's header
// (the title, the space line, the expand and close buttons).
TEST_F(MedicineShopScene, TheTooltipStandsInsideTheListClearOfTheHeader) {
    StartWithPharmacy();
    auto* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    inventory->Open();
    Frames(12);
    const auto rows = inventory->Rows();
    ASSERT_GE(rows.size(), 3U);
    auto* tooltip = QueloHospitalMobile::UI::InventoryDialog::Tooltip();
    ASSERT_NE(tooltip, nullptr);
    // A rectangle on the screen: left, bottom, right, top.
    const auto box = [](const Engine::SceneObject& object) {
        // Corners 0 and 2 are opposite ones, which is enough to describe an upright rectangle.
        const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return std::array<float, 4>{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    const auto named = [&](const Engine::Component& root, std::string_view name) {
        const auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(&root, name);
        // ASSERT_NE cannot be used in a lambda that returns a value, so a missing widget is
        // recorded as a failure and an all-zero box lets the remaining checks run.
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? box(found->GetSceneObject()) : std::array<float, 4>{};
    };
    // The mask's rectangle stands for the visible part of the list, which bounds the tooltip
    // below.
    const auto* mask = inventory->GetSceneObject().GetComponentInChildren<Engine::RectMask2D>(true);
    ASSERT_NE(mask, nullptr);
    const auto list = box(mask->GetSceneObject());
    struct Case {
        std::size_t row;
        bool below;
    };
    // Row 0 has the header above it, so its tooltip goes below; row 2 has space above. Index 2 is
    // valid because at least three rows were required.
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        auto& item = *rows[c.row]->Medicines()[1];
        // Closed first, so that each case places the tooltip anew and does not depend on the
        // previous row.
        tooltip->Disable();
        tooltip->Setup(item);
        ASSERT_TRUE(tooltip->GetSceneObject().ActiveInHierarchy());
        const auto tip = box(tooltip->GetSceneObject());
        const auto at = box(item.GetSceneObject());
        const auto pointer = named(*tooltip, "img_Pointer");
        const float tipMiddle = (tip[1] + tip[3]) / 2;
        const float itemMiddle = (at[1] + at[3]) / 2;
        const float pointerMiddle = (pointer[1] + pointer[3]) / 2;
        // Screen y grows upwards, so a smaller middle means the tooltip is lower than the
        // medicine. The pointer then has to sit in the tooltip's upper half, and the other way
        // round for row 2.
        EXPECT_EQ(tipMiddle < itemMiddle, c.below);
        EXPECT_EQ(pointerMiddle > tipMiddle, c.below) << "the pointer points at the medicine";
        // Sideways, the pointer must be centred on the medicine to within 1, wherever the tooltip
        // itself ends up.
        EXPECT_NEAR((pointer[0] + pointer[2]) / 2, (at[0] + at[2]) / 2, 1.0f);
        EXPECT_GE(tip[1], list[1] - 1.0f);
        EXPECT_LE(tip[3], list[3] + 1.0f) << "the tooltip rises above the list";
        for (const char* header :
             {"txt_Title", "txt_InventoryAmount", "btn_InventoryExpand", "btn_Close"}) {
            const auto other = named(*inventory, header);
            // Two rectangles overlap only if they do so on both axes, hence the four comparisons.
            // They are strict, so touching edges pass: a tooltip ending at x = 100 does not cover
            // a button that starts at 100.
            EXPECT_FALSE(tip[0] < other[2] && other[0] < tip[2] && tip[1] < other[3] &&
                         other[1] < tip[3])
                << "the tooltip covers " << header;
        }
    }
}

// The shop's own table of packages: four of the first medicine at 5, 12, 12 and 30 (a package
// of 25), one sale offer and one of another medicine.
TEST_F(MedicineShopScene, TheDearestPackageIsTheBestPriceRowAndTheOthersAreRowsInPriceOrder) {
    StartWithPharmacy();
    auto& prototypes = Prototype::Prototypes::Instance();
    // The entries are deliberately out of price order (12, 30, 5, 12), so the expected rows can
    // only come from sorting. The sale offer costs 1 and would be the first row if it were
    // counted.
    auto offers = Prototype::ReadCollection<Prototype::Offer>(R"({"Data": [
        {"id": "medgeneralmedicalpractice_a", "type": "MedShop", "name": "a", "isDynamic": false,
         "start": "null", "duration": 0, "price": 12, "currency": "HC", "rewards": ["medpack_12"], "sale": 0},
        {"id": "medgeneralmedicalpractice_b", "type": "MedShop", "name": "b", "isDynamic": false,
         "start": "null", "duration": 0, "price": 30, "currency": "HC", "rewards": ["medpack_25"], "sale": 0.2},
        {"id": "medgeneralmedicalpractice_c", "type": "MedShop", "name": "c", "isDynamic": false,
         "start": "null", "duration": 0, "price": 5, "currency": "HC", "rewards": ["medpack_5"], "sale": 0},
        {"id": "medgeneralmedicalpractice_d", "type": "MedShop", "name": "d", "isDynamic": false,
         "start": "null", "duration": 0, "price": 12, "currency": "HC", "rewards": ["medpack_12"], "sale": 0},
        {"id": "medgeneralmedicalpractice_Sale", "type": "MedShop", "name": "s", "isDynamic": false,
         "start": "null", "duration": 0, "price": 1, "currency": "HC", "rewards": ["medpack_5"], "sale": 0},
        {"id": "medorthopedics_1", "type": "MedShop", "name": "o", "isDynamic": false,
         "start": "null", "duration": 0, "price": 2, "currency": "HC", "rewards": ["medpack_5"], "sale": 0}
    ]})");
    // The amounts come from these rewards, which the offers name by id. Offer b costs 30 but gives
    // 25 units, so a mix-up of price and amount would show.
    auto rewards = Prototype::ReadCollection<Prototype::OfferReward>(R"({"Data": [
        {"id": "medpack_5", "type": "medicine", "name": "medpack_5", "isDynamic": true, "amount": 5, "currency": ""},
        {"id": "medpack_12", "type": "medicine", "name": "medpack_12", "isDynamic": true, "amount": 12, "currency": ""},
        {"id": "medpack_25", "type": "medicine", "name": "medpack_25", "isDynamic": true, "amount": 25, "currency": ""}
    ]})");
    // Both tables are replaced before RefreshAll(), so the refresh sees offers and rewards that
    // belong together. The tab is chosen only afterwards, so that it fills from the new tables.
    prototypes.SetPaymentOffers(std::move(offers));
    prototypes.SetPaymentRewards(std::move(rewards));
    prototypes.RefreshAll();

    auto* shop = Shop();
    shop->SetTab(MedicineOf("med_general_medical_practice"));
    ASSERT_NE(shop->BestPrice()->Data(), nullptr);
    EXPECT_EQ(shop->BestPrice()->Data()->Id(), "medgeneralmedicalpractice_b");
    const auto rows = shop->Rows();
    std::vector<std::string> ids;
    std::vector<int> indexes;
    for (auto* row : rows) {
        ids.push_back(row->Data()->Id());
        indexes.push_back(row->RowIndex());
        // Three rows and the best-price row make 4; the sale offer and the orthopedics package are
        // left out.
        EXPECT_EQ(row->Count(), 4);
    }
    // Offers a and d both cost 12 and keep their order in the table, so a comes before d.
    EXPECT_EQ(
        ids, (std::vector<std::string>{"medgeneralmedicalpractice_c", "medgeneralmedicalpractice_a",
                                       "medgeneralmedicalpractice_d"}));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    auto* discount = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        shop, "txt_BestPriceDiscount");
    ASSERT_NE(discount, nullptr);
    // The text comes from the best package's sale value: 0.2 is shown as 20 percent.
    EXPECT_EQ(discount->GetText(), "+20%");

    // The package of 25: one stack of 25 at the shop's quality, 20 icons.
    SetBalance(Currencies::HardCurrency, 100);
    auto& stock = Medicines::Instance();
    const auto before = stock.Data().size();
    const int icons = FlyingIcons();
    shop->BestPrice()->OnClicked();
    ASSERT_EQ(stock.Data().size(), before + 1);
    // The reward's 25 units arrive as a single stack, while the price of 30 leaves 70 of the 100
    // in the balance.
    EXPECT_EQ(stock.Data().back()->Amount(), 25);
    EXPECT_EQ(stock.Data().back()->QualityNumber(), 2);
    EXPECT_EQ(FlyingIcons() - icons, 20);
    EXPECT_EQ(Hard(), 70);
}

TEST_F(MedicineShopScene, TheExpandButtonWigglesWhileTheInventoryIsAlmostFull) {
    StartWithPharmacy();
    auto& stock = Medicines::Instance();
    // The capacity depends on the player's current inventory level, so it is looked up, not fixed
    // here.
    const auto upgrade = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(), ThePlayer().InventoryLevel());
    ASSERT_NE(upgrade, nullptr);
    const int warning =
        static_cast<int>(Prototype::Constants::Instance().Get("InventoryCapacityWarning"));
    const auto& prototypes = Prototype::Prototypes::Instance();
    // The amount fills the stock exactly to the warning threshold. With a capacity of 100, a
    // warning of 10 and 20 units collected, it is 70, which brings the total to 90.
    const auto extra = std::make_shared<QueloHospitalMobile::Medicine::MedicineData>(
        0, prototypes.Get<Prototype::Medicine>("med_orthopedics"),
        prototypes.Get<Prototype::MedicineQuality>("2"),
        upgrade->Capacity() - warning - stock.CollectedCount());
    // The stack must hold at least one unit, or the stock would already be at or past the
    // threshold and the test would prove nothing.
    ASSERT_GT(extra->Amount(), 0);
    stock.AddMedicineAsReward(extra);
    auto* inventory = Inventory();
    inventory->Open();
    Frames(12);
    EXPECT_TRUE(inventory->IsWiggling()) << "capacity less the warning reached";
    // The dialog is closed and opened again around the change, so the second check reads a fresh
    // opening.
    inventory->Close();
    Frames(12);
    (void)stock.RemoveWithoutUsage(extra, 1);
    // With one unit removed the stock is just below the threshold, 89 in the example above, so the
    // two checks together pin the exact limit.
    inventory->Open();
    Frames(12);
    EXPECT_FALSE(inventory->IsWiggling());
}

}  // namespace
