/*
 * Without a current game the purchase cannot be checked, so the reset still goes ahead; without a
 * save module nothing happens.
 */
#include "ui/AdHandler.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

void AdHandler::Display() {
    auto* controller = QueloHospitalMobile::Game::Current();
    if (controller != nullptr && controller->Player().PurchasedNoAds()) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        store->Set<int>("AdCounter", 0);
        store->Save("AdHandler.Display");
    }
}
