/*
 * Connects the sales with the rest of the game: it names the two UI components, loads and ticks
 * the controller, and gives both shops a function that returns the running sale's offer lists. The
 * shops ask through that function, so they need no notice when a sale starts or ends.
 */
#include "commerce/sales/SalesWiring.h"

#include "commerce/ShopDialog.h"
#include "commerce/sales/SaleButton.h"
#include "commerce/sales/SaleController.h"
#include "commerce/sales/SalesDialog.h"
#include "core/game/GameWiring.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/reset/ResetList.h"

namespace QueloHospitalMobile {

namespace {

/// The running sale's offer lists, as the shops' rows read them; none while no sale runs.
template <class Lists>
const Lists* Running(Lists& lists) {
    auto& sales = Offers::SaleController::Instance();
    if (!sales.IsActive()) {
        return nullptr;
    }
    // Copied into an object that outlives the call, so the returned pointer stays valid, but the
    // next call rewrites its lists.
    lists.offerBase = sales.Current()->OfferBase();
    lists.offerSale = sales.Current()->OfferSale();
    return &lists;
}

UI::ShopItem::Sale shopSale;
UI::RegularOffer::Sale medicineSale;
// A reset also takes the two functions away, so RegisterSales has to run again before the shops
// show sales.
const Engine::JoinReset joined([] {
    shopSale = {};
    medicineSale = {};
    UI::ShopItem::RunningSale = nullptr;
    UI::RegularOffer::RunningSale = nullptr;
});

}  // namespace

void RegisterSalesComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::SaleButton>("SaleButton");
    registry.Register<UI::SalesDialog>("SalesDialog");
}

void RegisterSales(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { Offers::SaleController::Instance().Load(); });
    wiring.SubscribeTick(Game::Tick, [](float dt) { Offers::SaleController::Instance().Tick(dt); });
    UI::ShopItem::RunningSale = [] { return Running(shopSale); };
    UI::RegularOffer::RunningSale = [] { return Running(medicineSale); };
}

}  // namespace QueloHospitalMobile
