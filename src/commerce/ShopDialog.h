#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "foundation/Currencies.h"
#include "ui/Dialog.h"
#include "ui/TabBar.h"
#include "ui/base/UIItem.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Prototype {
class Offer;
class OfferReward;
}  // namespace QueloHospitalMobile::Prototype

namespace QueloHospitalMobile::UI {

class ShopItem;

/// The shop: hard currency for real money, soft currency, books and boosters for diamonds.
/// Each of its four tabs lists the offers of one shop: the dearest in the best-price panel at
/// the top, the others as rows below it, cheapest first.
class ShopDialog : public Dialog {
public:
    enum class TabTypes { HardCurrency = 0, SoftCurrency = 1, Books = 2, Boosters = 3 };
    static constexpr const char* kRowTemplate = "Prefabs/UI/Dialogs/MedShop/panel_CurrencyOffer";
    /// The store product whose localised price must be known before the hard-currency tab
    /// lists anything.
    static constexpr const char* kFirstPack = "qhmhardcurrencypack01";

    /// The shop each tab lists, in tab order.
    [[nodiscard]] static int ShopTypeOf(TabTypes tab);
    /// The tab of a currency: hard, soft currency and books have one.
    [[nodiscard]] static std::optional<TabTypes> TabOf(Currencies currency);
    /// The tab's lower-case name ("hardcurrency", ...), which names its package pictures.
    [[nodiscard]] static std::string TabName(TabTypes tab);

    /// Selects the tab without a change event and lists it.
    void SetTab(TabTypes tab);
    /// The tab of the currency (hard, soft or books).
    void SetTab(Currencies currency);
    /// Lists the tab of that index; -1 only clears the list. A tab with no offers throws a
    /// DialogException, an index without a shop a runtime_error.
    void SetItems(int listIndex);

    [[nodiscard]] TabBar* Tabs() const { return tabs.Get(); }
    [[nodiscard]] std::vector<ShopItem*> Rows() const;
    [[nodiscard]] ShopItem* BestPrice() const;

protected:
    void InitializeCustom() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<TabBar> tabs;
    Engine::Ref<Engine::SceneObject> offerContainer;
    Engine::Ref<ShopItem> bestPriceOfferItem;
    Engine::Connection tabChanged;
};

/// One offer of the shop: a row, or the best-price panel. Its tap buys it: real money through
/// the purchase manager, diamonds at once (the rewards granted, the boosters added).
class ShopItem : public UIItem {
public:
    /// The package number of the best-price panel when a tab lists five offers.
    static constexpr int bestPriceId = 5;
    static constexpr const char* imagePackageSoftCurrency = "img_Package_SoftCurrency";
    static constexpr const char* imagePackageOther = "img_Package_Other";

    /// Raised for every reward an in-game purchase grants (the HUD's counters follow it).
    static inline Engine::Event<const Prototype::OfferReward&> Bought;

    /// The running sale's base offers and their sale variants (unset: no sale runs).
    struct Sale {
        std::vector<std::string> offerBase;
        std::vector<std::string> offerSale;
    };
    static inline std::function<const Sale*()> RunningSale;

    /// The package number of position `id` of `max` offers: the panel (0) the last, the dearest
    /// row the first, every other row its position + 1.
    [[nodiscard]] static int PackageNumber(int id, int max);

    void Setup(ShopDialog::TabTypes tab, std::shared_ptr<const Prototype::Offer> offer, int id,
               int max);
    void OnClicked();
    void OnInfoClicked();

    [[nodiscard]] const std::shared_ptr<const Prototype::Offer>& Data() const { return data; }
    [[nodiscard]] bool IsSaleOffer() const { return isSaleOffer; }
    [[nodiscard]] int Number() const { return packageNumber; }

protected:
    void OnCreate() override;

private:
    void SetPackageSize();
    void SetPackageIcon();
    void SetPrice();

    std::shared_ptr<const Prototype::Offer> data;
    ShopDialog::TabTypes tab = ShopDialog::TabTypes::HardCurrency;
    int packageNumber = 0;
    bool isSaleOffer = false;
};

}  // namespace QueloHospitalMobile::UI
