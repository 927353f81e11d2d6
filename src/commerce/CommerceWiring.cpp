#include "commerce/CommerceWiring.h"

#include "characters/scene/Patient.h"
#include "commerce/BoosterController.h"
#include "commerce/ShopDialog.h"
#include "commerce/offers/OfferController.h"
#include "commerce/purchases/PaymentManager.h"
#include "commerce/purchases/TrackingHandler.h"
#include "core/game/GameWiring.h"
#include "core/player/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/reset/ResetList.h"
#include "hospital/processes/ActivityProcess.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "ui/PlayerInformationPanel.h"
#include "ui/SettingsDialog.h"

namespace QueloHospitalMobile {

namespace {

const Engine::JoinReset joined([] {
    UI::PlayerInformationFillBar::OpenShop = nullptr;
    UI::InformationDialog::OpenShop = nullptr;
});

}  // namespace

void RegisterCommerceComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::ShopDialog>("ShopDialog");
    registry.Register<UI::ShopItem>("ShopItem");
    registry.Register<Boosters::BoosterItem>("BoosterItem");
}

void RegisterCommerce(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { Boosters::BoosterController::Instance().Load(); });
    wiring.SubscribeTick(Game::Tick,
                         [](float dt) { Boosters::BoosterController::Instance().Tick(dt); });
    wiring.SubscribeTick(Game::TutorialTick,
                         [](float dt) { Boosters::BoosterController::Instance().Tick(dt); });
    wiring.Subscribe(Game::Initialized, [] { Core::TrackingHandler::Instance().Initialize(); });
    // The doctors on offer come back as the player left them once the game has initialised.
    wiring.Subscribe(Game::Initialized, [] { Offers::OfferController::Instance().Load(); });
    wiring.Subscribe(Game::Save, [] { Offers::OfferController::Instance().Save(); });
    Game::ReportHardCurrencySpent = [](const std::string& action, float value) {
        Core::TrackingHandler::Instance().Track(action, value);
    };
    // Activity pins take more time off while the time booster is in force.
    Processes::ActivityProcess::TimeBoostActive = [] {
        return Boosters::BoosterController::Instance().HasActive(Boosters::Boosts::Time);
    };
    // A treatment paid while the money booster is in force pays more and uses up one unit.
    NonPlayerCharacter::Patient::Services::MoneyBoosterActive = [] {
        return Boosters::BoosterController::Instance().HasActive(Boosters::Boosts::Money);
    };
    NonPlayerCharacter::Patient::Services::UseMoneyBooster = [] {
        Boosters::BoosterController::Instance().Reduce(Boosters::Boosts::Money, 1);
    };
    // The HUD's booster panel shows the boosters in force from the HUD's creation on.
    UI::HUD::RefreshBoosters = [] { Boosters::BoosterController::Instance().RefreshUI(); };
    // The HUD's coin and diamond counters open the shop on their currency's tab.
    UI::PlayerInformationFillBar::OpenShop = [](Currencies currency) {
        auto& dialogs = UI::DialogContainer::Instance();
        auto* shop = dialogs.Get<UI::ShopDialog>();
        if (shop == nullptr) {
            return;
        }
        if (dialogs.IsDialogOpen() && !shop->IsOpen()) {
            dialogs.CloseOpenedDialog();
        }
        shop->Open();
        shop->SetTab(currency);
    };
    // The HUD's spinner and the world input follow every purchase; a purchase the store refused
    // without an end ends as cancelled at the next frame.
    auto& payments = Payment::PaymentManager::Instance();
    wiring.Keep(payments.PurchaseRequested.Add([] {
        if (auto* hud = UI::HUD::Instance()) {
            hud->OnPurchaseRequested();
        }
    }));
    for (auto* end : {&payments.PurchasedCancelled, &payments.PurchasedSuccessfully}) {
        wiring.Keep(end->Add([] {
            if (auto* hud = UI::HUD::Instance()) {
                hud->OnPurchaseEnded();
            }
        }));
    }
    for (auto* tick : {&Game::PreTick, &Game::TutorialPreTick}) {
        wiring.SubscribeTick(*tick,
                             [](float) { Payment::PaymentManager::Instance().CheckRefused(); });
    }
    // Restoring purchases goes through the payment manager (the coupon button is wired with the
    // coupons).
    UI::SettingsDialog::RestorePurchases = [] {
        Payment::PaymentManager::Instance().RestorePurchases();
    };
    wiring.BeforeInitialized([] {
        if (auto* game = Game::Current()) {
            Payment::PaymentManager::Instance().Initialize(game->Player().Id());
        }
    });
}

}  // namespace QueloHospitalMobile
