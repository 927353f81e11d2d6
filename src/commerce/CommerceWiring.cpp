#include "commerce/CommerceWiring.h"

#include "commerce/BoosterController.h"
#include "commerce/PaymentManager.h"
#include "commerce/SaleController.h"
#include "commerce/TrackingHandler.h"
#include "core/game/GameWiring.h"
#include "core/player/Player.h"
#include "hospital/processes/ActivityProcess.h"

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
    // Activity pins take more time off while the time booster is in force.
    Processes::ActivityProcess::TimeBoostActive = [] {
        return Boosters::BoosterController::Instance().HasActive(Boosters::Boosts::Time);
    };
    wiring.BeforeInitialized([] {
        if (auto* game = Game::Current()) {
            Payment::PaymentManager::Instance().Initialize(game->Player().Id());
        }
    });
}

}  // namespace QueloHospitalMobile
