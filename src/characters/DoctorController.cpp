/*
 * Gives access to the single doctor registry and reads its saved record once.
 */
#include "characters/DoctorController.h"

#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

namespace NonPlayerCharacter {

DoctorController& DoctorController::Instance() {
    static Engine::Single<DoctorController> instance;
    return instance.Get();
}

void DoctorController::Load() {
    if (isLoaded) {
        return;
    }
    // Without a save module the record stays empty, yet the load still counts as done.
    if (auto* store = SaveHandler::Module()) {
        record = store->Get<std::string>("DoctorController", std::string());
    }
    isLoaded = true;
}

}  // namespace NonPlayerCharacter
