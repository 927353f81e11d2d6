/*
 * Connects the daily features to the game: when the saved game is loaded, waiting boost buttons
 * are told to set themselves up and the compensation entitlement is worked out, and the component
 * classes are registered by name.
 */
#include "commerce/daily/DailyWiring.h"

#include "commerce/daily/CompensationGiftDialog.h"
#include "commerce/daily/DailyLoginBoost.h"
#include "commerce/daily/DailyLoginDialog.h"
#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"

namespace QueloHospitalMobile {

void RegisterDaily(GameWiring& wiring) {
    wiring.Subscribe(Game::Loaded, [] { UI::DailyLoginBoostButton::OnGameLoaded(); });
    // The answer is dropped: the call is made for the entitlement it derives.
    wiring.Subscribe(Game::Loaded,
                     [] { (void)UI::CompensationGiftDialog::CheckForCompensation(); });
}

void RegisterDailyComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::DailyLoginDialog>("DailyLoginDialog");
    registry.Register<UI::DailyLoginBoostButton>("DailyLoginBoostButton");
    registry.Register<UI::DailyLoginBoostDialog>("DailyLoginBoostDialog");
    registry.Register<UI::CompensationGiftDialog>("CompensationGiftDialog");
    registry.Register<UI::RegularItem>("RegularItem");
}

}  // namespace QueloHospitalMobile
