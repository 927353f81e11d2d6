#include "commerce/CommerceWiring.h"

#include "commerce/BoosterController.h"
#include "commerce/PaymentManager.h"
#include "commerce/SaleController.h"
#include "commerce/TrackingHandler.h"
#include "core/game/GameWiring.h"
#include "core/player/Player.h"

namespace QueloHospitalMobile {

void RegisterCommerce(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { Boosters::BoosterController::Instance().Load(); });
    wiring.Subscribe(Game::Loaded, [] { Offers::SaleController::Instance().Load(); });
    wiring.SubscribeTick(Game::Tick,
                         [](float dt) { Boosters::BoosterController::Instance().Tick(dt); });
    wiring.SubscribeTick(Game::Tick, [](float dt) { Offers::SaleController::Instance().Tick(dt); });
    wiring.SubscribeTick(Game::TutorialTick,
                         [](float dt) { Boosters::BoosterController::Instance().Tick(dt); });
    wiring.Subscribe(Game::Initialized, [] { Core::TrackingHandler::Instance().Initialize(); });
    Game::ReportHardCurrencySpent = [](const std::string& action, float value) {
        Core::TrackingHandler::Instance().Track(action, value);
    };
    wiring.BeforeInitialized([] {
        if (auto* game = Game::Current()) {
            Payment::PaymentManager::Instance().Initialize(game->Player().Id());
        }
    });
}

}  // namespace QueloHospitalMobile
