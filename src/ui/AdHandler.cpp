#include "ui/AdHandler.h"

#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

void AdHandler::Display() {
    auto* controller = QueloHospitalMobile::GameController::Instance();
    if (controller != nullptr && controller->Player().PurchasedNoAds()) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        store->Set<int>("AdCounter", 0);
        store->Save("AdHandler.Display");
    }
}
