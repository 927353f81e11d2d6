#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Template;
}  // namespace Engine
namespace QueloHospitalMobile::Prototype {
class Medicine;
class Offer;
}  // namespace QueloHospitalMobile::Prototype

namespace QueloHospitalMobile::UI {

class MedicineItem;
class Tab;

/// The large row of the medicine shop: the most expensive package of the tab's medicine.
class BestPriceOffer : public UIItem {
public:
    void Setup(std::shared_ptr<const Prototype::Offer> offer, const std::string& medId);
    void OnClicked();
    [[nodiscard]] const std::shared_ptr<const Prototype::Offer>& Data() const { return data; }

protected:
    void OnCreate() override;

private:
    std::shared_ptr<const Prototype::Offer> data;
    std::string medicineId;
};

/// A regular package row of the medicine shop: the package's picture and size, its bonus and its
/// price. While a sale runs a row of one of its base offers shows the sale's first offer instead.
class RegularOffer : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/MedShop/panel_Offer";

    /// The offer ids of the running sale: those it replaces and those it sells instead.
    struct Sale {
        std::vector<std::string> offerBase;
        std::vector<std::string> offerSale;
    };
    /// The running sale, none while no sale runs (unset: the game runs no sales).
    static inline std::function<const Sale*()> RunningSale;

    /// Nothing for no offer. `id` is the row's index, `max` the number of the tab's packages.
    void Setup(std::shared_ptr<const Prototype::Offer> offer, const std::string& medId, int id,
               int max);
    void SetPackageSize(const std::string& id);
    /// Hides the bonus without one; the argument is not read.
    void SetPercentage(int id);
    void SetPrice(bool bestPrice);
    void OnClicked();
    [[nodiscard]] const std::shared_ptr<const Prototype::Offer>& Data() const { return data; }
    [[nodiscard]] bool IsSaleOffer() const { return isSaleOffer; }
    [[nodiscard]] int RowIndex() const { return rowIndex; }
    [[nodiscard]] int Count() const { return count; }
    [[nodiscard]] int PackageNumber() const { return packageNumber; }

protected:
    void OnCreate() override;

private:
    std::shared_ptr<const Prototype::Offer> data;
    std::string medicineId;
    int rowIndex = 0;
    int count = 0;
    int packageNumber = 0;
    bool isSaleOffer = false;
};

/// Buys a package: the not-enough prompt when it cannot be paid, otherwise the charge and then
/// one shop-quality stack per reward with its flying icons.
void BuyMedicinePackage(const Prototype::Offer& offer, const std::string& medicineRoom,
                        const std::string& reason, UIItem& source);

/// The medicine shop: one tab per medicine, with that medicine's packages as a best-price row
/// and regular rows.
class MedShopDialog : public Dialog {
public:
    /// Selects the tab of that index; an index without a tab selects tab 0 (logged).
    void SetTab(int tabIndex);
    /// Selects that medicine's tab (tab 0 for a medicine without one) and fills its offers.
    void SetTab(const Prototype::Medicine& tabMed);
    void NavigateBack();
    void NavigateForward();

    [[nodiscard]] int ActiveIndex() const { return activeIndex; }
    [[nodiscard]] const std::vector<Tab*>& Tabs() const { return tabs; }
    [[nodiscard]] std::vector<RegularOffer*> Rows() const;
    [[nodiscard]] BestPriceOffer* BestPrice() const { return bestPriceOfferItem.Get(); }

protected:
    void InitializeCustom() override;

private:
    void MakeTabs();
    void OnTabChanged(int index, bool active);
    void SetItems(int tabIndex);
    void RefreshNavBar(const Tab& tab);

    std::vector<Tab*> tabs;
    std::vector<Engine::Ref<RegularOffer>> rows;
    std::map<int, std::shared_ptr<const Prototype::Medicine>> medicines;
    Engine::Ref<Engine::SceneObject> offerContainer;
    Engine::Ref<BestPriceOffer> bestPriceOfferItem;
    int activeIndex = 0;
    bool filled = false;
};

/// A shop button of the pharmacy dialog: opens the shop on the medicine of its item.
class MedShopButton : public UIItem {
public:
    /// Throws std::invalid_argument for no item.
    void Setup(MedicineItem* item);
    /// Throws std::invalid_argument before any set-up.
    void OnClick();
    [[nodiscard]] MedicineItem* RepresentedItem() const { return representedItem.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<MedicineItem> representedItem;
};

/// The pharmacy dialog's pair of shop buttons: the buttons whose names contain "Left" sell the
/// left item's medicine, those with "Right" the right item's.
class PharmaShopButton : public UIItem {
public:
    /// Throws std::invalid_argument for a missing item; nothing is bound then.
    void Setup(MedicineItem* left, MedicineItem* right);

private:
    Engine::Ref<MedicineItem> leftItem;
    Engine::Ref<MedicineItem> rightItem;
};

}  // namespace QueloHospitalMobile::UI
